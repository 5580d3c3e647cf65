#include "sdk/KelMorMaxEvents.h"

#include "sdk/KelmorReceiverObject.h"

void KelMorMaxEvents::Awake() {
    KeepAsKelmorReceiver(GetGameObject(), kObjectName);
}

bool KelMorMaxEvents::OnMessage(const std::string& method, const std::string&) {
    MaxAdvertSlots& s = *_slots;
    if (method == "onAdHidden") {
        s.FireHidden();
    } else if (method == "onAdDisplayFailed") {
        s.FireDisplayFailed();
    } else if (method == "onAdLoaded") {
        s.onAdLoadedEvent.Fire();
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
