#include "sdk/KelMorMaxRewardedEvents.h"

#include "sdk/KelmorReceiverObject.h"

void KelMorMaxRewardedEvents::Awake() {
    KeepAsKelmorReceiver(GetGameObject(), kObjectName);
}

bool KelMorMaxRewardedEvents::OnMessage(const std::string& method, const std::string&) {
    RewardedAdvertSlots& s = *_slots;
    if (method == "onAdHidden") {
        s.FireHidden();
    } else if (method == "onAdDisplayFailed") {
        s.FireDisplayFailed();
    } else if (method == "onAdLoaded") {
        s.onAdLoadedEvent.Fire();
    } else if (method == "onUserRewarded") {
        s.onUserRewardedEvent.Fire();
    } else if (method == "onRewardedVideoStarted") {
        s.onRewardedVideoStartedEvent.Fire();
    } else if (method == "onRewardedVideoCompleted") {
        s.onRewardedVideoCompletedEvent.Fire();
    } else if (method == "onAdDisplayed") {
        s.onAdDisplayedEvent.Fire();
    } else if (method == "onAdClicked") {
        s.onAdClickedEvent.Fire();
    } else if (method == "onAdLoadFailed") {
        s.onAdLoadFailedEvent.Fire();
    } else {
        return false;
    }
    return true;
}
