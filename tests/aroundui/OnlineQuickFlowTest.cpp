#include <gtest/gtest.h>

#include "AroundFixture.h"
#include "match/UIGameView.h"
#include "match/UIMatchView.h"
#include "match/UIResultView.h"
#include "player/PlayerSystem.h"
#include "shell/UIManager.h"

namespace {

class OnlineQuickFlowTest : public AroundFixture {};

// Home, the online quick mode, the search for three opponents, the board opening after the last
// reel settles, a match left to the machine and the timers, the result and its take button.
TEST_F(OnlineQuickFlowTest, FromTheModeScreenThroughTheSearchToTheResult) {
    LaunchToHome();
    ASSERT_TRUE(driver.Tap("UIHomeView/Online_Quick")) << driver.LastError();
    driver.Wait(0.5);
    if (IsActive("UITutorialView/CloseBtn")) {
        ASSERT_TRUE(driver.Tap("UITutorialView/CloseBtn")) << driver.LastError();
        driver.Wait(0.5);
    }
    ASSERT_TRUE(driver.Tap("UIModeSelectView/Players_4")) << driver.LastError();
    ASSERT_TRUE(driver.Tap("UIModeSelectView/PlayBtn")) << driver.LastError();
    ASSERT_TRUE(driver.RunUntil([] { return Shown("UIMatchView"); }, 3)) << "no search screen";
    driver.Wait(0.6);  // the mode screen's close animation
    Shot("online_quick_search");

    ASSERT_TRUE(driver.RunUntil([] { return Shown("UIGameView"); }, 30)) << "the board never opened";
    auto* board = Framework::UIManager::Instance().GetUIForm<UIGameView>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->gameData.playerCount, 4);
    Shot("online_quick_board");

    const bool ended = driver.RunUntil(
        [this] {
            if (IsActive("UIWhellView/StartBtn")) driver.Tap("UIWhellView/StartBtn");
            if (IsActive("UIWhellView/StartBtn_AD")) driver.Tap("UIWhellView/StartBtn_AD");
            if (IsActive("UIBoxView/OpenBtn")) driver.Tap("UIBoxView/OpenBtn");
            if (IsActive("AdOverlay/CloseBtn")) driver.Tap("AdOverlay/CloseBtn");
            return IsActive("UIResultView/BackBtn");
        },
        900);
    ASSERT_TRUE(ended) << "the match did not end";
    driver.Wait(0.5);
    Shot("online_quick_result");

    PlayerSystem& player = PlayerSystem::Instance();
    const int games = player.PlayerData().GameCount;
    ASSERT_TRUE(driver.Tap("UIResultView/BackBtn")) << driver.LastError();
    ASSERT_TRUE(driver.RunUntil(
        [this] {
            if (IsActive("AdOverlay/CloseBtn")) driver.Tap("AdOverlay/CloseBtn");
            return !IsActive("UIResultView");
        },
        30));
    EXPECT_EQ(player.PlayerData().GameCount - games, 1);
}

}  // namespace
