#pragma once

#include "player/ItemInfo.h"

/// A large-reward decision: what to pay, whether it needs no advert, whether doubling is offered.
struct RewardsInfo {
    bool isFree = true;
    bool isDouble = false;
    ItemInfo itemInfo;
};
