#pragma once

#include "sdk/MaxAdvertSlots.h"

/// The rewarded advert receiver's slots: the advert slots and the rewarded video's own callbacks.
class RewardedAdvertSlots : public MaxAdvertSlots {
public:
    ReceiverSlot onUserRewardedEvent;
    ReceiverSlot onRewardedVideoStartedEvent;
    ReceiverSlot onRewardedVideoCompletedEvent;
};
