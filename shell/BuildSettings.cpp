/*
 * Holds the settings as one JSON object and looks values up by dotted path. The constructor loads
 * the default file; Load reads a file's text and passes it to LoadFromText, which replaces the
 * whole tree. GetString and Has both rely on Find.
 */
#include "shell/BuildSettings.h"

#include <fstream>
#include <sstream>

#include "shell/MyLog.h"

namespace Framework {

BuildSettings::BuildSettings() { Load(DefaultPath()); }

std::filesystem::path BuildSettings::DefaultPath() { return std::filesystem::path(QUADRACE_DATA_DIR) / "settings.json"; }

bool BuildSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        MyLog::LogError("Build settings file missing: " + file.filename().string());
        // A failed load also drops settings from an earlier one, and _root stays an object.
        _root = nlohmann::json::object();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadFromText(text.str());
}

bool BuildSettings::LoadFromText(std::string_view jsonText) {
    // The false argument turns off exceptions, so malformed text comes back as a discarded value.
    nlohmann::json parsed = nlohmann::json::parse(jsonText, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        MyLog::LogError("Build settings are not a JSON object; using empty settings");
        _root = nlohmann::json::object();
        return false;
    }
    _root = std::move(parsed);
    return true;
}

const nlohmann::json* BuildSettings::Find(std::string_view dottedPath) const {
    const nlohmann::json* node = &_root;
    size_t start = 0;
    // For "sdk.Af_id" the first pass takes "sdk" and moves start to 4; the second finds no dot,
    // takes "Af_id" and ends the loop.
    while (start <= dottedPath.size()) {
        size_t dot = dottedPath.find('.', start);
        std::string key(dottedPath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!node->is_object()) return nullptr;
        auto it = node->find(key);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return node;
}

std::string BuildSettings::GetString(std::string_view dottedPath, std::string_view fallback) const {
    const nlohmann::json* node = Find(dottedPath);
    // A value that is not a string, such as a number, gives the fallback although Has reports
    // true.
    if (!node || !node->is_string()) return std::string(fallback);
    return node->get<std::string>();
}

bool BuildSettings::Has(std::string_view dottedPath) const { return Find(dottedPath) != nullptr; }

}  // namespace Framework
