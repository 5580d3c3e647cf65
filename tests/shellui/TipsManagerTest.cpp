/*
 * Checks the tip banner under a stepped clock, once with a screen canvas and once without. The
 * first test calls UIManager's Init before asking for the banner, so the banner is parented to the
 * canvas, and then samples its opacity at chosen moments. The second leaves that call out and gets
 * a root object instead. Both store the instance in the fixture's `tips`, which Alpha()
 * dereferences, so it has to be set first.
 */
#include <gtest/gtest.h>

#include "engine/prefab/PrefabLoader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "shell/TipsManager.h"
#include "shell/UIManager.h"
#include "shell/UIRoot.h"
#include "tests/shellui/ShellUiTestSupport.h"

using Framework::TipsManager;

namespace {

class TipsManagerTest : public shelluitest::ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        engine::prefab::PrefabLoader::Get().Install(engine::AssetSystem::Get());
    }
    float Alpha() const { return tips->MessageGroup->GetAlpha(); }
    TipsManager* tips = nullptr;
};

TEST_F(TipsManagerTest, TipHoldsForASecondThenFadesAndANewOneRestartsIt) {
    Framework::UIManager::Instance().Init();
    tips = TipsManager::Instance();
    ASSERT_NE(tips, nullptr);
    ASSERT_TRUE(tips->MessageGroup && tips->MessageText);
    EXPECT_EQ(tips->GetTransform()->GetParent(), Framework::UIRoot::Current()->GetTransform())
        << "the banner sits on top of the screen canvas";
    EXPECT_EQ(tips->GetTransform()->GetSiblingIndex(),
              tips->GetTransform()->GetParent()->GetChildCount() - 1);
    EXPECT_EQ(Alpha(), 0) << "the banner starts transparent";
    EXPECT_EQ(TipsManager::Instance(), tips);

    tips->ShowMessage("No Ads to fill.");
    EXPECT_EQ(tips->MessageText->GetText(), "No Ads to fill.");
    EXPECT_EQ(Alpha(), 1);
    Advance(0.95);
    EXPECT_EQ(Alpha(), 1);
    // Now 1.45 s after the message: the hold is over, and an opacity strictly between 0 and 1
    // shows the fade is under way.
    Advance(0.5);
    const float fading = Alpha();
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 1);

    tips->ShowMessage("You have not enough cash.");
    EXPECT_EQ(tips->MessageText->GetText(), "You have not enough cash.");
    EXPECT_EQ(Alpha(), 1) << "a new tip shows at once at full opacity";
    Advance(0.95);
    EXPECT_EQ(Alpha(), 1) << "and holds for a whole second again";
    // This makes 2.05 s since the second message, enough for the hold and the whole fade, so the
    // sequence must have ended too.
    Advance(1.1);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(tips->feadSequence.IsActive());
}

TEST_F(TipsManagerTest, WithoutACanvasTheBannerIsAPersistentRoot) {
    tips = TipsManager::Instance();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->GetTransform()->GetParent(), nullptr);
    EXPECT_EQ(tips->GetGameObject()->GetScene(), &engine::SceneManager::Instance().GetPersistentScene());
    tips->ShowMessage("You have not enough coin.");
    EXPECT_EQ(Alpha(), 1);
}

}  // namespace
