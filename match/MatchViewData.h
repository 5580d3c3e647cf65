#pragma once

/// What the mode screen hands to the matchmaking screen in an online mode.
struct MatchViewData {
    bool isClassicMode = true;
    /// Opponents to find, 1 to 3.
    int matchCount = 1;
    /// The colour the player chose, 0 to 3.
    int colorIndex = 0;
};
