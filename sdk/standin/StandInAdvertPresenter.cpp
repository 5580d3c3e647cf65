/*
 * Runs one fake advert or page at a time and posts its callbacks to the game. ShowAdvert and
 * ShowPage build a view for Begin, which starts the countdown; FinishCountdown makes the view
 * closable and Close ends it. While _current holds a view, new requests are refused.
 */
#include "sdk/standin/StandInAdvertPresenter.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Scheduler.h"
#include "shell/MyLog.h"

using Kind = StandInAdvertView::Kind;

StandInAdvertPresenter::StandInAdvertPresenter(Post post) : _post(std::move(post)) {}

StandInAdvertPresenter::~StandInAdvertPresenter() {
    // The scheduled job captures this, so it must not outlive the presenter.
    _countdown.Stop();
}

bool StandInAdvertPresenter::ShowAdvert(Kind kind, const std::string& receiver, double seconds) {
    if (_current) {
        Framework::MyLog::LogWarning("Stand-in SDK: an advert is already on screen");
        _post(receiver, "onAdDisplayFailed", "");
        return false;
    }
    _post(receiver, "onAdLoaded", "");
    _post(receiver, "onAdDisplayed", "");
    if (kind == Kind::Rewarded) _post(receiver, "onRewardedVideoStarted", "");
    StandInAdvertView view;
    view.kind = kind;
    view.receiver = receiver;
    Begin(std::move(view), seconds);
    return true;
}

void StandInAdvertPresenter::FailAdvert(const std::string& receiver) {
    _post(receiver, "onAdLoadFailed", "");
    _post(receiver, "onAdDisplayFailed", "");
}

bool StandInAdvertPresenter::ShowPage(const std::string& receiver, const std::string& url) {
    if (_current) {
        Framework::MyLog::LogWarning("Stand-in SDK: a page cannot open over what is on screen");
        return false;
    }
    StandInAdvertView view;
    view.kind = Kind::Page;
    view.receiver = receiver;
    view.url = url;
    Begin(std::move(view), 0);
    return true;
}

void StandInAdvertPresenter::Begin(StandInAdvertView view, double seconds) {
    // With 5 seconds at game time 100, closableAt is 105, and SecondsLeft at 103 gives 2.
    view.closableAt = engine::Clock::Current().GetTime() + seconds;
    _current = std::move(view);
    if (_overlay) _overlay->OnShow(*_current);
    // A page passes 0 and is closable at once; without an overlay and with autoClose on, it has
    // already ended when ShowPage returns true.
    if (seconds <= 0) {
        FinishCountdown();
        return;
    }
    _countdown = engine::Scheduler::Instance().DelayAction(nullptr, seconds, [this] { FinishCountdown(); });
}

void StandInAdvertPresenter::FinishCountdown() {
    // When the countdown is ended early, the job left running would cut short the countdown of a
    // later advert.
    _countdown.Stop();
    // A repeated call stops here, so the reward is posted once per advert.
    if (!_current || _current->canClose) return;
    _current->canClose = true;
    if (_current->kind == Kind::Rewarded) {
        _post(_current->receiver, "onRewardedVideoCompleted", "");
        _post(_current->receiver, "onUserRewarded", "");
    }
    if (_overlay) {
        _overlay->OnClosable(*_current);
    } else if (_autoClose) {
        Close();
    }
}

bool StandInAdvertPresenter::Close() {
    if (!_current || !_current->canClose) return false;
    // Clearing _current before anyone is told lets a receiver show the next advert from inside its
    // callback without being refused.
    StandInAdvertView ended = std::move(*_current);
    _current.reset();
    if (_overlay) _overlay->OnHide();
    if (ended.kind == Kind::Page) {
        _post(ended.receiver, "onInteractiveAdsHidden", ended.url);
    } else {
        _post(ended.receiver, "onAdHidden", "");
    }
    return true;
}

double StandInAdvertPresenter::SecondsLeft() const {
    if (!_current || _current->canClose) return 0;
    return std::max(0.0, _current->closableAt - engine::Clock::Current().GetTime());
}
