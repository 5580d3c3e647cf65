#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/JobHandle.h"
#include "sdk/standin/IStandInAdvertOverlay.h"
#include "sdk/standin/StandInAdvertView.h"

/// The stand-in SDK's advert on screen, one at a time. Showing posts the advert's start
/// callbacks; after the countdown (game time, through the scheduler) the advert may be closed,
/// which posts "onAdHidden" (or "onInteractiveAdsHidden" for a page) to its receiver.
class StandInAdvertPresenter {
public:
    /// Sends one callback message (receiver, method, argument) back to the game.
    using Post = std::function<void(const std::string&, const std::string&, const std::string&)>;

    explicit StandInAdvertPresenter(Post post);
    ~StandInAdvertPresenter();
    StandInAdvertPresenter(const StandInAdvertPresenter&) = delete;
    StandInAdvertPresenter& operator=(const StandInAdvertPresenter&) = delete;

    /// Shows an advert that runs `seconds` before it can be closed; false (and a display failure
    /// posted) when another advert is on screen.
    bool ShowAdvert(StandInAdvertView::Kind kind, const std::string& receiver, double seconds);
    /// Reports an advert that could not be found: "onAdLoadFailed", then "onAdDisplayFailed".
    void FailAdvert(const std::string& receiver);
    /// Opens an interactive page, closable at once; false when something is on screen.
    bool ShowPage(const std::string& receiver, const std::string& url);
    /// The close button: ends what is on screen if its countdown is over. False otherwise.
    bool Close();
    /// Ends the countdown now (what the scheduler does when the time has come).
    void FinishCountdown();

    const std::optional<StandInAdvertView>& Current() const { return _current; }
    bool IsShowing() const { return _current.has_value(); }
    /// Seconds of game time left before the close button; 0 when it is there or nothing shows.
    double SecondsLeft() const;

    /// The overlay that draws adverts; null detaches it. Without one, autoClose decides.
    void AttachOverlay(IStandInAdvertOverlay* overlay) { _overlay = overlay; }
    void SetAutoClose(bool autoClose) { _autoClose = autoClose; }

private:
    void Begin(StandInAdvertView view, double seconds);

    Post _post;
    std::optional<StandInAdvertView> _current;
    engine::JobHandle _countdown;
    IStandInAdvertOverlay* _overlay = nullptr;
    bool _autoClose = true;
};
