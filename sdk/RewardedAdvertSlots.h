#pragma once

#include "sdk/MaxAdvertSlots.h"

/// The rewarded advert receiver's slots: the advert slots and the rewarded video's own callbacks.
class RewardedAdvertSlots : public MaxAdvertSlots {
public:
    ReceiverSlot onUserRewardedEvent;
    ReceiverSlot onRewardedVideoStartedEvent;
    ReceiverSlot onRewardedVideoCompletedEvent;

    bool Dispatch(const std::string& method) override {
        if (method == "onUserRewarded") return onUserRewardedEvent.Fire(), true;
        if (method == "onRewardedVideoStarted") return onRewardedVideoStartedEvent.Fire(), true;
        if (method == "onRewardedVideoCompleted") return onRewardedVideoCompletedEvent.Fire(), true;
        return MaxAdvertSlots::Dispatch(method);
    }
};
