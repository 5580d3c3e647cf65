/*
 * Hands its object to KeepAsKelmorReceiver on waking and handles no messages.
 */
#include "sdk/KelmorEvents.h"

#include "sdk/KelmorReceiverObject.h"

void KelmorEvents::Awake() {
    KeepAsKelmorReceiver(GetGameObject(), kObjectName);
}
