#pragma once

#include "sdk/standin/StandInAdvertView.h"

/// The on-screen face of a stand-in advert: full screen, a countdown to `closableAt`, then a close
/// button that calls StandInAdvertPresenter::Close. Attached by the UI layer.
class IStandInAdvertOverlay {
public:
    virtual ~IStandInAdvertOverlay() = default;
    virtual void OnShow(const StandInAdvertView& view) = 0;
    /// The countdown has ended: the close button may appear.
    virtual void OnClosable(const StandInAdvertView& view) = 0;
    virtual void OnHide() = 0;
};
