#pragma once

#include <optional>
#include <string_view>

/// The game modes, one button each on the home screen. In pass and play two to four people share
/// one device; in the others this device's player plays against machines or generated online seats.
enum class MatchMode { Online_Classic, Online_Quick, Computer_Classic, Computer_Rush, Pass_Play };

inline constexpr MatchMode kAllMatchModes[] = {MatchMode::Online_Classic, MatchMode::Online_Quick,
                                               MatchMode::Computer_Classic, MatchMode::Computer_Rush,
                                               MatchMode::Pass_Play};

constexpr std::string_view MatchModeName(MatchMode mode) {
    switch (mode) {
        case MatchMode::Online_Classic:
            return "Online_Classic";
        case MatchMode::Online_Quick:
            return "Online_Quick";
        case MatchMode::Computer_Classic:
            return "Computer_Classic";
        case MatchMode::Computer_Rush:
            return "Computer_Rush";
        case MatchMode::Pass_Play:
            return "Pass_Play";
    }
    return "";
}

/// The mode of its flags.
constexpr MatchMode MatchModeOf(bool isComputerMode, bool isClassicMode, bool isPassPlay = false) {
    if (isPassPlay) return MatchMode::Pass_Play;
    if (isComputerMode) return isClassicMode ? MatchMode::Computer_Classic : MatchMode::Computer_Rush;
    return isClassicMode ? MatchMode::Online_Classic : MatchMode::Online_Quick;
}

/// The mode as the player reads it on the set-up screen and the board ("Online · Classic").
constexpr std::string_view MatchModeTitle(MatchMode mode) {
    switch (mode) {
        case MatchMode::Online_Classic:
            return "Online \u00B7 Classic";
        case MatchMode::Online_Quick:
            return "Online \u00B7 Quick";
        case MatchMode::Computer_Classic:
            return "Computer \u00B7 Classic";
        case MatchMode::Computer_Rush:
            return "Computer \u00B7 Rush";
        case MatchMode::Pass_Play:
            return "Pass & Play";
    }
    return "";
}

/// The analytics event the mode's button sends (the rush mode's differs from its name).
constexpr std::string_view MatchModeEventName(MatchMode mode) {
    return mode == MatchMode::Computer_Rush ? "Computer_RushB" : MatchModeName(mode);
}

constexpr bool IsComputerMode(MatchMode mode) {
    return mode == MatchMode::Computer_Classic || mode == MatchMode::Computer_Rush;
}

constexpr bool IsClassicMode(MatchMode mode) {
    return mode == MatchMode::Online_Classic || mode == MatchMode::Computer_Classic ||
           mode == MatchMode::Pass_Play;
}

constexpr bool IsOnlineMode(MatchMode mode) {
    return mode == MatchMode::Online_Classic || mode == MatchMode::Online_Quick;
}

constexpr bool IsPassPlayMode(MatchMode mode) {
    return mode == MatchMode::Pass_Play;
}

/// Whether the mode screen opens with force-open.
constexpr bool IsForceOpenMode(MatchMode mode) {
    return mode == MatchMode::Online_Classic;
}

constexpr std::optional<MatchMode> MatchModeFromName(std::string_view name) {
    for (MatchMode mode : kAllMatchModes)
        if (MatchModeName(mode) == name) return mode;
    return std::nullopt;
}

/// The rules page of the tutorial screen for a rule set.
constexpr std::string_view TutorialPageName(bool isClassicMode) {
    return isClassicMode ? "View_Classic" : "View_Quick";
}
