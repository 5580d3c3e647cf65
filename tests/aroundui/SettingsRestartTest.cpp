#include <gtest/gtest.h>

#include "AroundFixture.h"
#include "economy/UISettingView.h"
#include "shell/UIManager.h"

namespace {

class SettingsRestartTest : public AroundFixture {};

// The switches live in the preferences file, so a new launch on the same data folder shows them
// as the player left them and applies them to the players at start-up.
TEST_F(SettingsRestartTest, SwitchesSurviveARestart) {
    LaunchToHome();
    ASSERT_TRUE(driver.Tap("UIHomeView/SettingBtn")) << driver.LastError();
    ASSERT_TRUE(driver.RunUntil([] { return Shown("UISettingView"); }, 3));
    ASSERT_TRUE(driver.Tap("UISettingView/MusicBtn")) << driver.LastError();
    auto* before = Framework::UIManager::Instance().GetUIForm<UISettingView>();
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(before->musicIsMute);
    ASSERT_FALSE(before->clipIsMute);

    // Leaving the app pauses it, which writes the preferences; then a fresh process starts.
    driver.SendPause(true);
    driver.Shutdown();
    LaunchToHome();

    ASSERT_TRUE(driver.Tap("UIHomeView/SettingBtn")) << driver.LastError();
    ASSERT_TRUE(driver.RunUntil([] { return Shown("UISettingView"); }, 3));
    auto* after = Framework::UIManager::Instance().GetUIForm<UISettingView>();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->musicIsMute);
    EXPECT_FALSE(after->clipIsMute);
    EXPECT_TRUE(after->Music_Close->ActiveSelf());
    EXPECT_FALSE(after->Music_Open->ActiveSelf());
    Shot("settings_after_restart");
}

}  // namespace
