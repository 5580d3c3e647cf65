#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "economy/FXManager.h"
#include "economy/FlyEffect.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/FrameHooks.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/Image.h"
#include "loading/GameSetup.h"
#include "loading/LoadingScenes.h"
#include "match/ChessItem.h"
#include "match/DiceItem.h"
#include "match/GameData.h"
#include "match/GameRewardPoolItem.h"
#include "match/HomeItem.h"
#include "match/PlayerInfoItem.h"
#include "match/UIGameView.h"
#include "boot/GameEnter.h"
#include "shell/MyButton.h"
#include "shell/UIManager.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A new reward flight starts this often, so one is always in the air.
constexpr int kFlightEveryFrames = 120;

/// The game booted headless on a manual clock with a four-seat match open on the board, seat 0
/// played by tapping the die and the first offered token.
class Board {
public:
    Board() {
        engine::Debug::SetEcho(false);
        _dataDir =
            std::filesystem::temp_directory_path() / ("quadrace-bench-board-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dataDir);
        engine::Clock::SetCurrent(_clock);
        engine::Random::Global().Seed(7);
        engine::Platform::SetScreenSize(540, 960);
        GameSetup::Options setup;
        setup.dataDir = _dataDir;
        setup.audio = engine::NullAudioDevice::Create();
        GameSetup::Install(setup);
        engine::Application::Instance().SetFrameDrawer(std::make_shared<engine::NullFrameDrawer>());
        engine::SceneManager::Instance().LoadSceneNow(LoadingScenes::kLoadingScene);
        for (int i = 0; i < 60 * 20 && !Booted(); ++i) Frame();
        for (int i = 0; i < 30; ++i) Frame();
    }
    ~Board() {
        engine::Application::Instance().Quit();
        GameSetup::Reset();
        engine::Clock::SetCurrent(nullptr);
        engine::Platform::Reset();
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
        engine::Debug::SetEcho(true);
    }

    static bool Booted() {
        const GameEnter* boot = GameEnter::TryGetInstance();
        return boot && boot->IsGameEnterDone() && engine::SceneManager::Instance().GetActiveSceneIndex() == 1;
    }
    static void Frame() { engine::Application::Instance().Frame(); }

    bool Open() {
        auto& ui = Framework::UIManager::Instance();
        view = dynamic_cast<UIGameView*>(ui.GetUIBase(UIGameView::kScreenName));
        if (!view || !ui.ShowUIForm(UIGameView::kScreenName, false, GameData(4, true, true, 0))) return false;
        // Into the match: the entrance, then turns until tokens of several seats are on the track.
        for (int i = 0; i < 60 * 120 && TokensOnTrack() < 4 && view->isGaming; ++i) PlayFrame();
        return view->isGaming;
    }

    int TokensOnTrack() const {
        int n = 0;
        for (HomeItem* home : view->HomeItems)
            for (ChessItem* chess : home->AllChessItemList)
                n += chess && chess->isOutHome && chess->curStep > 0;
        return n;
    }

    /// One frame of play: seat 0's taps, pop-ups closed at once, a flight kept in the air.
    void PlayFrame() {
        auto& ui = Framework::UIManager::Instance();
        auto queue = ui.PopupQueue();
        if (!queue.empty() && queue.front() && queue.front()->uiName != UIGameView::kScreenName)
            ui.CloseUIForm(queue.front()->uiName);
        if (view->isGaming) {
            PlayerInfoItem* panel = view->Home(0)->playerInfoItem;
            if (panel->Dice->isReady) panel->Dice->DiceBtn->Press();
            for (ChessItem* chess : view->Home(0)->AllChessItemList) {
                if (chess && chess->isWaitMoveState) {
                    chess->ItemBtn->Press();
                    break;
                }
            }
            if (_frames++ % kFlightEveryFrames == 0) {
                const engine::Vector3 from = view->rewardPoolItem->GetTransform()->GetPosition();
                panel->AddItem(ItemInfo(ItemType::Coin, 25), {from.x, from.y});
            }
        }
        Frame();
    }

    UIGameView* view = nullptr;

private:
    std::filesystem::path _dataDir;
    std::shared_ptr<engine::ManualClock> _clock = std::make_shared<engine::ManualClock>(kFrameSeconds);
    int _frames = 0;
};

/// Icons of reward flights in the air.
int FlyingIcons() {
    FXManager* fx = FXManager::TryGetInstance();
    FlyEffect* effect = fx ? fx->FlyEff.Get() : nullptr;
    if (!effect) return 0;
    int n = 0;
    engine::Transform* t = effect->GetTransform();
    for (int i = 0; i < t->GetChildCount(); ++i) n += t->GetChild(i)->GetGameObject()->ActiveSelf();
    return n;
}

/// One booted game for every run of every benchmark: the game's singletons live for the process,
/// as they do in the game, so it is launched once (and torn down at exit, before the singletons).
Board& SharedBoard() {
    static Board board;
    return board;
}

/// Update only: input, components, jobs, tweens of one frame of the board mid-match (drawing off).
void BM_BoardUpdate(benchmark::State& state) {
    Board& board = SharedBoard();
    if (!board.view || !board.view->isGaming) board.Open();
    if (!board.view || !board.view->isGaming) {
        state.SkipWithError("the board did not reach mid-match");
        return;
    }
    for (auto _ : state) {
        if (!board.view->isGaming) {
            state.PauseTiming();
            board.Open();
            state.ResumeTiming();
        }
        board.PlayFrame();
    }
    state.counters["flying"] = FlyingIcons();
}
BENCHMARK(BM_BoardUpdate)->Unit(benchmark::kMicrosecond);

/// The shared board mid-match and an off-screen renderer at `range(0)` percent of 1080 × 1920;
/// nothing (the benchmark skipped with the reason) when either cannot be had.
std::unique_ptr<engine::IRenderer> BoardAndRenderer(benchmark::State& state) {
    Board& board = SharedBoard();
    if (!board.view || !board.view->isGaming) board.Open();
    if (!board.view || !board.view->isGaming) {
        state.SkipWithError("the board did not reach mid-match");
        return nullptr;
    }
    for (int i = 0; i < 30; ++i) board.PlayFrame();
    auto renderer = engine::OffscreenBackend::Create({1080, 1920}, static_cast<float>(state.range(0)) / 100.0f);
    if (!renderer) state.SkipWithError("no off-screen renderer");
    return renderer;
}

/// Draw only: the whole screen (board, tokens, panels, top bar, a flight) drawn off-screen at
/// `range(0)` percent of 1080 × 1920. Every frame is drawn and presented as if something on it had
/// moved; what stays the same (the still layer, sprites made ready at their size) is reused.
void BM_BoardDraw(benchmark::State& state) {
    auto renderer = BoardAndRenderer(state);
    if (!renderer) return;
    engine::ui::CanvasDrawer drawer(*renderer);
    const auto roots = engine::GameObject::LoadedRoots();
    for (auto _ : state) {
        drawer.Invalidate();
        drawer.Draw(roots);
    }
    state.counters["graphics"] = drawer.DrawnCount();
    state.counters["flying"] = FlyingIcons();
}
BENCHMARK(BM_BoardDraw)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

/// The same with the board's still layer changing every frame (as when a reward token lands on a
/// cell): the layer is drawn again under the rest.
void BM_BoardDrawLayerChanging(benchmark::State& state) {
    auto renderer = BoardAndRenderer(state);
    if (!renderer) return;
    engine::GameObject* bg = engine::GameObject::Find("UIGameView/AdaptationPanel/Board/BG");
    auto* image = bg ? bg->GetComponent<engine::ui::Image>() : nullptr;
    if (!image) {
        state.SkipWithError("no board picture");
        return;
    }
    engine::ui::CanvasDrawer drawer(*renderer);
    const auto roots = engine::GameObject::LoadedRoots();
    const engine::Color kept = image->color;
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        image->color.a = odd ? kept.a * 0.999f : kept.a;
        drawer.Draw(roots);
    }
    image->color = kept;
}
BENCHMARK(BM_BoardDrawLayerChanging)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
