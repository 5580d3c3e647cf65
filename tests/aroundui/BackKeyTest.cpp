#include <gtest/gtest.h>

#include <string>

#include "AroundFixture.h"
#include "player/ItemInfo.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "match/GameData.h"
#include "shell/UIManager.h"

using Framework::UIManager;

namespace {

class BackKeyTest : public AroundFixture {
protected:
    /// Presses the back key and lets any open or close animation finish.
    void Back() {
        driver.PressBack();
        driver.Wait(1);
    }
    static bool Active(const std::string& name) {
        Framework::UIBase* ui = UIManager::Instance().GetUIBase(name);
        return ui && ui->GetGameObject()->ActiveSelf();
    }
};

TEST_F(BackKeyTest, OnHomeItAsksWhetherToQuitAndClosesWhatIsInFrontFirst) {
    LaunchToHome();
    // While it opens, a screen's mask takes the key as it takes taps.
    ASSERT_NE(UIManager::Instance().ShowUIForm("UISettingView"), nullptr);
    Back();
    EXPECT_TRUE(Active("UISettingView"));
    EXPECT_FALSE(Active("UIQuitGameView"));
    // A pop-up in front takes the key: it closes, and nothing else opens.
    ASSERT_TRUE(Shown("UISettingView"));
    Back();
    EXPECT_FALSE(Active("UISettingView"));
    EXPECT_FALSE(Active("UIQuitGameView"));
    EXPECT_TRUE(UIManager::Instance().IsShown("UIHomeView"));

    Back();
    ASSERT_TRUE(Shown("UIQuitGameView"));
    Shot("quit_dialog");
    Back();
    EXPECT_FALSE(Active("UIQuitGameView")) << "the back key closes the question again";
    EXPECT_FALSE(engine::Application::Instance().IsQuitting());

    Back();
    ASSERT_TRUE(Shown("UIQuitGameView"));
    ASSERT_TRUE(driver.Tap("UIQuitGameView/ConfirmBtn")) << driver.LastError();
    EXPECT_TRUE(engine::Application::Instance().HasQuit());
}

TEST_F(BackKeyTest, OnTheBoardItOpensTheLeaveDialogUnlessAPopUpIsInFront) {
    LaunchToHome();
    Open("UIGameView", GameData(2, true, true, 0));
    Open("UISettingView");
    Back();
    EXPECT_FALSE(Active("UISettingView"));
    EXPECT_FALSE(Active("UICloseGameView"));

    Back();
    ASSERT_TRUE(Shown("UICloseGameView"));
    EXPECT_FALSE(Active("UIQuitGameView")) << "the board in front of home takes the key";
    Back();
    EXPECT_FALSE(Active("UICloseGameView"));
    EXPECT_TRUE(UIManager::Instance().IsShown("UIGameView")) << "backing out of the dialog keeps the match";

    Back();
    ASSERT_TRUE(Shown("UICloseGameView"));
    ASSERT_TRUE(driver.Tap("UICloseGameView/ConfirmBtn")) << driver.LastError();
    ASSERT_TRUE(driver.RunUntil([] { return !UIManager::Instance().IsShown("UIGameView"); }, 3));
}

TEST_F(BackKeyTest, APopUpWithoutACloseButtonKeepsTheKey) {
    LaunchToHome();
    Open("UIShowRewardView", ItemInfo{ItemType::Coin, 100});
    ASSERT_EQ(UIManager::Instance().GetUIBase("UIShowRewardView")->CloseBtn, nullptr);
    Back();
    EXPECT_TRUE(Active("UIShowRewardView"));
    EXPECT_FALSE(Active("UIQuitGameView"));
}

}  // namespace
