/*
 * Times a generated screen in four ways: a full frame with an off-screen renderer, the same frame
 * with a renderer that discards the draws, a raycast, and building the tree from text. Each
 * benchmark first creates a World, which resets the scene, installs a manual clock, sets the asset
 * root and builds ScreenLayout's JSON under a canvas. The two frame benchmarks then set a
 * CanvasDrawer on the Application and time Frame(). Comparing them separates rasterising from the
 * rest of the frame.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/assets/AssetSystem.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

// A screen of 200 nodes: a sliced background, then 33 cards in a grid, each a sliced panel with an
// icon, a radially filled ring, a rich-text label, a button and a faded badge.
std::string ScreenLayout() {
    nlohmann::json cards = nlohmann::json::array();
    for (int i = 0; i < 33; ++i) {
        // Four cards to a row: i % 4 gives an x of -360, -120, 120 or 360, and the integer
        // division i / 4 steps y down by 150. The last card, 32, starts row 8 at x -360, y -400.
        const float x = -360.0f + 240.0f * static_cast<float>(i % 4);
        const float y = 800.0f - 150.0f * static_cast<float>(i / 4);
        cards.push_back(
            {{"name", "Card" + std::to_string(i)},
             {"rect", {{"pos", {x, y}}, {"size", {220, 140}}}},
             {"components", {{{"type", "Image"}, {"sprite", "Common/panel"}, {"imageType", "Sliced"}}}},
             {"children",
              {{{"name", "Icon"},
                {"rect", {{"pos", {-60, 10}}, {"size", {64, 64}}}},
                {"components", {{{"type", "Image"}, {"sprite", "Common/icon_coin"}}}}},
               {{"name", "Ring"},
                {"rect", {{"pos", {60, 10}}, {"size", {64, 64}}}},
                {"components",
                 {{{"type", "Image"},
                   {"sprite", "Common/white_circle"},
                   {"imageType", "Filled"},
                   {"fillAmount", 0.3 + 0.02 * i}}}}},
               {{"name", "Label"},
                {"rect", {{"anchor", "bottom-stretch"}, {"pivot", {0.5, 0}}, {"size", {0, 40}}}},
                {"components",
                 {{{"type", "Text"},
                   {"text", "<color=#ffd700>+" + std::to_string(100 * i) + "</color> coins"},
                   {"fontSize", 28},
                   {"alignment", "MiddleCenter"}}}}},
               {{"name", "Btn"},
                {"rect", {{"anchor", "top-right"}, {"size", {40, 40}}}},
                {"components", {{{"type", "Image"}, {"sprite", "Common/btn_close"}}, {{"type", "Button"}}}}},
               {{"name", "Badge"},
                {"rect", {{"anchor", "top-left"}, {"size", {36, 36}}, {"rotation", 15}}},
                {"components",
                 {{{"type", "CanvasGroup"}, {"alpha", 0.6}},
                  {{"type", "Image"}, {"sprite", "Common/icon_star"}}}}}}}});
    }
    // In nlohmann::json a brace list whose items are all pairs starting with a string becomes an
    // object and other lists become arrays, so the nesting of braces decides the shape of the
    // layout.
    const nlohmann::json layout = {
        {"name", "BenchScreen"},
        {"rect", {{"anchor", "stretch"}}},
        {"components", {{{"type", "Image"}, {"color", "#1d3557ff"}}}},
        {"children", cards},
    };
    return layout.dump();
}

// Holds the screen for one benchmark run. The scene is reset before the build and again on
// destruction, so one run's objects do not carry into the next; canvas and screen are plain
// pointers that World never deletes.
struct World {
    World() {
        engine::Debug::SetEcho(false);
        engine::SceneManager::Instance().Reset();
        engine::Clock::SetCurrent(clock);
        // The root is set before the build because the layout names sprites such as Common/panel.
        engine::AssetSystem::Get().SetRoot(QUADRACE_DATA_DIR);
        canvas = engine::GameObject::Create<engine::ui::RectTransform>("Canvas");
        canvas->AddComponent<engine::ui::CanvasScaler>();
        canvas->AddComponent<engine::ui::Canvas>();
        screen = engine::GameObject::Attach(
            engine::prefab::PrefabLoader::Get().BuildFromText(layout, "bench"), canvas->GetTransform());
    }
    ~World() {
        engine::SceneManager::Instance().Reset();
        engine::Application::Instance().Reset();
    }
    // Counts the node itself plus its whole subtree by recursion. The generated layout describes
    // one root and 33 cards of 6 nodes each, 199 in all.
    int CountNodes(engine::Transform* t) const {
        int n = 1;
        for (int i = 0; i < t->GetChildCount(); ++i) n += CountNodes(t->GetChild(i));
        return n;
    }

    // Default member initialisers run before the constructor body, so layout and clock are ready
    // when the body uses them.
    std::string layout = ScreenLayout();
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(1.0 / 60.0);
    engine::GameObject* canvas = nullptr;
    engine::GameObject* screen = nullptr;
};

/// One frame (update, jobs, tweens, draw) of the 200-node screen, drawn off-screen at `range(0)`
/// percent of 1080 × 1920.
void BM_UIFrame(benchmark::State& state) {
    World world;
    // An argument of 50 becomes a scale of 0.5, so 1080 × 1920 is drawn at 540 × 960.
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    auto renderer = engine::OffscreenBackend::Create({1080, 1920}, scale);
    if (!renderer) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    auto drawer = std::make_shared<engine::ui::CanvasDrawer>(*renderer);
    engine::Application& app = engine::Application::Instance();
    app.SetFrameDrawer(drawer);
    // One untimed frame keeps first-frame work out of the measurement.
    app.Frame();
    for (auto _ : state) app.Frame();
    state.counters["nodes"] = world.CountNodes(world.screen->GetTransform());
    state.counters["graphics"] = drawer->DrawnCount();
}
BENCHMARK(BM_UIFrame)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

/// A renderer that takes the draws and rasterises nothing: the cost of the tree walk alone.
class NullRenderer : public engine::IRenderer {
public:
    // Matches the size given to the off-screen renderer, so both frame benchmarks work on the same
    // canvas.
    engine::Vector2 CanvasSize() const override { return {1080, 1920}; }
    float PixelScale() const override { return 1; }
    void BeginFrame(engine::Color) override {}
    void EndFrame() override {}
    void DrawSprite(const engine::SpriteDraw& d) override { benchmark::DoNotOptimize(d.transform); }
    void DrawText(const engine::TextDraw& d) override { benchmark::DoNotOptimize(d.text.data()); }
    engine::Vector2 MeasureText(const engine::TextDraw&) override { return {}; }
    // Hands back the requested size, so this renderer does no work to fit the text.
    float FittedFontSize(const engine::TextDraw& d) override { return d.fontSize; }
    void PushClip(const engine::Rect&) override {}
    void PopClip() override {}
    void SetDefaultFont(std::shared_ptr<engine::Font>) override {}
    std::optional<engine::Image> ReadPixels() override { return std::nullopt; }
    bool SavePNG(const std::filesystem::path&) override { return false; }
};

/// One frame of the same screen with the drawing handed to a renderer that rasterises nothing.
void BM_UIFrameWithoutRaster(benchmark::State& state) {
    World world;
    NullRenderer renderer;
    auto drawer = std::make_shared<engine::ui::CanvasDrawer>(renderer);
    engine::Application& app = engine::Application::Instance();
    app.SetFrameDrawer(drawer);
    app.Frame();
    for (auto _ : state) app.Frame();
    state.counters["graphics"] = drawer->DrawnCount();
}
BENCHMARK(BM_UIFrameWithoutRaster)->Unit(benchmark::kMicrosecond);

/// Hit-testing one point against the screen.
void BM_UIRaycast(benchmark::State& state) {
    World world;
    engine::ui::EventSystem events;
    // The point is the middle of 1080 × 1920. No Frame() runs in this benchmark, so the test works
    // on the screen as World built it.
    for (auto _ : state) benchmark::DoNotOptimize(events.RaycastAll({540, 960}));
}
BENCHMARK(BM_UIRaycast)->Unit(benchmark::kMicrosecond);

/// Building the screen from its layout text (parse, objects, components, bindings).
void BM_UIBuildPrefab(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        // The tree is never attached to the canvas and is released at the end of each pass, so
        // that release is timed too.
        auto tree = engine::prefab::PrefabLoader::Get().BuildFromText(world.layout, "bench");
        benchmark::DoNotOptimize(tree.get());
    }
}
BENCHMARK(BM_UIBuildPrefab)->Unit(benchmark::kMicrosecond);

}  // namespace
