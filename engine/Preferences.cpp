#include "engine/Preferences.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Debug.h"
#include "engine/Platform.h"
#include "engine/backend/BrowserPlatform.h"

namespace engine {
namespace {

std::unique_ptr<Preferences>& Slot() {
    static std::unique_ptr<Preferences> slot;
    return slot;
}

/// A free name next to `file` for a damaged copy: "<name>.damaged", then "<name>.damaged-2", ...
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::filesystem::path candidate = file.string() + ".damaged";
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) {
        candidate = file.string() + ".damaged-" + std::to_string(n);
    }
    return candidate;
}

bool WriteFileDurably(const std::filesystem::path& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

}  // namespace

Preferences& Preferences::Instance() {
    std::unique_ptr<Preferences>& slot = Slot();
    if (!slot) {
        slot = std::make_unique<Preferences>(std::filesystem::path(Platform::PersistentDataPath()) /
                                             "Preferences.json");
    }
    return *slot;
}

bool Preferences::HasInstance() {
    return Slot() != nullptr;
}

void Preferences::ResetInstance() {
    Slot().reset();
}

Preferences::Preferences(std::filesystem::path file)
    : _file(std::move(file)),
      _values(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object())) {
    Load();
}

Preferences::~Preferences() = default;

void Preferences::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) return;
    std::ifstream in(_file, std::ios::binary);
    if (!in.is_open()) {
        _keepDamagedFile = true;
        Debug::LogError("Preferences file " + _file.string() + " cannot be read; starting empty");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (!in.bad() && !parsed.is_discarded() && parsed.is_object()) {
        *_values = std::move(parsed);
        return;
    }
    std::filesystem::path aside = AsideName(_file);
    std::filesystem::rename(_file, aside, ec);
    if (ec) {
        _keepDamagedFile = true;
        Debug::LogError("Preferences file " + _file.string() + " is damaged and could not be moved aside (" +
                        ec.message() + "); starting empty and leaving the file as it is");
    } else {
        Debug::LogError("Preferences file " + _file.string() + " is damaged; moved to " + aside.string() +
                        " and starting empty");
    }
}

int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = _values->find(key);
    if (it == _values->end() || !it->is_number_integer()) return defaultValue;
    if (it->is_number_unsigned()) {
        auto v = it->get<uint64_t>();
        return v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? static_cast<int32_t>(v)
                                                                               : defaultValue;
    }
    auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return defaultValue;
    return static_cast<int32_t>(v);
}

void Preferences::SetInt(const std::string& key, int32_t value) {
    (*_values)[key] = value;
    _dirty = true;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values->find(key);
    if (it == _values->end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    (*_values)[key] = value;
    _dirty = true;
}

bool Preferences::HasKey(const std::string& key) const {
    return _values->contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    if (_values->erase(key) > 0) _dirty = true;
}

void Preferences::DeleteAll() {
    if (_values->empty()) return;
    *_values = nlohmann::ordered_json::object();
    _dirty = true;
}

bool Preferences::Save() {
    if (!_dirty) return true;
    if (_keepDamagedFile) {
        Debug::LogError("Preferences not saved: " + _file.string() + " is a damaged file that was kept");
        return false;
    }
    std::error_code ec;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
    std::filesystem::path temp = _file.string() + ".tmp";
    // Invalid UTF-8 in a string value is replaced rather than failing the whole save.
    std::string text = _values->dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (!WriteFileDurably(temp, text)) {
        Debug::LogError("Preferences could not be written to " + temp.string());
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, _file, ec);
    if (ec) {
        Debug::LogError("Preferences could not replace " + _file.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    _dirty = false;
    browser::FlushStorage();
    return true;
}

}  // namespace engine
