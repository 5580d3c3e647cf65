#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/Singleton.h"

namespace Framework {

/// The build settings file (save key, SDK keys and ids, web addresses), read once at
/// start-up. A release build ships its own file; nothing of it is written in code.
class BuildSettings : public Singleton<BuildSettings> {
public:
    /// Reads the file; a missing or malformed file is logged and leaves the settings empty.
    bool Load(const std::filesystem::path& file);
    /// Replaces the settings with the given JSON text (for tests).
    bool LoadFromText(std::string_view jsonText);

    /// The string at a dotted path ("saveKey", "sdk.Af_id"), or `fallback` when absent.
    std::string GetString(std::string_view dottedPath, std::string_view fallback = "") const;
    bool Has(std::string_view dottedPath) const;

    static std::filesystem::path DefaultPath();

private:
    friend class Singleton<BuildSettings>;
    BuildSettings();
    const nlohmann::json* Find(std::string_view dottedPath) const;

    nlohmann::json _root = nlohmann::json::object();
};

}  // namespace Framework
