/*
 * Turns the SDK's page-closed message into one firing of the slot; other messages are reported as
 * unhandled.
 */
#include "sdk/KelMorAppLuckEvents.h"

#include "sdk/KelmorReceiverObject.h"

void KelMorAppLuckEvents::Awake() {
    KeepAsKelmorReceiver(GetGameObject(), kObjectName);
}

bool KelMorAppLuckEvents::OnMessage(const std::string& method, const std::string&) {
    if (method != "onInteractiveAdsHidden") return false;
    _slots->onInteractiveAdsHiddenEvent.Fire();
    return true;
}
