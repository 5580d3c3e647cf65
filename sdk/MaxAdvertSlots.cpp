/*
 * Routes advert callbacks, named by string, to one-shot actions. RegisterAdvert keeps the tokens
 * of its two subscriptions, and the Fire methods use them to cancel the partner.
 */
#include "sdk/MaxAdvertSlots.h"

void MaxAdvertSlots::RegisterAdvert(ReceiverSlot::Action successed, ReceiverSlot::Action failed) {
    _requestFailed = onAdDisplayFailedEvent.Subscribe(std::move(failed));
    _requestHidden = onAdHiddenEvent.Subscribe(std::move(successed));
}

bool MaxAdvertSlots::FireHidden() {
    // The partner goes first because the action may request a new advert and refill both slots. If
    // someone else has since subscribed to the hidden slot, the tokens differ and the failure
    // action stays.
    if (onAdHiddenEvent.Current() == _requestHidden) onAdDisplayFailedEvent.Unsubscribe(_requestFailed);
    return onAdHiddenEvent.Fire();
}

bool MaxAdvertSlots::FireDisplayFailed() {
    if (onAdDisplayFailedEvent.Current() == _requestFailed) onAdHiddenEvent.Unsubscribe(_requestHidden);
    return onAdDisplayFailedEvent.Fire();
}

bool MaxAdvertSlots::Dispatch(const std::string& method) {
    if (method == "onAdHidden") {
        // The result is ignored: Dispatch returns true for a known name even when its slot was
        // empty.
        FireHidden();
    } else if (method == "onAdDisplayFailed") {
        FireDisplayFailed();
    } else if (method == "onAdLoaded") {
        onAdLoadedEvent.Fire();
    } else if (method == "onAdDisplayed") {
        onAdDisplayedEvent.Fire();
    } else if (method == "onAdClicked") {
        onAdClickedEvent.Fire();
    } else if (method == "onAdLoadFailed") {
        onAdLoadFailedEvent.Fire();
    } else {
        return false;
    }
    return true;
}
