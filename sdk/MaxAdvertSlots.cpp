#include "sdk/MaxAdvertSlots.h"

void MaxAdvertSlots::RegisterAdvert(ReceiverSlot::Action successed, ReceiverSlot::Action failed) {
    _requestFailed = onAdDisplayFailedEvent.Subscribe(std::move(failed));
    _requestHidden = onAdHiddenEvent.Subscribe(std::move(successed));
}

bool MaxAdvertSlots::FireHidden() {
    if (onAdHiddenEvent.Current() == _requestHidden) onAdDisplayFailedEvent.Unsubscribe(_requestFailed);
    return onAdHiddenEvent.Fire();
}

bool MaxAdvertSlots::FireDisplayFailed() {
    if (onAdDisplayFailedEvent.Current() == _requestFailed) onAdHiddenEvent.Unsubscribe(_requestHidden);
    return onAdDisplayFailedEvent.Fire();
}
