#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GameFlowFixture.h"
#include "app/driver/DriverScript.h"
#include "engine/GameObject.h"
#include "match/HomeItem.h"
#include "match/PlayerInfoItem.h"
#include "match/UIGameView.h"
#include "player/PlayerSystem.h"
#include "shell/UIManager.h"

namespace {

using MatchPauseFlowTest = GameFlow;

// As a player would: an online match, the settings held open for 20 s while the die waits, then two
// rolls (a box falls due), the leave dialog and LEAVE. No time-out point is lost behind the settings,
// and the box never comes up at home nor pays.
TEST_F(MatchPauseFlowTest, SettingsCostNoTurnAndLeavingWithABoxDueEndsAtHomeUnpaid) {
    Launch();
    Script(
        "until scene 1 within 10\n"
        "until shown UIHomeView within 5\n"
        "tap UIHomeView/Online_Classic\n"
        "wait 1\n"
        "tapif UITutorialView/CloseBtn\n"
        "wait 1\n"
        "tap UIModeSelectView/PlayBtn\n"
        "until shown UIGameView within 30\n"
        "until active PlayerInfo0/TipsHand within 10\n"
        "wait 2\n"
        "tap UIGameView/SettingBtn\n"
        "wait 20\n"
        "screenshot settings-20s-over-the-board.png\n"
        "tap UISettingView/CloseBtn\n"
        "wait 1\n");
    UIGameView* board = Board();
    ASSERT_TRUE(board && board->isGaming);
    PlayerInfoItem* panel = board->Home(0)->playerInfoItem;
    EXPECT_EQ(panel->OutTimeCount, 0) << "20 s behind the settings cost no time-out point";
    EXPECT_TRUE(panel->isRounding);
    EXPECT_NEAR(panel->timer, 3, 0.2) << "the turn timer went on from where it stopped";

    Script(
        "tap PlayerInfo0/DiceBtn\n"
        "wait 2\n"
        "until active PlayerInfo0/TipsHand within 40\n"
        "tap PlayerInfo0/DiceBtn\n"
        "wait 0.5\n");
    ASSERT_TRUE(board->Engine().State().seats[0].isShowBox) << "two rolls make a box due";
    PlayerSystem& player = PlayerSystem::Instance();
    const int32_t cash = player.GetCash();
    const int32_t coins = player.GetCoin();

    Script(
        "tap UIGameView/BackBtn\n"
        "wait 10\n"
        "tap UICloseGameView/ConfirmBtn\n"
        "until shown UIHomeView within 5\n"
        "wait 10\n"
        "screenshot home-after-leaving.png\n");
    auto& ui = Framework::UIManager::Instance();
    EXPECT_FALSE(ui.IsShown(UIGameView::kScreenName));
    EXPECT_TRUE(ui.PopupQueue().empty()) << "nothing of the match is left to come up";
    EXPECT_FALSE(ui.GetUIBase(UIGameView::kBoxScreen)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(player.GetCash(), cash);
    EXPECT_EQ(player.GetCoin(), coins);
}

}  // namespace
