#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/ChessItem.h"
#include "match/DiceItem.h"
#include "match/GameRewardPoolItem.h"
#include "match/GridItem.h"
#include "match/HomeItem.h"
#include "match/PlayerInfoItem.h"
#include "match/UIGameView.h"
#include "match/rules/BoardModel.h"
#include "match/rules/MatchTimings.h"
#include "shell/MyButton.h"
#include "shell/UIManager.h"
#include "tests/matchui/BoardFixture.h"

namespace {

// Tolerance for comparing world positions, which pass through the rotated and scaled parents of
// the board.
constexpr float kNear = 0.5f;

engine::Vector3 WorldOf(const engine::Component* c) {
    return c->GetTransform()->GetPosition();
}

void ExpectAt(const ChessItem* chess, const GridItem* cell, const char* what) {
    // World positions are compared because a token and a cell can hang under different parents,
    // which makes their local coordinates incomparable.
    const engine::Vector3 a = WorldOf(chess), b = WorldOf(cell);
    EXPECT_NEAR(a.x, b.x, kNear) << what;
    EXPECT_NEAR(a.y, b.y, kNear) << what;
}

TEST_F(BoardTest, OpeningSetsUpSeatsTurnsTheBoardAndStartsSeatZeroAfterThePoolEntrance) {
    // The arguments are the player count, computer mode, classic rules and the player's colour.
    OpenBoard(GameData(4, true, true, 3));
    EXPECT_FLOAT_EQ(view->BG->GetLocalRotation(), 270.0f) << "colour 3 turns the board by 270 degrees";
    // Colours run on from the player's own and wrap at four: (3 + seat) % 4 gives 3, 0, 1, 2.
    const int colors[4] = {3, 0, 1, 2};
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(Home(seat)->homeData.color, colors[seat]) << "seat " << seat;
        EXPECT_EQ(Home(seat)->homeData.isComputer, seat != 0);
    }
    EXPECT_EQ(Sounds("start"), 1);

    GameRewardPoolItem* pool = view->rewardPoolItem;
    // Stops 0.1 s short of the entrance's end; the next Advance goes 0.05 s past it. An index of
    // -1 means that no seat has the turn yet.
    Advance(MatchTimings::kPoolEntranceSeconds - 0.1);
    EXPECT_EQ(view->Engine().State().curHomeIndex, -1) << "no turn during the pool's entrance";
    EXPECT_FALSE(Panel(0)->Dice->isReady);
    Advance(0.15);
    EXPECT_EQ(view->Engine().State().curHomeIndex, 0) << "the entrance's end starts seat 0's turn";
    EXPECT_TRUE(Panel(0)->Dice->isReady);
    ASSERT_NE(Panel(0)->Dice->TipsHand, nullptr);
    EXPECT_TRUE(Panel(0)->Dice->TipsHand->ActiveSelf());
    EXPECT_NEAR(pool->GetTransform()->GetLocalPosition().y, MatchTimings::kPoolRestY, 0.01);
    EXPECT_NEAR(pool->GetTransform()->GetLocalScale().x, 1.0f, 0.001);
    EXPECT_EQ(pool->GoldNumText->GetText(), "10,000,000");

    // The tokens set out at the start stand on their start cells; every group got a reward token.
    for (int seat = 0; seat < 4; ++seat) {
        ChessItem* first = Chess(seat, 0);
        ASSERT_NE(first->gridItem, nullptr) << "seat " << seat;
        EXPECT_EQ(first->gridItem, view->GetGrid(BoardModel::StartCell(seat)));
    }
    int tokens = 0;
    // A negative TokenType means a cell without a reward token; each comparison adds 0 or 1.
    for (auto& [key, cell] : view->RoundGridItemDic) tokens += cell->TokenType >= 0;
    EXPECT_EQ(tokens, BoardModel::kRewardGroupCount);
}

TEST_F(BoardTest, AMoveHopsCellByCellWithAWalkPerStepAndEndsWithMoveFinished) {
    OpenBoard(GameData(2, true, true, 0));
    WaitForFirstTurn();
    ChessItem* chess = Chess(0, 0);
    ASSERT_TRUE(chess->isOutHome);
    ASSERT_TRUE(driver.Tap("PlayerInfo0/DiceBtn")) << driver.LastError();
    // Halfway through the spin, so the spinning frames are still visible.
    Advance(MatchTimings::kDieSpinSeconds / 2);
    EXPECT_EQ(Sounds("roll"), 1);
    ASSERT_TRUE(Panel(0)->Dice->DiceAni->GetGameObject()->ActiveSelf()) << "the spinning frames show";

    // The first roll of a match is never a six, so the one token out moves by itself once shown.
    ASSERT_TRUE(driver.RunUntil([&] { return chess->IsMoving(); }, 2));
    const int steps = view->Engine().State().seats[0].diceNum;
    ASSERT_GE(steps, 1);
    ASSERT_LE(steps, 5);
    EXPECT_EQ(chess->gridItem, nullptr) << "a moving token stands on no cell";
    // Taken once the token is moving but before its first landing, so each landing adds exactly
    // one to this base.
    const int walksBefore = Sounds("walk");
    for (int step = 1; step <= steps; ++step) {
        GridItem* cell = view->GetGrid(BoardModel::StepCell(0, step));
        ASSERT_TRUE(driver.RunUntil([&] { return Sounds("walk") == walksBefore + step; }, 1))
            << "step " << step;
        ExpectAt(chess, cell, "after each hop the token is on the next cell");
        // The next hop starts in the same frame as the last one lands.
        EXPECT_EQ(chess->curStep, std::min(step + 1, steps));
    }
    // One more frame lets the finished move put the token on its cell and report to the engine.
    driver.Frame();
    GridItem* last = view->GetGrid(BoardModel::StepCell(0, steps));
    EXPECT_EQ(chess->gridItem, last);
    ASSERT_EQ(last->GetCacheChessList().size(), 1u);
    EXPECT_EQ(view->Engine().State().seats[0].tokens[0].cell, BoardModel::StepCell(0, steps))
        << "the arrival was reported";
    EXPECT_NE(view->Engine().State().wait, MatchWait::MoveFinished);
    EXPECT_EQ(Sounds("walk"), walksBefore + steps)
        << "cells passed over are not joined and make no extra sound";
}

TEST_F(BoardTest, ThreeTokensShareACellSideBySideAndCloseUpWhenOneLeaves) {
    OpenBoard(GameData(4, true, true, 0));
    WaitForFirstTurn();
    GridItem* cell = view->GetGrid(BoardModel::OuterCell(20));
    ChessItem* a = Chess(1, 1);
    ChessItem* b = Chess(2, 1);
    ChessItem* c = Chess(3, 1);
    // The tokens are put on the cell by hand, so only the layout is tested here and the engine
    // knows nothing of the move.
    for (ChessItem* t : {a, b, c}) cell->AddCacheChessList(t);
    const float s = cell->size;
    ASSERT_GT(s, 0);
    // Tokens shrink to 1/n and stand s/(n + 1) apart around the centre. With s = 60 three stand at
    // -15, 0 and 15; once one leaves, the other two stand at -10 and 10.
    const float expected3[3] = {-s / 4, 0, s / 4};
    ChessItem* three[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(three[i]->GetTransform()->GetLocalPosition().x, expected3[i], 0.01) << i;
        EXPECT_NEAR(three[i]->GetTransform()->GetLocalScale().x, 1.0f / 3, 1e-5) << i;
        EXPECT_NEAR(three[i]->curScale, 1.0f / 3, 1e-5);
        EXPECT_EQ(three[i]->gridItem, cell);
    }
    cell->RemoveCacheChessList(b);
    EXPECT_NEAR(a->GetTransform()->GetLocalPosition().x, -s / 6, 0.01);
    EXPECT_NEAR(c->GetTransform()->GetLocalPosition().x, s / 6, 0.01);
    EXPECT_NEAR(a->GetTransform()->GetLocalScale().x, 0.5f, 1e-5);
    EXPECT_EQ(b->GetTransform()->GetParent(), cell->GetTransform()->GetParent())
        << "a token leaving a cell stays where it is, above the cells";
}

TEST_F(BoardTest, ACapturedTokenRunsBackOverTheTrackAndFliesHome) {
    OpenBoard(GameData(4, true, true, 0));
    WaitForFirstTurn();
    // Steps of 5 ms divide each 0.02 s step of the run home into four frames, so the times checked
    // below are not blurred by long frames.
    driver.Clock().SetStep(1.0 / 200);
    ChessItem* victim = Chess(2, 1);
    HomeItem* home = Home(2);
    victim->isOutHome = true;
    // The step count and the cell must agree: the run home counts curStep down, while the cell
    // index is the seat's own offset plus the same 20.
    victim->curStep = 20;
    GridItem* cell = view->GetGrid(BoardModel::OuterCell(home->defaultStep + 20));
    cell->AddCacheChessList(victim);
    const int walks = Sounds("walk");
    victim->MoveBackHome();
    EXPECT_EQ(victim->gridItem, nullptr);
    EXPECT_TRUE(cell->GetCacheChessList().empty());
    // 20 steps of 0.02 s back to the start cell, then 0.3 s to the slot.
    Advance(0.3);
    // After 0.3 s about 15 of the 20 steps are done, so the token is still on the track and not
    // yet under its home.
    EXPECT_GT(victim->curStep, 0) << "still running back";
    EXPECT_NE(victim->GetTransform()->GetParent(), home->GetTransform());
    // That makes 0.82 s in all, past the 0.4 s run and the 0.3 s flight.
    Advance(0.52);
    EXPECT_EQ(victim->curStep, 0);
    EXPECT_FALSE(victim->isOutHome);
    EXPECT_EQ(victim->GetTransform()->GetParent(), home->GetTransform());
    const engine::Vector3 at = WorldOf(victim), slot = home->Slot(1)->GetPosition();
    EXPECT_NEAR(at.x, slot.x, kNear);
    EXPECT_NEAR(at.y, slot.y, kNear);
    EXPECT_EQ(Sounds("walk"), walks) << "the run home is silent";
}

TEST_F(BoardTest, TheTurnTimerTicksFromSixtyPercentAndARunOutTimerUsesAPointAndRolls) {
    OpenBoard(GameData(2, true, true, 0));
    WaitForFirstTurn();
    driver.Clock().SetStep(1.0 / 100);
    PlayerInfoItem* panel = Panel(0);
    ASSERT_TRUE(panel->isRounding);
    EXPECT_TRUE(panel->TimerMask->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Panel(2)->TimerMask->GetGameObject()->ActiveSelf()) << "computer seats have no timer";
    // Expected "time" ticks at 4.8, 5.6, 6.4, 7.2 and 8 s of the turn.
    const struct {
        double at;
        int ticks;
    } table[] = {{4.7, 0}, {4.9, 1}, {5.5, 1}, {5.7, 2}, {6.5, 3}, {7.1, 3}, {7.3, 4}, {7.9, 4}};
    double elapsed = 0;
    // The rows lie just before and just after the ticks. Ticks start at 60 percent of the 8 s
    // turn, which is 4.8 s, and follow every 0.8 s.
    for (const auto& row : table) {
        // Waits on the panel's own timer rather than adding up waits, so the error of one row does
        // not carry over to the next.
        driver.RunUntil([&] { return panel->timer >= row.at; }, 10);
        elapsed = panel->timer;
        EXPECT_EQ(Sounds("time"), row.ticks) << "at " << elapsed << " s";
        if (row.at < 4) continue;
    }
    // The ring shows the share of time left: at 7.9 s that is 1 - 7.9 / 8 = 0.0125, with 0.02
    // allowed on top.
    EXPECT_LT(panel->TimerMask->fillAmount, 0.02f + (1 - 7.9f / 8));
    EXPECT_GT(panel->TimerMask->color.r, 0.9f) << "the ring has turned red";
    EXPECT_EQ(Sounds("roll"), 0);
    ASSERT_TRUE(driver.RunUntil([&] { return Sounds("roll") == 1; }, 0.3))
        << "the run-out timer rolls the die";
    // The fifth tick falls at 8 s, when the turn runs out and the die is rolled.
    EXPECT_EQ(Sounds("time"), 5);
    EXPECT_EQ(view->Engine().State().seats[0].OutTimeCount, 1);
    EXPECT_FALSE(panel->isRounding);
    Advance(0.6);
    EXPECT_EQ(panel->OutTimeCount, 1);
    // One time-out uses one point: the first turns red and the second stays green.
    EXPECT_EQ(panel->TimeoutPoint[0]->color, PlayerInfoItem::kRed);
    EXPECT_EQ(panel->TimeoutPoint[1]->color, PlayerInfoItem::kGreen);
    EXPECT_NEAR(panel->TimeoutPoint[0]->GetTransform()->GetLocalScale().x, 1.0f, 1e-4);
}

TEST_F(BoardTest, TheRewardPoolGrowsEveryThreeSecondsAndPaysTheShownSeat) {
    OpenBoard(GameData(2, true, true, 0));
    WaitForFirstTurn();
    GameRewardPoolItem* pool = view->rewardPoolItem;
    // Waits for one growth and also for the number to finish counting up; before that the text
    // would lag behind the engine's value.
    Advance(MatchTimings::kPoolGrowthIntervalSeconds + MatchTimings::kPoolGrowthCountSeconds + 0.1);
    const int grown = view->Engine().State().pool.goldNum;
    EXPECT_GE(grown, RewardPool::kStartGold + RewardPool::kGrowthMin);
    EXPECT_LT(grown, RewardPool::kStartGold + RewardPool::kGrowthMaxExclusive);
    EXPECT_EQ(pool->goldNum, grown);
    // Formats the expected number with the same Text class, so the test does not depend on how
    // digits are grouped.
    engine::ui::Text probe;
    probe.SetNumber(grown, "N0");
    EXPECT_EQ(pool->GoldNumText->GetText(), probe.GetText());

    PlayerInfoItem* other = Panel(2);
    const int before = other->coin;
    pool->GetReward(other, 1234);
    EXPECT_EQ(other->coin, before + 1234) << "another seat's coins only change its panel";
}

TEST_F(BoardTest, OnlineSeatsShowTheirPlayersRunTimersAndKeepHomeColumnsClosed) {
    GameData data(3, false, false, 2);
    // The list holds opponents only, so its first entry belongs to seat 1 and its second to seat
    // 2.
    data.UserInfoDataList = {UserInfoData(4, "Rosa"), UserInfoData(7, "Tom")};
    OpenBoard(data);
    EXPECT_EQ(Panel(1)->UserNameText->GetText(), "Rosa");
    EXPECT_EQ(Panel(2)->UserNameText->GetText(), "Tom");
    EXPECT_TRUE(Panel(1)->TimeoutPointParent->ActiveSelf()) << "online seats can time out";
    // A fresh player has no coins or cups: the made-up numbers come from their fixed ranges.
    EXPECT_GE(Panel(1)->coin, 1000);
    EXPECT_LT(Panel(1)->coin, 20000);
    EXPECT_GE(Panel(2)->cup, 10);
    EXPECT_LT(Panel(2)->cup, 50);
    const int cups = Panel(2)->cup;
    Panel(2)->AddCup({0, 0});
    // The cups added are drawn from 1 to 9, so only the range can be checked.
    EXPECT_GE(Panel(2)->cup - cups, 1);
    EXPECT_LE(Panel(2)->cup - cups, 9);
    EXPECT_FALSE(Home(3)->playerInfoItem->GetGameObject()->ActiveSelf()) << "the unused seat shows no panel";
    for (int seat = 0; seat < 3; ++seat) {
        GridItem* stop = view->GetGrid(BoardModel::StopCell(seat));
        ASSERT_NE(stop->stopImage, nullptr);
        EXPECT_TRUE(stop->stopImage->GetGameObject()->ActiveSelf()) << "online quick closes seat " << seat;
    }
    WaitForFirstTurn();
    for (int seat = 0; seat < 3; ++seat)
        EXPECT_EQ(Chess(seat, 2)->gridItem, view->GetGrid(BoardModel::StartCell(seat)))
            << "quick rules set out the third token too";
    // Seat 0 rolls by the time-out; the online seats' turns then run their own timers.
    ASSERT_TRUE(driver.RunUntil([&] { return Panel(1)->isRounding; }, 20));
    EXPECT_TRUE(Panel(1)->TimerMask->GetGameObject()->ActiveSelf());
}

TEST_F(BoardTest, TheCollectionCelebrationPulsesTwiceThenShowsTheBoardEffectAndCallsBack) {
    OpenBoard(GameData(2, true, true, 0));
    WaitForFirstTurn();
    PlayerInfoItem* panel = Panel(0);
    ASSERT_NE(panel->CollectSuccessImg, nullptr);
    const engine::Transform* img = panel->CollectSuccessImg->GetTransform();
    int callbacks = 0;
    panel->ShowTarvelEffect([&] { ++callbacks; });
    // Peaks at 0.25 s and 0.75 s, back to its size at 0.5 s.
    const struct {
        double at;
        float scale;
    } samples[] = {{0.25, 1.3f}, {0.5, 1.0f}, {0.75, 1.3f}};
    double now = 0;
    for (const auto& sample : samples) {
        Advance(sample.at - now);
        now = sample.at;
        EXPECT_NEAR(img->GetLocalScale().x, sample.scale, 0.06f) << "at " << sample.at << " s";
        if (sample.at == 0.75) {
            EXPECT_TRUE(driver.Screenshot("collection_celebration.png"));
        }
    }
    Advance(MatchTimings::kCelebrationSeconds - now + 0.05);
    EXPECT_FALSE(panel->CollectSuccessImg->GetGameObject()->ActiveSelf());
    EXPECT_EQ(callbacks, 1);
}

TEST_F(BoardTest, ClosingTheBoardMidMoveStopsTheTokenAndOpensNoResult) {
    OpenBoard(GameData(2, true, true, 0));
    WaitForFirstTurn();
    ChessItem* chess = Chess(0, 0);
    ASSERT_TRUE(driver.Tap("PlayerInfo0/DiceBtn")) << driver.LastError();
    ASSERT_TRUE(driver.RunUntil([&] { return chess->IsMoving(); }, 2));
    Framework::UIManager::Instance().CloseUIForm(UIGameView::kScreenName);
    // The match ends some time after the close request, so wait for it; a hop landing before then
    // is legitimate.
    ASSERT_TRUE(driver.RunUntil([&] { return !view->isGaming; }, 2)) << "closing ends the match";
    // Counted only once the match has ended, so any later walk sound would come from a move that
    // was not stopped.
    const int walks = Sounds("walk");
    Advance(2);
    EXPECT_EQ(Sounds("walk"), walks) << "no further hop";
    EXPECT_FALSE(view->Engine().State().isGaming);
    EXPECT_FALSE(Framework::UIManager::Instance().IsShown(UIGameView::kResultScreen));
    EXPECT_NE(FrontPopup(), UIGameView::kResultScreen);
}

}  // namespace
