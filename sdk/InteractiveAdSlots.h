#pragma once

#include "sdk/ReceiverSlot.h"

/// The interactive-advert receiver's slot: the action to run when the page is closed.
struct InteractiveAdSlots {
    ReceiverSlot onInteractiveAdsHiddenEvent;
};
