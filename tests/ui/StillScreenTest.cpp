#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/FramePacer.h"
#include "engine/Job.h"
#include "engine/Scheduler.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInputSource.h"
#include "engine/ui/StillLayer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/UITestSupport.h"

using engine::Application;
using engine::FramePacer;
using engine::GameObject;
using engine::Vector2;
using engine::ui::CanvasDrawer;

namespace {

/// Counts the frames shown, and keeps a still layer as a real renderer would.
class PresentCounter : public uitest::RecordingRenderer {
public:
    void EndFrame() override { ++presented; }
    void KeepLayer() override {
        ++kept;
        hasLayer = true;
    }
    bool RestoreLayer() override {
        if (!hasLayer) return false;
        draws.clear();
        ++restored;
        return true;
    }
    int presented = 0;
    int kept = 0;
    int restored = 0;
    bool hasLayer = false;
};

class StillScreenTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        background = MakeRect("background", canvas, {1080, 1920});
        background->AddComponent<engine::ui::Image>();
        GameObject* labelObject = MakeRect("label", canvas, {400, 80}, {0, 400});
        label = labelObject->AddComponent<engine::ui::Text>();
        label->text = "3";
        GameObject* buttonObject = MakeRect("button", canvas, {300, 120}, {0, -400});
        buttonImage = buttonObject->AddComponent<engine::ui::Image>();
        buttonObject->AddComponent<engine::ui::Button>();
        drawer = std::make_shared<CanvasDrawer>(renderer);
        input = std::make_shared<engine::ui::PointerInputSource>();
        Application::Instance().SetFrameDrawer(drawer);
        Application::Instance().SetInputSource(input);
    }

    /// Frames for `seconds` of game time; the frames presented meanwhile.
    int PresentedIn(double seconds) {
        const int before = renderer.presented;
        Frames(static_cast<int>(seconds * 60 + 0.5));
        return renderer.presented - before;
    }
    /// The pause the window loop makes after the frame just run.
    double Wait() const { return FramePacer(60, 10).NextInterval(drawer->LastFramePresented()); }

    /// The scene drawn in full on a fresh renderer, so that nothing comes from copies made ready before.
    static engine::Image DrawnInFull(const CanvasDrawer& like) {
        auto fresh = engine::OffscreenBackend::Create({1080, 1920}, 0.25f);
        fresh->BeginFrame(like.clearColor);
        CanvasDrawer(*fresh).DrawCanvases(engine::SceneManager::Instance().GetLoadedRoots());
        auto pixels = fresh->ReadPixels();
        return pixels ? *pixels : engine::Image();
    }
    /// The scene drawn as a window frame is, through the drawer's kept layer.
    static engine::Image DrawnThroughLayer(CanvasDrawer& layered, engine::IRenderer& output) {
        layered.Invalidate();
        layered.Draw(engine::SceneManager::Instance().GetLoadedRoots());
        auto pixels = output.ReadPixels();
        return pixels ? *pixels : engine::Image();
    }

    Vector2 ScreenPointOfButton() const {
        auto* rect = buttonImage->GetRectTransform();
        const auto corners = rect->GetWorldCorners();
        return canvas->GetComponent<engine::ui::Canvas>()->GetCamera().WorldToScreen(
            (corners[0] + corners[2]) * 0.5f);
    }

    PresentCounter renderer;
    GameObject* canvas = nullptr;
    GameObject* background = nullptr;
    engine::ui::Text* label = nullptr;
    engine::ui::Image* buttonImage = nullptr;
    std::shared_ptr<CanvasDrawer> drawer;
    std::shared_ptr<engine::ui::PointerInputSource> input;
};

TEST_F(StillScreenTest, AStillScreenPresentsNothingUntilATweenATextOrATapChangesIt) {
    Frame();
    ASSERT_EQ(renderer.presented, 1);
    // Nothing moves: a second of game time shows no new frame, and the loop idles between frames.
    EXPECT_EQ(PresentedIn(1.0), 0);
    EXPECT_DOUBLE_EQ(Wait(), 0.1);

    // A tween shows every frame while it runs, and keeps the loop at its full rate.
    engine::ui::DOFade(buttonImage, 0.5f, 0.5f);
    EXPECT_EQ(PresentedIn(0.25), 15);
    EXPECT_DOUBLE_EQ(Wait(), 1.0 / 60);
    PresentedIn(0.5);
    EXPECT_EQ(PresentedIn(1.0), 0);

    // A new text shows once.
    label->text = "2";
    EXPECT_EQ(PresentedIn(1.0), 1);

    // A tap: the button's pressed tint shows on the frame of the touch, and its release on the next.
    const Vector2 at = ScreenPointOfButton();
    input->Push(engine::ui::PointerInputSource::Phase::Down, at);
    EXPECT_EQ(PresentedIn(1.0 / 60), 1);
    input->Push(engine::ui::PointerInputSource::Phase::Up, at);
    EXPECT_EQ(PresentedIn(1.0), 1);
    EXPECT_DOUBLE_EQ(Wait(), 0.1);
}

TEST_F(StillScreenTest, TheLoopWakesForTheNextTimedJobAndRunsAtItsRateForPerFrameJobs) {
    Frame();
    Frames(2);
    engine::Scheduler::Instance().DelayAction(canvas, 0.04, [] {});
    EXPECT_NEAR(Wait(), 0.04, 1e-6);
    engine::Scheduler::Instance().DelayAction(canvas, 0.004, [] {});
    // Never sooner than a frame.
    EXPECT_DOUBLE_EQ(Wait(), 1.0 / 60);
    Frames(10);
    EXPECT_DOUBLE_EQ(Wait(), 0.1);
    engine::StartJob(canvas, [](int frames) -> engine::Job {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    }(30));
    Frame();
    EXPECT_DOUBLE_EQ(Wait(), 1.0 / 60);
}

TEST(FramePacerTest, FramesKeepToTheirSlotsAndALateOneIsMadeUpUnlessTheLoopStalled) {
    const FramePacer pacer(60, 10);
    const double period = 1.0 / 60;
    struct Case {
        const char* what;
        double due, interval, now, expected;
    };
    const Case cases[] = {
        {"on time: the next slot", 1.0, period, 1.008, 1.0 + period},
        // Not a slot later than the late frame's end: the rate holds over the second.
        {"a frame that ran late: the next slot, already passed", 1.0, period, 1.025, 1.0 + period},
        {"just within the frames it may lag", 1.0, period, 1.0 + 3 * period - 1e-6, 1.0 + period},
        {"a stall: afresh from now", 1.0, period, 1.5, 1.5},
        {"an idle wait", 1.0, 0.1, 1.01, 1.1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(pacer.NextStart(c.due, c.interval, c.now), c.expected, 1e-9) << c.what;
}

TEST_F(StillScreenTest, TheStillLayerIsKeptOnceAndWhatMovesAboveItDrawsOverIt) {
    background->AddComponent<engine::ui::StillLayer>();
    GameObject* cell = MakeRect("cell", background, {100, 100}, {0, 0});
    cell->AddComponent<engine::ui::Image>();
    GameObject* token = MakeRect("token", cell, {60, 60}, {0, 20});
    token->AddComponent<engine::ui::Image>();
    token->AddComponent<engine::ui::DrawAboveLayer>();
    GameObject* star = MakeRect("star", background, {50, 50}, {200, 0});
    star->AddComponent<engine::ui::Image>();

    auto order = [&] {
        std::vector<std::string> names;
        for (const auto& d : renderer.draws)
            names.push_back(d.kind == "text" ? d.text
                                             : d.sprite + "@" + std::to_string(static_cast<int>(d.min.x)));
        return names;
    };
    Frame();
    EXPECT_EQ(renderer.kept, 1);
    // The layer (background, cell, star), then the token above it, then the rest of the canvas.
    ASSERT_EQ(renderer.draws.size(), 6u);
    EXPECT_EQ(renderer.draws[3].min, renderer.draws[1].min + Vector2(20, 40));

    // The token moves: the layer is restored, only the token and the rest are drawn.
    token->GetTransformAs<engine::ui::RectTransform>()->anchoredPosition = {10, 20};
    Frame();
    EXPECT_EQ(renderer.kept, 1);
    EXPECT_EQ(renderer.restored, 1);
    EXPECT_EQ(renderer.draws.size(), 3u) << ::testing::PrintToString(order());

    // A picture of the layer changes: the layer is restored, drawn again inside that picture's
    // rectangle only, and kept again.
    star->GetComponent<engine::ui::Image>()->color = {1, 0, 0, 1};
    Frame();
    EXPECT_EQ(renderer.kept, 2);
    EXPECT_EQ(renderer.restored, 2);
    ASSERT_EQ(renderer.draws.size(), 8u) << ::testing::PrintToString(order());
    EXPECT_EQ(renderer.draws[0].kind, "push");
    const engine::Rect clip = renderer.draws[0].clip;
    EXPECT_TRUE(clip.Contains(renderer.draws[3].min) && clip.Contains(renderer.draws[3].max));
    EXPECT_LT(clip.width, 80);
    EXPECT_EQ(renderer.draws[4].kind, "pop");

    // A picture more in the layer: the whole layer is drawn again.
    GameObject* caption = MakeRect("caption", background, {200, 50}, {0, -200});
    caption->AddComponent<engine::ui::Text>()->text = "a";
    Frame();
    EXPECT_EQ(renderer.restored, 2);
    EXPECT_EQ(renderer.draws[0].kind, "sprite");
    // A text of the layer changes: only around it.
    caption->GetComponent<engine::ui::Text>()->text = "b";
    Frame();
    EXPECT_EQ(renderer.restored, 3);
    ASSERT_EQ(renderer.draws[0].kind, "push");
    const auto text = std::find_if(renderer.draws.begin(), renderer.draws.end(),
                                   [](const auto& d) { return d.kind == "text" && d.text == "b"; });
    ASSERT_NE(text, renderer.draws.end());
    EXPECT_TRUE(renderer.draws[0].clip.Contains(text->min) && renderer.draws[0].clip.Contains(text->max));
    EXPECT_LT(renderer.draws[0].clip.width, 400);
}

TEST_F(StillScreenTest, AFrameFromTheKeptLayerLooksLikeOneDrawnInFull) {
    auto offscreen = engine::OffscreenBackend::Create({1080, 1920}, 0.25f);
    ASSERT_TRUE(offscreen);
    background->AddComponent<engine::ui::StillLayer>();
    background->GetComponent<engine::ui::Image>()->color = {0.2f, 0.4f, 0.6f, 1};
    // Soft, half-transparent pictures inside the layer, and a token above it over one of them.
    GameObject* glass = MakeRect("glass", background, {500, 500}, {0, 100});
    glass->AddComponent<engine::ui::Image>()->color = {1, 0.5f, 0, 0.5f};
    GameObject* token = MakeRect("token", glass, {120, 160}, {-100, 0});
    token->AddComponent<engine::ui::Image>()->color = {0, 1, 0, 0.7f};
    token->AddComponent<engine::ui::DrawAboveLayer>();
    CanvasDrawer layered(*offscreen);
    Frame();
    const engine::Image kept = DrawnThroughLayer(layered, *offscreen);
    EXPECT_EQ(kept, DrawnInFull(layered));
    token->GetTransformAs<engine::ui::RectTransform>()->anchoredPosition = {80, -40};
    Frame();
    const engine::Image restored = DrawnThroughLayer(layered, *offscreen);
    // The token comes from its ready copy, made at the same place within a pixel: its soft pixels may
    // round a level apart.
    EXPECT_TRUE(testsupport::SameWithinTolerance(restored, DrawnInFull(layered), 3, 0));
    EXPECT_NE(restored, kept);
}

TEST_F(StillScreenTest, ALayerRedrawnWhereItsPicturesChangedLooksLikeOneDrawnInFull) {
    background->AddComponent<engine::ui::StillLayer>();
    background->GetComponent<engine::ui::Image>()->color = {0.2f, 0.4f, 0.6f, 1};
    GameObject* cell = MakeRect("cell", background, {300, 200}, {-150, 300});
    auto* cellImage = cell->AddComponent<engine::ui::Image>();
    // Half-transparent glass over the cell, so the cell's change shows through what lies above it.
    GameObject* glass = MakeRect("glass", background, {500, 500}, {0, 200});
    glass->AddComponent<engine::ui::Image>()->color = {1, 0.5f, 0, 0.5f};
    GameObject* far = MakeRect("far", background, {100, 100}, {300, -600});
    auto* farImage = far->AddComponent<engine::ui::Image>();
    GameObject* token = MakeRect("token", background, {120, 160}, {-100, 0});
    token->AddComponent<engine::ui::Image>()->color = {0, 1, 0, 0.7f};
    token->AddComponent<engine::ui::DrawAboveLayer>();
    GameObject* captionObject = MakeRect("caption", background, {200, 60}, {0, -300});
    auto* caption = captionObject->AddComponent<engine::ui::Text>();
    caption->text = "0:00";
    caption->alignment = engine::TextAnchor::MiddleCenter;
    caption->wrap = false;

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"a colour under the glass",
         [&] {
             cellImage->color = {1, 0, 0, 1};
         }},
        {"a picture moved",
         [&] {
             cell->GetTransformAs<engine::ui::RectTransform>()->anchoredPosition = {120, 380};
         }},
        {"a picture turned see-through",
         [&] {
             cellImage->color = {1, 1, 1, 0.3f};
         }},
        {"two pictures far apart",
         [&] {
             cellImage->color = {0, 0, 1, 1};
             farImage->color = {1, 1, 0, 1};
         }},
        {"a picture grown",
         [&] {
             far->GetTransformAs<engine::ui::RectTransform>()->sizeDelta = {400, 260};
         }},
        // Longer than its box: the text runs past it on both sides.
        {"a text", [&] { caption->text = "12:34 and a good deal more"; }},
        {"a text shorter", [&] { caption->text = "1"; }},
    };
    auto offscreen = engine::OffscreenBackend::Create({1080, 1920}, 0.25f);
    ASSERT_TRUE(offscreen);
    CanvasDrawer layered(*offscreen);
    Frame();
    engine::Image before = DrawnThroughLayer(layered, *offscreen);
    for (const Change& change : changes) {
        change.apply();
        Frame();
        const engine::Image after = DrawnThroughLayer(layered, *offscreen);
        EXPECT_NE(after, before) << change.what;
        EXPECT_TRUE(testsupport::SameWithinTolerance(after, DrawnInFull(layered), 3, 0)) << change.what;
        before = after;
    }
}

}  // namespace
