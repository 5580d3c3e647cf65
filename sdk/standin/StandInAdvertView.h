#pragma once

#include <string>

/// What the stand-in SDK is showing: the state an overlay draws.
struct StandInAdvertView {
    enum class Kind { Interstitial, Rewarded, Page };

    Kind kind = Kind::Interstitial;
    /// The receiver that hears of the advert's end.
    std::string receiver;
    /// The page's address (pages only).
    std::string url;
    /// Game time at which the close button becomes available.
    double closableAt = 0;
    bool canClose = false;
};
