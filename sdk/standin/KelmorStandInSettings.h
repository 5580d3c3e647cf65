#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sdk/standin/StandInPage.h"

/// How the desktop stand-in of the host SDK behaves. Defaults come from the build settings
/// ("sdk.standIn"), then command-line flags, then whatever a test sets.
struct KelmorStandInSettings {
    std::string gaid = "38400000-8cf0-11bd-b23e-10b96e40000d";
    /// Campaign attribution (isNotOrganicUser answers true) instead of organic.
    bool campaign = false;
    /// The share of advert requests that find an advert, 0 to 1.
    float fillRate = 1.0f;
    std::string treasure = "INT";
    std::string lucky = "RV";
    int32_t intCd = 30;
    /// Whether "init" answers with an object.
    bool initSucceeds = true;
    /// Whether "getAppLuckConfig" answers with an object (the interactive-advert service may not).
    bool interactiveConfig = true;
    /// Pages the SDK puts in place of interstitials or rewarded adverts.
    std::optional<StandInPage> intReplace;
    std::optional<StandInPage> rvReplace;
    /// Seconds of game time an advert runs before it can be closed.
    float advertSeconds = 5.0f;
    /// Closes an advert by itself at the end of its countdown (and a page at once) while no
    /// overlay is attached to show a close button.
    bool autoClose = true;
    uint64_t seed = 20240501;

    /// The build settings' "sdk.standIn" values over the defaults.
    static KelmorStandInSettings FromBuildSettings();

    /// Applies one "name=value" setting (names as in the build settings: gaid, attribution
    /// (organic|campaign), fillRate, treasure, lucky, intCd, init (ok|fail), interactiveConfig (ok|none), intReplace (url or
    /// empty), rvReplace, advertSeconds, autoClose (true|false), seed). A bad value is logged and
    /// leaves the setting as it was; false then.
    bool Apply(std::string_view name, std::string_view value);
    /// Applies every "--sdk-<name>=<value>" argument; other arguments are left alone.
    /// False when any of them was malformed.
    bool ApplyCommandLine(std::span<const std::string> args);
};
