#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AroundFixture.h"
#include "engine/GameObject.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/prefab/PrefabProblem.h"

namespace {

class PrefabBindingsTest : public AroundFixture {};

TEST_F(PrefabBindingsTest, EveryLayoutOfTheseScreensBuildsWithAllItsBindings) {
    LaunchToHome();
    for (const char* name : {"UIMatchView", "UIHomeView", "UISettingView", "UICloseGameView", "UISeaSonView",
                             "UICashOutView", "UICashOutLogView", "UICashOutHelpView", "UIScratchCardView",
                             "SarnScratchCardView", "UISelectAvatarView", "UITestView", "UIEffectView"}) {
        SCOPED_TRACE(name);
        std::vector<engine::prefab::PrefabProblem> problems;
        auto tree = engine::prefab::PrefabLoader::Get().Build(
            std::string("Assets/AssetBundle/Prefabs/Screens/") + name + ".prefab", &problems);
        EXPECT_NE(tree, nullptr);
        for (const auto& problem : problems) ADD_FAILURE() << problem.ToString();
    }
}

}  // namespace
