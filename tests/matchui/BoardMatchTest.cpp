#include <gtest/gtest.h>

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/ChessItem.h"
#include "match/DiceItem.h"
#include "match/GridItem.h"
#include "match/HomeItem.h"
#include "match/PlayerInfoItem.h"
#include "match/UIGameView.h"
#include "shell/MyButton.h"
#include "shell/TipsManager.h"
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

TEST_F(BoardMatchTest, TheTimeOutPointsComeFromThePanelLayout) {
    // A layout whose panels show two points: the third time-out removes the player.
    auto* board = dynamic_cast<UIGameView*>(Framework::UIManager::Instance().GetUIBase(UIGameView::kScreenName));
    ASSERT_NE(board, nullptr);
    for (int seat = 0; seat < 4; ++seat) board->Home(seat)->playerInfoItem->TimeoutPoint.pop_back();
    OpenBoard(GameData(2, true, true, 0));
    WaitForFirstTurn();
    EXPECT_EQ(view->Engine().State().setup.timeoutPoints, 2);
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            const std::string popup = FrontPopup();
            if (popup == UIGameView::kWheelScreen || popup == UIGameView::kBoxScreen)
                Framework::UIManager::Instance().CloseUIForm(popup);
            return ResultShown();
        },
        200));
    EXPECT_TRUE(view->Engine().State().result.isTimeOutLoss);
    EXPECT_EQ(view->Engine().State().seats[0].OutTimeCount, 2);
    EXPECT_TRUE(view->LastResult().isTimeOutLoss) << "the result screen is told why";
}

// Online opponents that leave are named in a tip on the board; when the last has gone the result
// screen says so.
TEST_F(BoardMatchTest, OpponentsLeavingAreAnnouncedAndExplainTheWin) {
    GameData data(3, false, true, 0);
    data.UserInfoDataList = {UserInfoData(3, "Ada"), UserInfoData(4, "Bo")};
    OpenBoard(data);
    WaitForFirstTurn();
    MatchState& state = view->MutableEngine().MutableState();
    for (int seat : {1, 2}) state.seats[seat].OutTimeCount = static_cast<int8_t>(state.setup.timeoutPoints);
    for (const auto& [seat, name] : {std::pair{1, "Ada"}, std::pair{2, "Bo"}}) {
        // The opponent's turn comes; its timer runs out once more than its points allow.
        ASSERT_TRUE(PlayUntil(
            [&] { return view->Engine().State().CurrentSeat() == seat && view->Engine().State().seats[seat].isRounding; },
            120))
            << name;
        view->OnTimerRanOut(seat);
        Framework::TipsManager* tips = Framework::TipsManager::Instance();
        ASSERT_TRUE(tips && tips->MessageText);
        EXPECT_EQ(tips->MessageText->GetText(), std::string(name) + " left the match");
        if (seat == 1) {
            driver.Frames(2);
            driver.Screenshot("board_seat_left_tip.png");
        }
    }
    ASSERT_TRUE(driver.RunUntil([&] { return ResultShown(); }, 5));
    EXPECT_TRUE(view->LastResult().isWin);
    EXPECT_TRUE(view->LastResult().isOpponentsLeft);
    driver.Wait(1);
    EXPECT_TRUE(driver.ReadText("UIResultView/EndingText") == std::optional<std::string>("Your opponents left the match"));
    driver.Screenshot("result_opponents_left.png");
}

}  // namespace
