/*
 * Plays one computer match through the screens by tapping named paths, then compares the player's
 * coins, cups and game count before and after the take button.
 */
#include <gtest/gtest.h>

#include "MatchScreensFixture.h"
#include "engine/Preferences.h"
#include "match/GameData.h"
#include "match/UIGameView.h"
#include "match/UIResultView.h"
#include "player/PlayerSystem.h"
#include "shell/UIManager.h"

namespace {

class MatchFlowTest : public MatchScreensTest {};

// Home, the computer classic mode with its rules page, four players in colour 3, a match on the
// board left to run out (the player never acts, so the turn timer ends it), the result screen and
// the take button with its treasure advert.
TEST_F(MatchFlowTest, ComputerClassicFromHomeToGameOver) {
    Boot();
    ASSERT_TRUE(driver.Tap("UIHomeView/Computer_Classic"));
    driver.Wait(0.5);
    ASSERT_TRUE(IsActive("UITutorialView/View_Classic"));
    ASSERT_TRUE(driver.Tap("UITutorialView/CloseBtn"));
    driver.Wait(0.5);
    ASSERT_TRUE(driver.Tap("UIModeSelectView/Players_4"));
    ASSERT_TRUE(driver.Tap("UIModeSelectView/Color_3"));
    ASSERT_TRUE(driver.Tap("UIModeSelectView/PlayBtn"));
    driver.Wait(0.5);
    auto* board = Framework::UIManager::Instance().GetUIForm<UIGameView>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->gameData.playerCount, 4);
    EXPECT_EQ(board->gameData.color, 3);
    Shot("flow_board");

    // A wheel or box popup holds up the match until it is dismissed, so each poll taps whichever
    // button is showing. Without this the run could wait until the limit of 900 seconds.
    const bool ended = driver.RunUntil(
        [this] {
            if (IsActive("UIWhellView/StartBtn")) driver.Tap("UIWhellView/StartBtn");
            if (IsActive("UIWhellView/StartBtn_AD")) driver.Tap("UIWhellView/StartBtn_AD");
            if (IsActive("UIBoxView/OpenBtn")) driver.Tap("UIBoxView/OpenBtn");
            return IsActive("UIResultView/BackBtn");
        },
        900);
    ASSERT_TRUE(ended) << "the match did not end";
    driver.Wait(0.5);
    Shot("flow_result");

    PlayerSystem& player = PlayerSystem::Instance();
    // The values are read before the tap so that the differences cover the take button alone.
    // Reward and cups are also copied now, because the result screen is gone afterwards.
    const int coins = player.GetCoin();
    const int games = player.PlayerData().GameCount;
    auto* result = Framework::UIManager::Instance().GetUIForm<UIResultView>();
    ASSERT_NE(result, nullptr);
    const int reward = result->itemInfo->itemNum;
    const int cups = result->cupNum;
    const int cupsBefore = player.GetCupCount();
    ASSERT_TRUE(driver.Tap("UIResultView/BackBtn"));
    // The advert runs for kAdvertSeconds; the extra second leaves time for the screen to close and
    // the rewards to be booked.
    driver.Wait(kAdvertSeconds + 1);
    EXPECT_FALSE(IsActive("UIResultView"));
    EXPECT_EQ(player.GetCoin() - coins, reward);
    EXPECT_EQ(player.GetCupCount() - cupsBefore, cups);
    EXPECT_EQ(player.PlayerData().GameCount - games, 1);
    // Exactly one proves that the match end was announced once, not again by the result screen.
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(CountEvent("GameStart"), 1);
    EXPECT_EQ(CountEvent("result_level_int"), 1);
    driver.Wait(5);
    Shot("flow_home");
}

}  // namespace
