/*
 * Renders canvases off screen and checks the pixels, once against a stored picture of a whole
 * prefab and once by sampling points of a texture that changes between frames. In both tests a
 * CanvasDrawer draws the loaded scene roots through the offscreen renderer. The pixels are read
 * back after drawing and before EndFrame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend/OffscreenBackend.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/render/WritableTexture.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/RawImage.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/UITestSupport.h"

namespace {

class RenderGoldenTest : public uitest::UITest {};

// Filtering at the sample point may blend in a trace of the neighbouring pixel.
::testing::AssertionResult Near(engine::Color32 actual, engine::Color32 expected) {
    const bool near = std::abs(actual.r - expected.r) <= 10 && std::abs(actual.g - expected.g) <= 10 &&
                      std::abs(actual.b - expected.b) <= 10 && std::abs(actual.a - expected.a) <= 10;
    if (near) return ::testing::AssertionSuccess();
    // The unary plus promotes the channels to int, so byte-sized values print as numbers and not
    // as characters.
    return ::testing::AssertionFailure()
           << "pixel (" << +actual.r << ", " << +actual.g << ", " << +actual.b << ", " << +actual.a << ")";
}

TEST_F(RenderGoldenTest, APrefabRendersAsTheGoldenImage) {
    auto renderer = engine::OffscreenBackend::Create({1080, 1920}, 0.25f);
    ASSERT_TRUE(renderer);
    engine::GameObject* canvas = MakeCanvas();
    std::vector<engine::prefab::PrefabProblem> problems;
    ASSERT_NE(engine::prefab::PrefabLoader::Get().Instantiate(
                  "Assets/AssetBundle/Prefabs/UITest/Golden.prefab", canvas->GetTransform(), &problems),
              nullptr);
    // A layout problem is reported here by itself, so it is not mistaken for a rendering
    // difference.
    EXPECT_TRUE(problems.empty());
    Frame();

    engine::ui::CanvasDrawer drawer(*renderer);
    drawer.clearColor = {1, 0, 1, 1};
    // Areas the prefab leaves uncovered come out magenta, and the golden picture has to show them
    // so.
    renderer->BeginFrame(drawer.clearColor);
    drawer.DrawCanvases(engine::SceneManager::Instance().GetLoadedRoots());
    auto pixels = renderer->ReadPixels();
    renderer->EndFrame();
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(testsupport::MatchesGolden(
        *pixels, std::filesystem::path(QUADRACE_SOURCE_DIR) / "tests/ui/golden/prefab.png"));
}

TEST_F(RenderGoldenTest, ARawImageShowsWritesToItsTextureAfterApply) {
    auto renderer = engine::OffscreenBackend::Create({1080, 1920}, 0.1f);
    ASSERT_TRUE(renderer);
    engine::GameObject* canvas = MakeCanvas();
    auto* raw = MakeRect("raw", canvas, {400, 400})->AddComponent<engine::ui::RawImage>();
    auto texture = engine::WritableTexture::Create("cover", 2, 2, {0, 0, 1, 1});
    raw->texture = texture;
    // The texture starts all blue, and this pixel turns red before the first frame is drawn.
    texture->SetPixel(0, 0, {1, 0, 0, 1});
    texture->Apply();
    // The image must hand back the very texture it was given, because the writes below go through
    // this pointer.
    ASSERT_EQ(raw->GetWritableTexture(), texture);

    engine::ui::CanvasDrawer drawer(*renderer);
    auto render = [&] {
        renderer->BeginFrame({0, 0, 0, 1});
        drawer.DrawCanvases(engine::SceneManager::Instance().GetLoadedRoots());
        auto pixels = renderer->ReadPixels();
        renderer->EndFrame();
        return pixels ? *pixels : engine::Image();
    };
    // Quadrant centres of the picture: lower-left is texture pixel (0, 0), upper-right (1, 1).
    engine::Image first = render();
    // At a scale of 0.1 the 400-unit picture is 40 pixels wide, centred at (54, 96) on a 108 by
    // 192 page. Its quadrant centres lie 10 pixels off that point, with image y growing downwards,
    // so (44, 106) is the lower left.
    EXPECT_TRUE(Near(first.At(44, 106), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(first.At(64, 86), {0, 0, 255, 255}));

    // A write shows once it is applied.
    texture->SetPixel(1, 1, {0, 1, 0, 1});
    // The green pixel is written but not applied, so this frame must still show blue.
    EXPECT_TRUE(Near(render().At(64, 86), {0, 0, 255, 255}));
    texture->Apply();
    EXPECT_TRUE(Near(render().At(64, 86), {0, 255, 0, 255}));
    EXPECT_EQ(texture->GetPixel32(1, 1), (engine::Color32{0, 255, 0, 255}));
}

}  // namespace
