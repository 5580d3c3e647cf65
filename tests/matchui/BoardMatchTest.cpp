/*
 * Plays matches through the real board screen and checks how they end and what the screen shows on
 * the way. PlayUntil drives frames with a simulated player on seat 0, while the time-out test
 * merely closes pop-ups and lets seat 0's turns run out. Both ways must keep closing the wheel and
 * box screens. Results are read after ResultShown holds, from the view's last result and from the
 * engine state, which must agree.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "match/ChessItem.h"
#include "match/DiceItem.h"
#include "match/GridItem.h"
#include "match/HomeItem.h"
#include "match/PlayerInfoItem.h"
#include "match/UIGameView.h"
#include "shell/MyButton.h"
#include "shell/UIManager.h"
#include "tests/matchui/BoardFixture.h"

namespace {

class BoardMatchTest : public BoardTest {
protected:
    // The result screen counts from the moment it heads the pop-up queue, even if it is not
    // reported as shown yet.
    bool ResultShown() const {
        auto& ui = Framework::UIManager::Instance();
        return ui.IsShown(UIGameView::kResultScreen) || FrontPopup() == UIGameView::kResultScreen;
    }
    /// One frame of a player who taps the die and the first offered token and closes the wheel and
    /// the box at once.
    void PlayerFrame() {
        const std::string popup = FrontPopup();
        if (popup == UIGameView::kWheelScreen || popup == UIGameView::kBoxScreen) {
            Framework::UIManager::Instance().CloseUIForm(popup);
            ++closedScreens;
        }
        // Once the match is over the panel and tokens are left alone, though a pop-up was still
        // closed above.
        if (!view->isGaming) return;
        DiceItem* dice = Panel(0)->Dice;
        if (dice->isReady && dice->DiceBtn->IsInteractable()) dice->DiceBtn->Press();
        for (ChessItem* chess : Home(0)->AllChessItemList) {
            if (chess && chess->isWaitMoveState) {
                chess->ItemBtn->Press();
                // One tap per frame: the press may change which tokens are waiting, so the rest of
                // the list is not looked at until the next frame.
                break;
            }
        }
    }
    bool PlayUntil(const std::function<bool()>& done, double seconds) {
        return driver.RunUntil(
            [&] {
                // The player acts inside the condition, before it is tested, so a tap that ends
                // the wait is noticed in the same check.
                PlayerFrame();
                return done();
            },
            seconds);
    }
    int closedScreens = 0;
};

TEST_F(BoardMatchTest, AMachinePlayedQuickMatchReachesItsEndAndOpensTheResultScreen) {
    OpenBoard(GameData(2, true, false, 1));
    WaitForFirstTurn();
    ASSERT_TRUE(PlayUntil([&] { return ResultShown(); }, 900)) << "the match did not end";
    EXPECT_FALSE(view->isGaming);
    EXPECT_FALSE(Framework::UIManager::Instance().IsShown(UIGameView::kScreenName))
        << "the board screen closed";
    const ResultViewData& result = view->LastResult();
    ASSERT_EQ(result.ColorRankNameList.size(), 2u);
    EXPECT_EQ(result.playerCount, 2);
    EXPECT_TRUE(result.isComputerMode);
    EXPECT_EQ(result.isWin, result.rank == 1);
    // Ranks start at 1 and the list is in rank order, so seat 0 sits at rank - 1. If it came
    // second, that is index 1 and the computer is at index 0; if it won, the two swap.
    EXPECT_EQ(result.ColorRankNameList[result.rank - 1].homeID, 0);
    EXPECT_EQ(result.ColorRankNameList[result.rank == 1 ? 1 : 0].ColorName, "Computer");
    // Quick rules: the first token home wins, so the winner has a token on its end cell.
    const MatchState& state = view->Engine().State();
    const int winner = result.ColorRankNameList[0].homeID;
    bool finished = false;
    for (const TokenState& t : state.seats[winner].tokens)
        finished = finished || t.curStep == BoardModel::kEndStep;
    EXPECT_TRUE(finished);
    EXPECT_GT(Sounds("walk"), 20);
    EXPECT_GT(Sounds("roll"), 10);
}

TEST_F(BoardMatchTest, TimingOutMoreOftenThanThePointsAllowEndsTheMatchWithSeatZeroLast) {
    OpenBoard(GameData(2, true, true, 0));
    WaitForFirstTurn();
    const int points = static_cast<int>(Panel(0)->TimeoutPoint.size());
    ASSERT_EQ(points, 3);
    // Nobody taps: every turn of seat 0 runs out, and the time-out after the last point removes it.
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            // Pop-ups are closed but no die or token is pressed, so the turn timer is what moves
            // seat 0 along.
            const std::string popup = FrontPopup();
            if (popup == UIGameView::kWheelScreen || popup == UIGameView::kBoxScreen)
                Framework::UIManager::Instance().CloseUIForm(popup);
            return ResultShown();
        },
        200));
    const ResultViewData& result = view->LastResult();
    EXPECT_FALSE(result.isWin);
    EXPECT_EQ(result.rank, 2);
    EXPECT_TRUE(view->Engine().State().result.isTimeOutLoss);
    // Each run-out turn ticks five times, and it takes one time-out more than there are points: 5
    // * (3 + 1) = 20 ticks at least.
    EXPECT_GE(Sounds("time"), 5 * (points + 1));
}

TEST_F(BoardMatchTest, ScreenshotOfTheBoardMidMatch) {
    OpenBoard(GameData(4, true, true, 0));
    WaitForFirstTurn();
    // Counts tokens of the four seats that have left home and moved past step 0, so one still
    // standing on its start cell does not count.
    auto onTrack = [&] {
        int n = 0;
        for (int seat = 0; seat < 4; ++seat)
            for (ChessItem* chess : Home(seat)->AllChessItemList)
                n += chess && chess->isOutHome && chess->curStep > 0;
        return n;
    };
    ASSERT_TRUE(PlayUntil([&] { return onTrack() >= 4; }, 120));
    // Seat 0's turn with its timer part-way round and nothing in flight.
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            // PlayUntil is not used here, because its player would tap the die as soon as it is
            // ready and the timer might not get past 3.
            const std::string popup = FrontPopup();
            if (popup == UIGameView::kWheelScreen || popup == UIGameView::kBoxScreen)
                Framework::UIManager::Instance().CloseUIForm(popup);
            return Panel(0)->isRounding && Panel(0)->timer > 3.0f;
        },
        120));
    int rewardTokens = 0;
    // Active in the hierarchy, not just on the node itself, so an icon under a hidden parent is
    // not counted.
    for (auto& [key, cell] : view->RoundGridItemDic)
        rewardTokens += cell->gridTypeImage->GetGameObject()->ActiveInHierarchy();
    EXPECT_GE(rewardTokens, 10);
    EXPECT_LT(Panel(0)->TimerMask->fillAmount, 0.7f);
    EXPECT_GT(Panel(0)->TimerMask->fillAmount, 0.3f);
    const auto file = driver.Screenshot("board_midmatch.png");
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(std::filesystem::exists(*file));
}

}  // namespace
