#pragma once

#include <string>

/// The texts of the home screen's season panel.
struct SeaSonHomeData {
    /// The current season week's number.
    std::string RankNum;
    /// The time left in the season week; the panel reads it again every frame.
    std::string TimeCountDown;
    /// The player's cups.
    std::string CupProgressText;

    /// The panel's texts now, from the player record and the local clock.
    static SeaSonHomeData Current();
};
