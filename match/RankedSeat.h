#pragma once

#include <string>

/// One seat of the final ranking as its player panel showed it.
struct RankedSeat {
    /// The seat, 0 to 3.
    int homeID = 0;
    /// The seat of this device's player, who owns the wallet (none in pass and play).
    bool isSelf = false;
    /// The name on the seat's panel.
    std::string ColorName;
    /// The avatar index on the seat's panel (0 for a computer seat).
    int avatar = 0;
};
