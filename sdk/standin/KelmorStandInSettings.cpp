/*
 * Turns text settings into field values, whether they come from the build settings or from the
 * command line. Both routes end in Apply, which picks the field by name and changes a checked
 * field only once its value has passed. Later calls overwrite earlier ones, so the build settings
 * have to be read first for command-line flags to win. FromBuildSettings drops Apply's result and
 * leaves a bad value to the log, while ApplyCommandLine reports it to its caller.
 */
#include "sdk/standin/KelmorStandInSettings.h"

#include <charconv>
#include <cmath>

#include "shell/BuildSettings.h"
#include "shell/MyLog.h"

namespace {

// The whole text has to be one number: "30" parses, but "30s" fails because parsing stops before
// the s. The output is written only on success, which lets Apply pass fields such as intCd
// directly.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool ParseFlag(std::string_view text, bool& out) {
    if (text == "true" || text == "1" || text == "on") {
        out = true;
    } else if (text == "false" || text == "0" || text == "off") {
        out = false;
    } else {
        return false;
    }
    return true;
}

// Only names listed here are looked up in the build settings, so a new setting needs an entry here
// as well as a branch in Apply.
constexpr const char* kSettingNames[] = {"gaid",      "attribution",   "fillRate",  "treasure",
                                         "lucky",     "intCd",         "init",      "intReplace",
                                         "rvReplace", "advertSeconds", "autoClose", "seed",
                                         "interactiveConfig"};

}  // namespace

KelmorStandInSettings KelmorStandInSettings::FromBuildSettings() {
    KelmorStandInSettings settings;
    const Framework::BuildSettings& build = Framework::BuildSettings::Instance();
    for (const char* name : kSettingNames) {
        std::string path = std::string("sdk.standIn.") + name;
        if (build.Has(path)) settings.Apply(name, build.GetString(path));
    }
    return settings;
}

bool KelmorStandInSettings::Apply(std::string_view name, std::string_view value) {
    bool ok = true;
    if (name == "gaid") {
        gaid = std::string(value);
    } else if (name == "attribution") {
        ok = value == "organic" || value == "campaign";
        if (ok) campaign = value == "campaign";
    } else if (name == "fillRate") {
        float rate = 0;
        // NaN, which from_chars can parse, fails these comparisons and is rejected with the
        // out-of-range values.
        ok = ParseNumber(value, rate) && rate >= 0 && rate <= 1;
        if (ok) fillRate = rate;
    } else if (name == "treasure") {
        treasure = std::string(value);
    } else if (name == "lucky") {
        lucky = std::string(value);
    } else if (name == "intCd") {
        ok = ParseNumber(value, intCd);
    } else if (name == "init") {
        ok = value == "ok" || value == "fail";
        if (ok) initSucceeds = value == "ok";
    } else if (name == "interactiveConfig") {
        ok = value == "ok" || value == "none";
        if (ok) interactiveConfig = value == "ok";
    } else if (name == "intReplace" || name == "rvReplace") {
        std::optional<StandInPage>& page = name == "intReplace" ? intReplace : rvReplace;
        // An empty value leaves the page cleared, so "--sdk-intReplace=" removes one set earlier.
        page.reset();
        if (!value.empty()) page = StandInPage{std::string(value)};
    } else if (name == "advertSeconds") {
        float seconds = 0;
        ok = ParseNumber(value, seconds) && seconds >= 0 && std::isfinite(seconds);
        if (ok) advertSeconds = seconds;
    } else if (name == "autoClose") {
        ok = ParseFlag(value, autoClose);
    } else if (name == "seed") {
        ok = ParseNumber(value, seed);
    } else {
        Framework::MyLog::LogWarning("Unknown SDK stand-in setting " + std::string(name));
        return false;
    }
    if (!ok) {
        Framework::MyLog::LogWarning("Bad SDK stand-in setting " + std::string(name) + "=" +
                                     std::string(value));
    }
    return ok;
}

bool KelmorStandInSettings::ApplyCommandLine(std::span<const std::string> args) {
    constexpr std::string_view kPrefix = "--sdk-";
    bool ok = true;
    for (const std::string& arg : args) {
        std::string_view text = arg;
        if (!text.starts_with(kPrefix)) continue;
        text.remove_prefix(kPrefix.size());
        // The first '=' splits name from value, so a page address may contain further ones.
        size_t equals = text.find('=');
        if (equals == std::string_view::npos) {
            Framework::MyLog::LogWarning("SDK stand-in flag without a value: " + arg);
            ok = false;
            continue;
        }
        // Apply comes before the && so that it still runs after an earlier argument has failed.
        ok = Apply(text.substr(0, equals), text.substr(equals + 1)) && ok;
    }
    return ok;
}
