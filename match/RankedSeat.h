#pragma once

#include <string>

/// One seat of the final ranking as its player panel showed it.
struct RankedSeat {
    /// The seat, 0 to 3; seat 0 is the local player.
    int homeID = 0;
    /// The name on the seat's panel.
    std::string ColorName;
    /// The avatar index on the seat's panel (0 for a computer seat).
    int avatar = 0;
};
