/*
 * Forwards each interstitial message name to the shared slots, whose answer says whether it was
 * handled.
 */
#include "sdk/KelMorMaxEvents.h"

#include "sdk/KelmorReceiverObject.h"

void KelMorMaxEvents::Awake() {
    KeepAsKelmorReceiver(GetGameObject(), kObjectName);
}

bool KelMorMaxEvents::OnMessage(const std::string& method, const std::string&) {
    return _slots->Dispatch(method);
}
