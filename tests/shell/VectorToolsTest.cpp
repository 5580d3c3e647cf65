/*
 * Checks the point and curve helpers with small hand-computed values, then the conversions between
 * world, screen and UI coordinates. The conversions depend on a main camera held by the helper
 * class, so it must be set before they are called and is cleared at the end.
 */
#include <gtest/gtest.h>

#include "shell/VectorTools.h"

using engine::Vector2;
using engine::Vector3;
using Framework::CameraView;
using Framework::VectorTools;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(VectorToolsTest, BetweenPointIsNotClamped) {
    ExpectNear(VectorTools::GetBetweenPoint({0, 0, 0}, {10, 20, 0}, 1.5f), {15, 30, 0});
    ExpectNear(VectorTools::GetBetweenPoint({0, 0, 0}, {10, 20, 0}, 0.25f), {2.5f, 5, 0});
    // The points almost coincide, so even three times their distance stays within the tolerance.
    ExpectNear(VectorTools::GetBetweenPoint({1, 1, 1}, {1, 1, 1.000001f}, 3), {1, 1, 1});
}

TEST(VectorToolsTest, BezierInterpolatesTwice) {
    // Halfway along the two legs lie (5, 5) and (15, 5), and halfway between those is (10, 5).
    ExpectNear(VectorTools::Bezier({0, 0, 0}, {10, 10, 0}, {20, 0, 0}, 0.5f), {10, 5, 0});
    ExpectNear(VectorTools::Bezier({0, 0, 0}, {10, 10, 0}, {20, 0, 0}, 0), {0, 0, 0});
    ExpectNear(VectorTools::Bezier({0, 0, 0}, {10, 10, 0}, {20, 0, 0}, 1), {20, 0, 0});
}

TEST(VectorToolsTest, ProjectionsAgreeWithTheCanvas) {
    CameraView camera;
    camera.screenSize = {540, 960};  // half the reference width: two canvas units a pixel
    camera.center = {100, 50, 0};
    VectorTools::SetMainCamera(camera);

    // The point is (100, 200) from the camera centre. At two units a pixel that is (50, 100)
    // pixels from the screen's middle at (270, 480).
    const Vector2 screen = VectorTools::World2Screen({200, 250, 7});
    EXPECT_NEAR(screen.x, 270 + 50, 1e-3f);
    EXPECT_NEAR(screen.y, 480 + 100, 1e-3f);
    // Depth is lost on the way: z was 7 and comes back as 0.
    ExpectNear(VectorTools::Screen2World(screen), {200, 250, 0});

    // UI coordinates start at the middle: (270, -480) pixels from it, doubled, is (540, -960).
    const Vector2 ui = VectorTools::Screen2UI({540, 0});
    EXPECT_NEAR(ui.x, 540, 1e-3f);
    EXPECT_NEAR(ui.y, -960, 1e-3f);
    const Vector2 fromWorld = VectorTools::World2UI({200, 250, 0});
    EXPECT_NEAR(fromWorld.x, 100, 1e-3f);
    EXPECT_NEAR(fromWorld.y, 200, 1e-3f);

    VectorTools::SetMainCamera(std::nullopt);
}

TEST(VectorToolsTest, GlobalsToVector3CopiesTheComponents) {
    struct ConfigVector {
        float x, y, z;
    };
    ExpectNear(VectorTools::GlobalsToVector3(ConfigVector{1, 2, 3}), {1, 2, 3});
}

}  // namespace
