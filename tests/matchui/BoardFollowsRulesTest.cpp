#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"
#include "engine/ui/Image.h"
#include "match/ChessItem.h"
#include "match/DiceItem.h"
#include "match/GridItem.h"
#include "match/HomeItem.h"
#include "match/PlayerInfoItem.h"
#include "match/UIGameView.h"
#include "match/rules/BoardModel.h"
#include "match/rules/MatchMode.h"
#include "shell/MyButton.h"
#include "shell/UIManager.h"
#include "tests/matchui/BoardFixture.h"

namespace {

using Framework::UIManager;

/// Whole matches on the real board, a player tapping the die and the first offered token and
/// closing the wheel and the box. After every frame, what the screen shows of each token at rest,
/// of the reward tokens and of the closed home columns must be what the rules say.
class BoardFollowsRulesTest : public BoardTest {
protected:
    /// The first difference between the board and the rules, or nothing.
    std::optional<std::string> Difference() const {
        const MatchState& state = view->Engine().State();
        for (int seat = 0; seat < 4; ++seat) {
            const SeatState& s = state.seats[seat];
            if (!s.inPlay) continue;
            HomeItem* home = Home(seat);
            const std::string who = "seat " + std::to_string(seat);
            if (home->isStop != s.isStop) return who + ": the board's closed column differs";
            GridItem* stop = view->GetGrid(BoardModel::StopCell(seat));
            if (stop && stop->stopImage && stop->stopImage->GetGameObject()->ActiveSelf() != s.isStop)
                return who + ": the stop marker shows " + (s.isStop ? "no" : "a") + " closed column";
            for (int token = 0; token < 4; ++token) {
                ChessItem* chess = home->Chess(token);
                const TokenState& t = s.tokens[token];
                if (!chess) return who + ": a token is missing";
                // Moving tokens are followed once they rest; the rules move a token the moment it sets off.
                if (chess->IsMoving() || (t.isOutHome && t.cell == kNoCell)) continue;
                const std::string which = who + " token " + std::to_string(token);
                if (chess->isOutHome != t.isOutHome) return which + ": at home on one side only";
                if (chess->curStep != t.curStep)
                    return which + ": step " + std::to_string(chess->curStep) + " on the board, " +
                           std::to_string(t.curStep) + " by the rules";
                GridItem* cell = t.cell == kNoCell ? nullptr : view->GetGrid(t.cell);
                if (chess->GetCurGrid() != cell)
                    return which + ": stands on " +
                           (chess->GetCurGrid() ? std::to_string(chess->GetCurGrid()->gridIndex) : "no cell") +
                           (chess->GetCurGrid() && chess->GetCurGrid()->GetTransform()->GetParent() ==
                                                       view->InsideGridTrans
                                ? " (home column)"
                                : "") +
                           ", the rules say cell " + std::to_string(t.cell);
                if (cell && std::find(cell->GetCacheChessList().begin(), cell->GetCacheChessList().end(), chess) ==
                                cell->GetCacheChessList().end())
                    return which + ": its cell does not list it";
            }
        }
        for (int key = 0; key < BoardModel::kOuterCellCount; ++key) {
            GridItem* cell = view->GetGrid(BoardModel::OuterCell(key));
            if (cell && cell->TokenType != state.TokenType[key])
                return "outer cell " + std::to_string(key) + " shows reward token " + std::to_string(cell->TokenType) +
                       ", the rules " + std::to_string(state.TokenType[key]);
        }
        return std::nullopt;
    }

    /// One frame of the player, then the clock goes to the next moment anything is due.
    void Step() {
        const std::string popup = FrontPopup();
        if (popup == UIGameView::kWheelScreen || popup == UIGameView::kBoxScreen)
            UIManager::Instance().CloseUIForm(popup);
        if (view->isGaming) {
            DiceItem* dice = Panel(0)->Dice;
            if (dice->isReady && dice->DiceBtn->IsInteractable()) dice->DiceBtn->Press();
            for (ChessItem* chess : Home(0)->AllChessItemList) {
                if (chess && chess->isWaitMoveState) {
                    chess->ItemBtn->Press();
                    break;
                }
            }
        }
        engine::ManualClock& clock = driver.Clock();
        const double now = clock.GetTime();
        std::optional<double> due = engine::Scheduler::Instance().NextDueTime();
        const std::optional<double> tween = engine::TweenManager::Instance().NextCallbackTime();
        if (tween && (!due || *tween < *due)) due = tween;
        const double next = std::min(now + 0.5, due.value_or(now + 0.5));
        if (next > now + clock.GetStep()) clock.SetNextTime(next);
        driver.Frame();
    }

    /// Plays one match to its end; fails at the first frame where the board and the rules differ.
    void PlayChecked(MatchMode mode, int players, int match) {
        GameData data(players, IsComputerMode(mode), IsClassicMode(mode), match % 4);
        for (int i = 1; i < players; ++i) data.UserInfoDataList.push_back(UserInfoData(i, "Rival_" + std::to_string(i)));
        OpenBoard(data);
        const std::string where = std::string(MatchModeName(mode)) + ", " + std::to_string(players) +
                                  " players, match " + std::to_string(match);
        const double end = driver.GameTime() + 3000;
        int framesChecked = 0;
        while (view->isGaming && driver.GameTime() < end) {
            Step();
            if (!view->isGaming) break;
            ++framesChecked;
            const std::optional<std::string> difference = Difference();
            ASSERT_FALSE(difference.has_value()) << where << " at " << driver.GameTime() << " s: " << *difference;
        }
        ASSERT_FALSE(view->isGaming) << where << ": the match did not end";
        // A whole match: it came to the rules' own end (an opponent leaving early ends it soon).
        EXPECT_TRUE(view->Engine().State().isOver) << where;
        EXPECT_GT(framesChecked, 50) << where;
        driver.Wait(1);
        UIManager::Instance().CloseUIForm(UIGameView::kResultScreen);
        driver.Wait(1);
    }
};

TEST_F(BoardFollowsRulesTest, EveryModeShowsWhatTheRulesSayAfterEveryFrame) {
    for (MatchMode mode : kAllMatchModes)
        for (int players = 2; players <= 4; ++players)
            for (int match = 0; match < 3; ++match) {
                PlayChecked(mode, players, match);
                if (HasFatalFailure()) return;
            }
}

}  // namespace
