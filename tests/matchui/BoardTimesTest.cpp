#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "match/ChessItem.h"
#include "match/DiceItem.h"
#include "match/HomeItem.h"
#include "match/PlayerInfoItem.h"
#include "match/UIGameView.h"
#include "match/rules/BoardModel.h"
#include "shell/MyButton.h"
#include "tests/matchui/BoardFixture.h"

namespace {

// The times a player sees, written out as numbers: the pool's entrance takes 1.8 s before the first
// turn, the die spins for 0.5 s and reports its face at 1 s, a token leaves home in 0.3 s and hops
// 0.18 s per step. Each is checked just before and just after it should pass.
TEST_F(BoardTest, TheMatchKeepsTheTimesAPlayerSees) {
    // Frames of a quarter of the usual length, so that each time is seen within 4 ms.
    driver.Clock().SetStep(1.0 / 240);
    OpenBoard(GameData(2, true, true, 0));
    const MatchState& state = view->Engine().State();
    Advance(1.75);
    EXPECT_EQ(state.curHomeIndex, -1) << "the pool is still making its entrance";
    Advance(0.1);
    ASSERT_EQ(state.curHomeIndex, 0) << "seat 0's first turn starts 1.8 s after the board opens";

    // A six for certain (tokens at home, five rolls without one), so that a token can leave home.
    view->MutableEngine().MutableState().seats[0].dice.notSixCount = 5;
    DiceItem* dice = Panel(0)->Dice;
    dice->DiceBtn->Press();
    Advance(0.45);
    EXPECT_TRUE(dice->DiceAni->GetGameObject()->ActiveSelf()) << "the die spins";
    Advance(0.1);
    EXPECT_FALSE(dice->DiceAni->GetGameObject()->ActiveSelf()) << "the face shows after 0.5 s";
    Advance(0.35);
    EXPECT_TRUE(state.seats[0].isSpinning) << "the face is not reported before 1 s";
    Advance(0.1);
    ASSERT_FALSE(state.seats[0].isSpinning) << "the face is reported 1 s after the roll";
    ASSERT_EQ(state.seats[0].diceNum, 6);

    ChessItem* leaving = nullptr;
    for (ChessItem* chess : Home(0)->AllChessItemList)
        if (chess && !chess->isOutHome && chess->isWaitMoveState) leaving = chess;
    ASSERT_NE(leaving, nullptr) << "a six offers the tokens at home";
    leaving->ItemBtn->Press();
    Advance(0.25);
    EXPECT_TRUE(leaving->IsMoving());
    Advance(0.1);
    EXPECT_FALSE(leaving->IsMoving()) << "leaving home takes 0.3 s";
    EXPECT_EQ(leaving->GetCurGrid(), view->GetGrid(BoardModel::StartCell(0)));

    // The six gives another turn; both tokens out share the start cell, so the roll moves the first.
    ASSERT_TRUE(driver.RunUntil([&] { return dice->isReady; }, 3));
    dice->DiceBtn->Press();
    ChessItem* mover = nullptr;
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            for (ChessItem* chess : Home(0)->AllChessItemList)
                if (chess && chess->IsMoving()) mover = chess;
            return mover != nullptr;
        },
        2));
    const double setOff = driver.GameTime();
    const int steps = state.seats[0].diceNum;
    ASSERT_GE(steps, 1);
    ASSERT_LT(steps, 6) << "no six right after a six";
    ASSERT_TRUE(driver.RunUntil([&] { return !mover->IsMoving(); }, 2));
    // Each hop may end up to a frame late, as its completion starts the next one.
    EXPECT_NEAR(driver.GameTime() - setOff, steps * 0.18, (steps + 1) / 240.0) << steps << " hops of 0.18 s";
    EXPECT_EQ(mover->curStep, steps);
}

}  // namespace
