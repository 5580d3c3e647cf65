#include "app/sim/GameSimulator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <vector>

#include "app/sim/MatchProgressWatch.h"
#include "economy/FXManager.h"
#include "economy/UIBoxView.h"
#include "economy/UIWhellView.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "match/ChessItem.h"
#include "match/DiceItem.h"
#include "match/HomeItem.h"
#include "match/PlayerInfoItem.h"
#include "match/UIGameView.h"
#include "match/UIModeSelectView.h"
#include "match/rules/MatchState.h"
#include "match/rules/TurnEngine.h"
#include "player/PlayerSystem.h"
#include "sdk/SdkBridgeSetup.h"
#include "sdk/standin/KelmorSdkStandIn.h"
#include "boot/GameEnter.h"
#include "shell/MyButton.h"
#include "shell/UIManager.h"
#include "shell/UIRoot.h"

namespace {

constexpr double kBootTimeoutSeconds = 20;
/// How long a person looks at a new screen before tapping on it.
constexpr double kLookSeconds = 0.5;
/// How long after a tap on a pop-up's button it is looked at again.
constexpr double kOverlayRetrySeconds = 1;

}  // namespace

// The parameter has been moved from by the time the seed is needed, so it is read from `_options`.
// That works because `_options` is declared before `_random` and is therefore initialised first.
GameSimulator::GameSimulator(GameSimOptions options) : _options(std::move(options)), _random(_options.seed) {}

GameSimulator::~GameSimulator() {
    Shutdown();
}

// Returns false so that a caller can store the message and leave in one statement.
bool GameSimulator::Fail(std::string message) {
    _lastError = std::move(message);
    return false;
}

bool GameSimulator::Launch() {
    _lastError.clear();
    // A launch in the same process starts with a fresh effect manager, as a new process would.
    FXManager::ResetInstance();
    DriverOptions driverOptions;
    driverOptions.dataDir = _options.dataDir;
    driverOptions.screenshotDir = _options.screenshotDir;
    driverOptions.randomSeed = _options.seed;
    driverOptions.sdkArgs.push_back("--sdk-advertSeconds=" + std::to_string(_options.advertSeconds));
    // A fixed advertising id keeps a seeded run's records the same from one data folder to another.
    driverOptions.sdkArgs.push_back("--sdk-gaid=38400000-8cf0-11bd-b23e-10b96e40000d");
    if (!_driver.Launch(driverOptions)) return Fail("launch: " + _driver.LastError());
    // The stand-in's record of every SDK call would only grow over a long run.
    if (auto standIn = SdkBridgeSetup::StandIn()) standIn->SetRecording(_options.recordSdkCalls);
    const bool booted = StepUntil(
        [] {
            const GameEnter* boot = GameEnter::TryGetInstance();
            return boot && boot->IsGameEnterDone() &&
                   engine::SceneManager::Instance().GetActiveSceneIndex() == 1;
        },
        kBootTimeoutSeconds);
    if (!booted) return Fail("start-up did not reach the home screen");
    if (!StepUntil([this] { return AtHome(); }, kBootTimeoutSeconds))
        return Fail("the home screen did not come up after start-up");
    return true;
}

void GameSimulator::Shutdown() {
    _driver.Shutdown();
}

void GameSimulator::Step(double until) {
    engine::ManualClock& clock = _driver.Clock();
    const double now = clock.GetTime();
    // The next moment anything is due: a job, a tween's callback, or this player's own next look.
    // The frames in between would change nothing a tap depends on, so the clock lands there.
    std::optional<double> due = engine::Scheduler::Instance().NextDueTime();
    const std::optional<double> tween = engine::TweenManager::Instance().NextCallbackTime();
    if (tween && (!due || *tween < *due)) due = tween;
    double next = std::min(until, now + _options.maxJumpSeconds);
    // A wake time that has passed is ignored, so `_wakeAt` never has to be cleared.
    if (_wakeAt > now) next = std::min(next, _wakeAt);
    if (due) next = std::min(next, *due);
    // An event that is overdue or less than one step away needs no jump; the frame then runs with
    // the clock's normal step. The target has to be set before the frame runs.
    if (next > now + clock.GetStep()) clock.SetNextTime(next);
    _driver.Frame();
    ++_frames;
}

// The condition is tested before the time, so it is tested at least once, even with a timeout of
// 0, and once more at the end time. It runs once per frame and may have side effects. The epsilon
// avoids an extra frame for a rounding remainder.
bool GameSimulator::StepUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    const double end = _driver.GameTime() + timeoutSeconds;
    while (true) {
        if (condition()) return true;
        if (_driver.GameTime() + engine::kTimeEpsilon >= end) return false;
        Step(end);
    }
}

// The condition never holds, so this always spends the full time. Overlays are not handled
// meanwhile.
void GameSimulator::Look() {
    StepUntil([] { return false; }, kLookSeconds);
}

bool GameSimulator::IsActive(std::string_view path) {
    engine::GameObject* node = _driver.Find(path);
    return node && node->ActiveInHierarchy();
}

// The two frames are added here because Step counts only the frames it runs itself. A tap is
// counted even when the driver reports that it failed.
bool GameSimulator::TapPath(std::string_view path) {
    ++_taps;
    _frames += 2;
    return _driver.Tap(path);
}

// True means that a tap was sent, not that the node reacted; callers check the effect themselves.
// Nothing is counted when the node is missing or inactive, or has no rect or canvas.
bool GameSimulator::TapNode(engine::GameObject* node) {
    if (!node || !node->ActiveInHierarchy()) return false;
    auto* rect = node->GetTransformAs<engine::ui::RectTransform>();
    auto* canvas = node->GetComponentInParent<engine::ui::Canvas>();
    if (!rect || !canvas) return false;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 200) and (300,
    // 260) give (200, 230).
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    ++_taps;
    _frames += 2;
    _driver.TapAt(canvas->GetCamera().WorldToScreen(centre));
    return true;
}

void GameSimulator::CountOnce(bool now, bool& before, int& count) {
    if (now && !before) ++count;
    before = now;
}

bool GameSimulator::HandleOverlays() {
    const double now = _driver.GameTime();
    if (auto standIn = SdkBridgeSetup::StandIn()) {
        StandInAdvertPresenter& advert = standIn->Presenter();
        if (advert.IsShowing()) {
            if (advert.Current()->closableAt != _advertSeenClosableAt) {
                _advertSeenClosableAt = advert.Current()->closableAt;
                ++_advertsSeen[static_cast<int>(advert.Current()->kind)];
            }
            // The close button works once the countdown is over; without an overlay on screen the
            // presenter's own close stands in for it.
            if (const double left = advert.SecondsLeft(); left > 0) {
                _wakeAt = now + left;
                return true;
            }
            if (now < _nextOverlayTap) {
                _wakeAt = _nextOverlayTap;
                return true;
            }
            if (IsActive("AdOverlay/CloseBtn"))
                TapPath("AdOverlay/CloseBtn");
            else
                advert.Close();
            _nextOverlayTap = _driver.GameTime() + kOverlayRetrySeconds;
            return true;
        }
    }
    Framework::UIManager& ui = Framework::UIManager::Instance();
    const auto& queue = ui.PopupQueue();
    if (queue.empty() || !queue.front()) return false;
    const std::string& front = queue.front()->uiName;
    if (front != UIGameView::kWheelScreen && front != UIGameView::kBoxScreen) return false;
    if (front == UIGameView::kWheelScreen) {
        const auto* wheel = ui.GetUIForm<UIWhellView>();
        CountOnce(wheel && wheel->isRuning, _wheelSpinning, _wheelsSeen);
    } else {
        const auto* box = ui.GetUIForm<UIBoxView>();
        CountOnce(box && box->isOpen, _boxOpened, _boxesSeen);
    }
    // A screen still opening is covered by its blocker.
    const Framework::UIRoot* root = Framework::UIRoot::Current();
    if (root && root->OpenMask && root->OpenMask->ActiveInHierarchy()) return true;
    // One tap, then the screen plays out; another only if the first did not take.
    if (now < _nextOverlayTap) {
        _wakeAt = _nextOverlayTap;
        return true;
    }
    auto shown = [](Framework::MyButton* b) { return b && b->GetGameObject()->ActiveInHierarchy(); };
    Framework::MyButton* button = nullptr;
    if (front == UIGameView::kWheelScreen) {
        auto* wheel = ui.GetUIForm<UIWhellView>();
        if (wheel && !wheel->isRuning) button = shown(wheel->StartBtn) ? wheel->StartBtn : wheel->StartBtn_AD;
    } else if (auto* box = ui.GetUIForm<UIBoxView>(); box && !box->isOpen) {
        button = box->OpenBtn;
    }
    if (!shown(button)) return true;
    TapNode(button->GetGameObject());
    _nextOverlayTap = _driver.GameTime() + kOverlayRetrySeconds;
    return true;
}

bool GameSimulator::PlayBoardTurn(UIGameView& view) {
    if (!view.isGaming) return false;
    // Only a person's seat on this device is tapped, and only when it has the turn.
    const MatchState& state = view.Engine().State();
    const int seat = state.CurrentSeat();
    if (seat < 0 || !state.setup.TakesTaps(seat)) return false;
    HomeItem* home = view.Home(seat);
    if (!home || !home->playerInfoItem) return false;
    DiceItem* dice = home->playerInfoItem->Dice;
    if (dice && dice->isReady && dice->DiceBtn && dice->DiceBtn->IsInteractable() && !dice->IsRolling())
        return TapNode(dice->DiceBtn->GetGameObject());
    std::vector<ChessItem*> movable;
    for (ChessItem* chess : home->AllChessItemList)
        if (chess && chess->isWaitMoveState && chess->ItemBtn) movable.push_back(chess);
    if (movable.empty()) return false;
    // A random movable token; tokens stacked on one cell may hide each other, so another is tried
    // when the tap did not take.
    for (size_t i = movable.size(); i > 1; --i)
        std::swap(movable[i - 1], movable[_random.Range(0, static_cast<int>(i))]);
    for (ChessItem* chess : movable) {
        TapNode(chess->ItemBtn->GetGameObject());
        if (!chess->isWaitMoveState) return true;
    }
    return true;
}

// Stricter than the home screen being shown: no queued pop-up, no advert, no blocker, and the
// button of the chosen mode active. PlayMatch taps that button right after this holds, so anything
// still covering it would swallow the tap.
bool GameSimulator::AtHome() {
    Framework::UIManager& ui = Framework::UIManager::Instance();
    if (!ui.IsShown("UIHomeView") || !ui.PopupQueue().empty()) return false;
    if (auto standIn = SdkBridgeSetup::StandIn(); standIn && standIn->Presenter().IsShowing()) return false;
    // A closing pop-up or the blocker of an opening screen still covers the buttons.
    const Framework::UIRoot* root = Framework::UIRoot::Current();
    if (!root) return false;
    if (root->OpenMask && root->OpenMask->ActiveInHierarchy()) return false;
    if (root->PopUp) {
        // Looks at the nodes themselves, since a pop-up can have left the queue while its node is
        // still active.
        for (int i = 0; i < root->PopUp->GetChildCount(); ++i)
            if (root->PopUp->GetChild(i)->GetGameObject()->ActiveInHierarchy()) return false;
    }
    return IsActive(std::string("UIHomeView/") + std::string(MatchModeName(_options.mode)));
}

GameMatchReport GameSimulator::PlayMatch() {
    GameMatchReport report;
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = _driver.GameTime();
    const int tapsStart = _taps;
    const long long framesStart = _frames;
    auto finish = [&](std::string error) {
        report.error = std::move(error);
        report.finished = report.error.empty();
        report.gameSeconds = _driver.GameTime() - gameStart;
        report.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        report.taps = _taps - tapsStart;
        report.frames = _frames - framesStart;
        if (report.finished) ++_matchesPlayed;
        return report;
    };
    if (!_driver.IsLaunched()) return finish("the game is not running");
    // The device's list of every sound played would only grow over a long run.
    _driver.Audio().ClearPlayed();
    Framework::UIManager& ui = Framework::UIManager::Instance();
    const double phase = _options.phaseTimeoutSeconds;
    PlayerSystem& player = PlayerSystem::Instance();
    const int wheelsStart = _wheelsSeen;
    const int boxesStart = _boxesSeen;
    const int advertsStart[3] = {_advertsSeen[0], _advertsSeen[1], _advertsSeen[2]};

    if (!StepUntil([this] { return AtHome(); }, phase)) return finish("the home screen is not up");
    const std::string modeButton = std::string("UIHomeView/") + std::string(MatchModeName(_options.mode));
    if (!TapPath(modeButton)) return finish("tap " + modeButton + ": " + _driver.LastError());
    if (!StepUntil([&] { return IsActive("UIModeSelectView/PlayBtn"); }, 5))
        return finish("the mode screen did not open");
    Look();
    // The rules page opens by itself the first time a rule set's mode screen opens.
    if (IsActive("UITutorialView/CloseBtn")) {
        TapPath("UITutorialView/CloseBtn");
        Look();
    }
    const std::string players = "UIModeSelectView/Players_" + std::to_string(_options.players);
    const std::string color = "UIModeSelectView/Color_" + std::to_string(_options.color);
    if (!TapPath(players)) return finish("tap " + players + ": " + _driver.LastError());
    if (_options.mode == MatchMode::Pass_Play) {
        // The first person's colour button steps round the colours; the others follow it.
        const std::string first = "UIModeSelectView/Person_1/Colour";
        auto* setup = ui.GetUIForm<UIModeSelectView>();
        for (int taps = 0; setup && !setup->PersonColours.empty() && setup->PersonColours.front() != _options.color;
             ++taps) {
            if (taps == 4 || !TapPath(first)) return finish("tap " + first + ": " + _driver.LastError());
        }
    } else if (!TapPath(color)) {
        return finish("tap " + color + ": " + _driver.LastError());
    }
    if (!TapPath("UIModeSelectView/PlayBtn")) return finish("tap start: " + _driver.LastError());

    UIGameView* view = nullptr;
    const bool boardUp = StepUntil(
        [&] {
            if (!ui.IsShown(UIGameView::kScreenName)) return false;
            view = ui.GetUIForm<UIGameView>();
            return view && view->isGaming;
        },
        phase);
    if (!boardUp) return finish("the board did not open");

    bool shot = _options.screenshotDir.empty();
    MatchProgressWatch progress(_options.stallSeconds);
    progress.Start(view->Engine().State(), _driver.GameTime());
    bool stalled = false;
    // No time limit of its own: the match ends, or stands still for the stall limit.
    StepUntil(
        [&] {
            if (progress.Stalled(view->Engine().State(), _driver.GameTime())) {
                stalled = true;
                return true;
            }
            if (HandleOverlays()) return false;
            if (!shot && view->Engine().State().curHomeIndex == 0) {
                shot = true;
                _driver.Screenshot("game_sim_board_" + std::to_string(_matchesPlayed + 1) + ".png");
            }
            PlayBoardTurn(*view);
            // The cheap checks first: the node search walks the whole screen tree.
            if (view->isGaming) return false;
            const auto queue = ui.PopupQueue();
            const bool resultUp =
                ui.IsShown(UIGameView::kResultScreen) ||
                (!queue.empty() && queue.front() && queue.front()->uiName == UIGameView::kResultScreen);
            return resultUp && (IsActive("UIResultView/BackBtn") || IsActive("UIResultView/HomeBtn"));
        },
        std::numeric_limits<double>::infinity());
    if (stalled) {
        if (!_options.screenshotDir.empty())
            _driver.Screenshot("game_sim_stuck_" + std::to_string(_matchesPlayed + 1) + ".png");
        const auto queue = ui.PopupQueue();
        const std::string front = queue.empty() || !queue.front() ? "none" : queue.front()->uiName;
        char still[64];
        std::snprintf(still, sizeof(still), "%.1f s", _driver.GameTime() - progress.ChangedAt());
        return finish("the match stood still for " + std::string(still) + " of game time (turn of seat " +
                      std::to_string(view->Engine().State().curHomeIndex) + ", front pop-up " + front + ")");
    }
    const ResultViewData& result = view->LastResult();
    report.rank = result.rank;
    report.isWin = result.isWin;
    const MatchState& state = view->Engine().State();
    report.isTimeOutLoss = state.result.isTimeOutLoss;
    const int walletSeat = state.setup.WalletSeat();
    report.timeOuts = walletSeat >= 0 ? state.seats[walletSeat].OutTimeCount : 0;
    // A seat that leaves is taken out of the turn order; the wallet seat leaving ends the match instead.
    report.opponentsLeft = std::max(0, state.setup.playerCount - state.UsedHomeItems.Count());
    Look();
    if (!_options.screenshotDir.empty())
        _driver.Screenshot("game_sim_result_" + std::to_string(_matchesPlayed + 1) + ".png");
    // Pass and play has no reward to take: its result goes straight home.
    const char* leave = IsActive("UIResultView/HomeBtn") ? "UIResultView/HomeBtn" : "UIResultView/BackBtn";
    if (!TapPath(leave)) return finish("tap take: " + _driver.LastError());

    const bool home = StepUntil(
        [&] {
            HandleOverlays();
            return AtHome();
        },
        phase);
    if (!home) return finish("the game did not come back to the home screen");
    report.cash = player.GetCash();
    report.coins = player.GetCoin();
    report.cups = player.GetCupCount();
    // Read straight from the wallet: a wallet without cards is no error here.
    const auto& wallet = player.PlayerData().AllPropDic;
    if (const auto card = wallet.find(ItemType::Card); card != wallet.end()) report.cards = card->second;
    report.wheels = _wheelsSeen - wheelsStart;
    report.boxes = _boxesSeen - boxesStart;
    report.interstitials = _advertsSeen[0] - advertsStart[0];
    report.rewardedAdverts = _advertsSeen[1] - advertsStart[1];
    report.pages = _advertsSeen[2] - advertsStart[2];
    return finish("");
}
