/*
 * Forwards each rewarded-advert message name to the shared slots, whose answer says whether it was
 * handled.
 */
#include "sdk/KelMorMaxRewardedEvents.h"

#include "sdk/KelmorReceiverObject.h"

void KelMorMaxRewardedEvents::Awake() {
    KeepAsKelmorReceiver(GetGameObject(), kObjectName);
}

bool KelMorMaxRewardedEvents::OnMessage(const std::string& method, const std::string&) {
    return _slots->Dispatch(method);
}
