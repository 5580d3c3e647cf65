#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"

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
        {"width match keeps 1080 units across a tall phone", Mode::MatchWidthOrHeight, 0, {1080, 2520}, {1080, 2520}},
        {"width match makes a tablet short", Mode::MatchWidthOrHeight, 0, {1536, 2048}, {1080, 1440}},
        {"height match keeps 1920 units on a tablet", Mode::MatchWidthOrHeight, 1, {1536, 2048}, {1440, 1920}},
        {"half match blends in log space", Mode::MatchWidthOrHeight, 0.5f, {2160, 1920}, {1527.35f, 1357.65f}},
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

}  // namespace
