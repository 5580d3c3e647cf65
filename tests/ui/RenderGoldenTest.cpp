#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/OffscreenBackend.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/ui/CanvasDrawer.h"
#include "tests/ui/GoldenImage.h"
#include "tests/ui/UITestSupport.h"

namespace {

class RenderGoldenTest : public uitest::UITest {};

TEST_F(RenderGoldenTest, APrefabRendersAsTheGoldenImage) {
    auto renderer = engine::OffscreenBackend::Create({1080, 1920}, 0.25f);
    ASSERT_TRUE(renderer);
    engine::GameObject* canvas = MakeCanvas();
    std::vector<engine::prefab::PrefabProblem> problems;
    ASSERT_NE(engine::prefab::PrefabLoader::Get().Instantiate(
                  "Assets/AssetBundle/Prefabs/UITest/Golden.prefab", canvas->GetTransform(), &problems),
              nullptr);
    EXPECT_TRUE(problems.empty());
    Frame();

    engine::ui::CanvasDrawer drawer(*renderer);
    drawer.clearColor = {1, 0, 1, 1};
    renderer->BeginFrame(drawer.clearColor);
    drawer.DrawCanvases(engine::SceneManager::Instance().GetLoadedRoots());
    auto pixels = renderer->ReadPixels();
    renderer->EndFrame();
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(uitest::MatchesGolden(
        *pixels, std::filesystem::path(QUADRACE_SOURCE_DIR) / "tests/ui/golden/prefab.png"));
}

}  // namespace
