#include <gtest/gtest.h>

#include "engine/Platform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "tests/ui/UITestSupport.h"

namespace {

using engine::Vector2;
using engine::ui::CanvasScaler;
using Mode = CanvasScaler::ScreenMatchMode;

struct ScalerCase {
    const char* what;
    Mode mode;
    float match;
    Vector2 screen;
    Vector2 canvas;
};

TEST(CanvasScalerTest, TheCanvasSizeFollowsTheMatchMode) {
    const ScalerCase cases[] = {
        {"width match keeps 1080 units across a tall phone",
         Mode::MatchWidthOrHeight,
         0,
         {1080, 2520},
         {1080, 2520}},
        {"width match makes a tablet short", Mode::MatchWidthOrHeight, 0, {1536, 2048}, {1080, 1440}},
        {"height match keeps 1920 units on a tablet",
         Mode::MatchWidthOrHeight,
         1,
         {1536, 2048},
         {1440, 1920}},
        {"half match blends in log space",
         Mode::MatchWidthOrHeight,
         0.5f,
         {2160, 1920},
         {1527.35f, 1357.65f}},
        {"expand at the reference shape is the reference", Mode::Expand, 0, {540, 960}, {1080, 1920}},
        {"expand grows a tall phone's height", Mode::Expand, 0, {1080, 2520}, {1080, 2520}},
        {"expand grows a 3:4 tablet's width", Mode::Expand, 0, {1536, 2048}, {1440, 1920}},
        {"expand grows a 4:5 screen's width", Mode::Expand, 0, {1080, 1350}, {1536, 1920}},
        {"shrink cuts a tablet's height", Mode::Shrink, 0, {1536, 2048}, {1080, 1440}},
        {"shrink cuts a tall phone's width", Mode::Shrink, 0, {1080, 2520}, {822.86f, 1920}},
        {"an empty screen gives the reference", Mode::Expand, 0, {0, 0}, {1080, 1920}},
    };
    for (const ScalerCase& c : cases) {
        CanvasScaler scaler;
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        const Vector2 size = scaler.CanvasSizeFor(c.screen);
        EXPECT_NEAR(size.x, c.canvas.x, 0.05f) << c.what;
        EXPECT_NEAR(size.y, c.canvas.y, 0.05f) << c.what;
    }
}

class CanvasCameraOfTest : public uitest::UITest {};

// Scratch surfaces and scroll lists map pointer pixels through the canvas that holds them: on a
// tablet an expanding canvas is wider than 1080 units, and a width-matched camera would put a
// finger at the screen's corner well inside the canvas.
TEST_F(CanvasCameraOfTest, AScreenPointMapsThroughTheCanvasThatHoldsTheComponent) {
    engine::Platform::SetScreenSize(1536, 2048);
    engine::GameObject* canvas = MakeCanvas();
    canvas->GetComponent<CanvasScaler>()->screenMatchMode = Mode::Expand;
    engine::GameObject* child = MakeRect("child", canvas, {100, 100});
    const engine::Vector3 corner =
        engine::ui::Canvas::CameraOf(*child->AddComponent<engine::ui::Image>()).ScreenToWorld({1536, 2048});
    EXPECT_NEAR(corner.x, 720, 0.01f);
    EXPECT_NEAR(corner.y, 960, 0.01f);

    auto* lone =
        engine::GameObject::Create<engine::ui::RectTransform>("lone")->AddComponent<engine::ui::Image>();
    const engine::Vector3 fallback = engine::ui::Canvas::CameraOf(*lone).ScreenToWorld({1536, 2048});
    EXPECT_NEAR(fallback.x, 540, 0.01f) << "off any canvas the width-matched camera answers";
}

}  // namespace
