#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "economy/RewardViewData.h"
#include "economy/UIBoxView.h"
#include "economy/UICloseGameView.h"
#include "economy/UIWhellView.h"
#include "engine/GameObject.h"
#include "engine/TimeGroup.h"
#include "match/DiceItem.h"
#include "match/HomeItem.h"
#include "match/PlayerInfoItem.h"
#include "match/UIGameView.h"
#include "player/PlayerSystem.h"
#include "shell/MyButton.h"
#include "shell/UIManager.h"
#include "tests/matchui/BoardFixture.h"

namespace {

using Framework::UIManager;

/// What covers the board, and how it goes away again.
struct Cover {
    const char* name;
    std::function<void(Driver&, UIGameView&)> open;
    std::function<void(Driver&)> close;
};

void CloseScreen(const char* screen) {
    UIManager::Instance().CloseUIForm(screen);
}

const Cover kCovers[] = {
    {"settings", [](Driver&, UIGameView& view) { view.SettingBtn->Press(); },
     [](Driver&) { CloseScreen(UIGameView::kSettingScreen); }},
    {"leave dialog", [](Driver&, UIGameView& view) { view.BackBtn->Press(); },
     [](Driver&) { CloseScreen(UIGameView::kCloseScreen); }},
    // Any screen the player opens, as the top bar's cash-out button does.
    {"cash-out", [](Driver&, UIGameView&) { UIManager::Instance().ShowUIForm("UICashOutView"); },
     [](Driver&) { CloseScreen("UICashOutView"); }},
    {"focus lost", [](Driver& driver, UIGameView&) { driver.SendFocus(false); },
     [](Driver& driver) { driver.SendFocus(true); }},
    {"application paused", [](Driver& driver, UIGameView&) { driver.SendPause(true); },
     [](Driver& driver) { driver.SendPause(false); }},
};

class BoardPauseTest : public BoardTest, public ::testing::WithParamInterface<Cover> {};

// Seat 0's turn timer is running in an online match when the board is covered for 20 s: nothing of the
// match moves, and it picks up where it stopped once the cover is gone.
TEST_P(BoardPauseTest, ACoveredBoardStandsStillAndResumesWhereItStopped) {
    const Cover& cover = GetParam();
    GameData data(2, false, true, 0);
    data.UserInfoDataList = {UserInfoData(3, "Rival")};
    OpenBoard(data);
    WaitForFirstTurn();
    Advance(3);
    PlayerInfoItem* panel = Panel(0);
    ASSERT_TRUE(panel->isRounding);
    const float timerBefore = panel->timer;
    const MatchState stateBefore = view->Engine().State();

    cover.open(driver, *view);
    Advance(20);
    EXPECT_TRUE(view->IsMatchPaused()) << cover.name;
    EXPECT_NEAR(panel->timer, timerBefore, 0.05f) << cover.name << ": the turn timer stood still";
    EXPECT_EQ(panel->OutTimeCount, 0) << cover.name;
    EXPECT_TRUE(view->Engine().State() == stateBefore) << cover.name << ": the match did not move on";

    cover.close(driver);
    Advance(1);
    EXPECT_FALSE(view->IsMatchPaused()) << cover.name;
    EXPECT_NEAR(panel->timer, timerBefore + 1, 0.1f) << cover.name << ": the timer goes on from where it was";
    // The 8 s timer runs out 8 - 3 - 1 = 4 s later, not before.
    Advance(3.8);
    EXPECT_EQ(panel->OutTimeCount, 0) << cover.name;
    Advance(0.4);
    EXPECT_EQ(panel->OutTimeCount, 1) << cover.name << ": the time-out comes when the timer has run out";
}

INSTANTIATE_TEST_SUITE_P(Covers, BoardPauseTest, ::testing::ValuesIn(kCovers),
                         [](const ::testing::TestParamInfo<Cover>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ' || c == '-') c = '_';
                             return name;
                         });

class BoardLeaveTest : public BoardTest {};

// The box the match opens itself keeps its timing: it does not pause the match.
TEST_F(BoardLeaveTest, TheMatchsOwnBoxDoesNotPauseIt) {
    OpenBoard(GameData(2, true, true, 0));
    WaitForFirstTurn();
    UIManager::Instance().ShowUIForm(UIGameView::kBoxScreen, false, PlayerInfoItem::RewardReceiver(Panel(0)));
    Advance(0.5);
    ASSERT_EQ(FrontPopup(), UIGameView::kBoxScreen);
    EXPECT_FALSE(view->IsMatchPaused());
    EXPECT_FALSE(view->MatchTime()->IsPaused());
}

// Box due, the leave dialog, LEAVE, the home screen: the box never opens and the wallet stays as it was.
TEST_F(BoardLeaveTest, LeavingWithABoxDueDropsItUnpaid) {
    struct Case {
        const char* what;
        /// Queued behind the dialog as the match would open it (null: the box stays due).
        const char* queuedBehindTheDialog;
    };
    for (const Case& c : {Case{"box due at the next turn", nullptr}, Case{"box queued", UIGameView::kBoxScreen},
                          Case{"wheel queued", UIGameView::kWheelScreen}}) {
        OpenBoard(GameData(2, true, true, 0));
        WaitForFirstTurn();
        // The next turn of seat 0 opens a box; this turn rolls and passes on to the computer.
        view->MutableEngine().MutableState().seats[0].isShowBox = true;
        Panel(0)->Dice->DiceBtn->Press();
        ASSERT_TRUE(driver.RunUntil([&] { return view->Engine().State().CurrentSeat() != 0; }, 15)) << c.what;
        PlayerSystem& player = PlayerSystem::Instance();
        const int32_t cash = player.GetCash();
        const int32_t coins = player.GetCoin();

        view->BackBtn->Press();
        Advance(10);
        ASSERT_EQ(FrontPopup(), UIGameView::kCloseScreen) << c.what;
        if (c.queuedBehindTheDialog)
            UIManager::Instance().ShowUIForm(c.queuedBehindTheDialog, false, PlayerInfoItem::RewardReceiver(Panel(0)));
        const auto queue = UIManager::Instance().PopupQueue();
        EXPECT_EQ(queue.size(), c.queuedBehindTheDialog ? 2u : 1u) << c.what << ": the paused match queued nothing";

        auto* dialog = dynamic_cast<UICloseGameView*>(UIManager::Instance().GetUIBase(UIGameView::kCloseScreen));
        ASSERT_TRUE(dialog && dialog->ConfirmBtn);
        dialog->ConfirmBtn->Press();
        Advance(2);
        // A player opens whatever box or wheel comes up.
        if (auto* box = dynamic_cast<UIBoxView*>(UIManager::Instance().GetUIBase(UIGameView::kBoxScreen));
            box && box->GetGameObject()->ActiveSelf() && box->OpenBtn)
            box->OpenBtn->Press();
        if (auto* wheel = dynamic_cast<UIWhellView*>(UIManager::Instance().GetUIBase(UIGameView::kWheelScreen));
            wheel && wheel->GetGameObject()->ActiveSelf() && wheel->StartBtn)
            wheel->StartBtn->Press();
        Advance(8);
        EXPECT_FALSE(UIManager::Instance().IsShown(UIGameView::kScreenName)) << c.what;
        EXPECT_TRUE(UIManager::Instance().IsShown("UIHomeView")) << c.what;
        EXPECT_TRUE(UIManager::Instance().PopupQueue().empty()) << c.what << ": " << FrontPopup();
        for (const char* screen : {UIGameView::kBoxScreen, UIGameView::kWheelScreen})
            EXPECT_FALSE(UIManager::Instance().GetUIBase(screen)->GetGameObject()->ActiveSelf()) << c.what;
        EXPECT_EQ(player.GetCash(), cash) << c.what;
        EXPECT_EQ(player.GetCoin(), coins) << c.what;
    }
}

}  // namespace
