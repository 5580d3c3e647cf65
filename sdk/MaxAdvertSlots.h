#pragma once

#include <string>

#include "sdk/ReceiverSlot.h"

/// The pending actions of an advert receiver (interstitial or rewarded), one slot per callback.
/// An advert request fills the hidden and display-failure slots as a pair; when either of the
/// pair fires, the other is emptied too, so a request ends in exactly one of its two actions.
class MaxAdvertSlots {
public:
    virtual ~MaxAdvertSlots() = default;

    ReceiverSlot onAdLoadedEvent;
    ReceiverSlot onAdDisplayedEvent;
    ReceiverSlot onAdHiddenEvent;
    ReceiverSlot onAdClickedEvent;
    ReceiverSlot onAdLoadFailedEvent;
    ReceiverSlot onAdDisplayFailedEvent;

    /// An advert request: `successed` runs when the advert is closed, `failed` when it cannot be
    /// shown. Replaces whatever an earlier request left pending.
    void RegisterAdvert(ReceiverSlot::Action successed, ReceiverSlot::Action failed);
    bool FireHidden();
    bool FireDisplayFailed();
    /// Runs the slot a receiver message names; false for a message these slots do not know.
    virtual bool Dispatch(const std::string& method);

private:
    ReceiverSlot::Token _requestHidden = 0;
    ReceiverSlot::Token _requestFailed = 0;
};
