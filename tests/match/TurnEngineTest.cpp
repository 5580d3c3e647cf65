#include <set>

#include "MatchFixture.h"
#include "match/rules/ISmallRewardSource.h"
#include "match/rules/MoveChooser.h"
#include "match/rules/TurnEngine.h"

namespace {

using T = MatchActionType;

// Adds two ways to reach a seat that is ready to roll. Both assert inside a void helper because
// gtest's fatal assertions return from the enclosing function without a value.
class TurnEngineTest : public MatchFixture {
protected:
    /// Seat 0's turn from its start, through a due treasure box if there is one.
    void BeginPlayerTurn() {
        StartTurnOf(0);
        if (S().wait == MatchWait::BoxClosed) engine.BoxClosed();
        ASSERT_TRUE(Seat(0).isRounding);
    }

    /// Starts an online seat's turn, redrawing until it neither leaves nor lapses.
    void BeginScheduledTurn(int seat) {
        // The random generator is not part of MatchState, so restoring the state repeats the same
        // situation with new draws. Without the restore, a seat that had left would stay gone in
        // the next attempt.
        const MatchState saved = S();
        for (int i = 0; i < 100 && Seat(seat).job != SeatJob::Roll; ++i) {
            S() = saved;
            StartTurnOf(seat);
        }
        ASSERT_EQ(Seat(seat).job, SeatJob::Roll);
    }
};

TEST_F(TurnEngineTest, SeatsColoursAndStartTokens) {
    engine.Open(Setup(2, true, true, 1));
    EXPECT_EQ(S().UsedHomeItems, S().setup.Seats());
    ASSERT_EQ(S().UsedHomeItems.Count(), 2);
    // Seats 0 and 2 play, so list index 1 holds seat 2 and seat 1 stays out of play.
    EXPECT_EQ(S().UsedHomeItems[1], 2) << "two players sit opposite";
    EXPECT_EQ(Seat(2).color, 3);
    EXPECT_FALSE(Seat(1).inPlay);

    engine.Open(Setup(4, true, true, 3));
    // Colours follow the seats cyclically from seat 0's choice: (3 + seat) mod 4 gives 3, 0, 1, 2.
    // In the two-player match above, seat 2 gets 1 + 2 = 3.
    const int colors[] = {3, 0, 1, 2};
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(Seat(seat).color, colors[seat]);
    EXPECT_EQ(S().setup.BoardRotationDegrees(), 270);

    const TurnEngine::Actions classic = engine.Open(Setup(3, true, true));
    EXPECT_EQ(Count(classic, T::MoveToken), 3);
    for (int seat = 0; seat < 3; ++seat) {
        EXPECT_EQ(Seat(seat).tokens[0].cell, BoardModel::StartCell(seat));
        EXPECT_EQ(Seat(seat).InHomeChessList.Count(), 3);
    }

    const TurnEngine::Actions quick = engine.Open(Setup(4, false, false));
    // Two tokens leave home for each of the four seats. From the home list 0, 1, 2, 3 token 0 goes
    // first; index 1 of the remaining 1, 2, 3 is token 2, which leaves 1 and 3 at home.
    EXPECT_EQ(Count(quick, T::MoveToken), 8);
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_TRUE(Seat(seat).tokens[0].isOutHome);
        EXPECT_TRUE(Seat(seat).tokens[2].isOutHome) << "the token second at home after the first left";
        EXPECT_EQ(Seat(seat).InHomeChessList[0], 1);
        EXPECT_EQ(Seat(seat).InHomeChessList[1], 3);
        EXPECT_TRUE(Seat(seat).isStop) << "online quick closes the home columns";
    }
    engine.Open(Setup(4, true, false));
    for (int seat = 0; seat < 4; ++seat) EXPECT_FALSE(Seat(seat).isStop) << "computer rush never closes them";
    engine.Open(Setup(4, false, true));
    for (int seat = 0; seat < 4; ++seat) EXPECT_FALSE(Seat(seat).isStop);
}

// The two limits behave differently: seven players become the maximum of 4, while colour 9 falls
// back to 0, neither to the highest colour 3 nor to the remainder 1. Negative time-out points
// become 0.
TEST_F(TurnEngineTest, BadSetupIsBroughtIntoRange) {
    MatchSetup bad = Setup(7, true, true, 9);
    bad.timeoutPoints = -2;
    engine.Open(bad);
    EXPECT_EQ(S().setup.playerCount, 4);
    EXPECT_EQ(S().setup.color, 0);
    EXPECT_EQ(S().setup.timeoutPoints, 0);
}

TEST_F(TurnEngineTest, SeatZeroBeginsAfterTheEntrance) {
    engine.Open(Setup(4, true, true));
    EXPECT_TRUE(engine.DieTapped(0).empty()) << "no turn before the entrance ends";
    const auto actions = Keep(engine.EntranceFinished());
    ASSERT_NE(Find(actions, T::TurnPassed), nullptr);
    EXPECT_EQ(Get(actions, T::TurnPassed).seat, 0);
    ASSERT_NE(Find(actions, T::TurnStarted), nullptr);
    EXPECT_TRUE(Get(actions, T::TurnStarted).flag) << "the player's turn timer runs";
    EXPECT_TRUE(Seat(0).isReady);
    EXPECT_TRUE(engine.EntranceFinished().empty());
}

TEST_F(TurnEngineTest, SixWithNoMovableTokenStillGivesAnotherTurn) {
    OpenEmpty(Setup(4, true, true));
    // Steps 51 to 54 plus 6 give 57 to 60, all beyond the end at 56, so no token can use the roll.
    // The six still counts, and the turn starts again without a TurnPassed.
    for (int t = 0; t < 4; ++t) Place(0, t, 51 + t);
    BeginPlayerTurn();
    const auto actions = Keep(RollFace(0, 6));
    EXPECT_EQ(Count(actions, T::MoveToken), 0);
    EXPECT_EQ(Count(actions, T::TurnPassed), 0);
    EXPECT_EQ(Count(actions, T::TurnStarted), 1);
    EXPECT_EQ(S().CurrentSeat(), 0);
}

TEST_F(TurnEngineTest, CaptureGivesAnotherTurnWhateverTheDie) {
    OpenEmpty(Setup(4, true, true));
    // A roll of 3 takes key 22 to key 25, where seat 0's token stands. Since 3 is not a six, the
    // further turn can come from the capture alone.
    Place(1, 0, 9);   // key 22
    Place(0, 1, 25);  // key 25
    StartTurnOf(1);
    const auto move = Keep(RollFace(1, 3));
    ASSERT_NE(Find(move, T::MoveToken), nullptr);
    const auto landed = Keep(engine.MoveFinished(1, 0));
    const MatchAction* capture = Find(landed, T::Capture);
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->seat, 1);
    EXPECT_EQ(capture->otherSeat, 0);
    EXPECT_EQ(capture->token, 1);
    EXPECT_EQ(capture->fromStep, 25);
    EXPECT_EQ(Count(landed, T::TurnStarted), 1);
    EXPECT_EQ(Count(landed, T::HideDie), 0) << "the die stays shown";
    // A captured token has to be back in the home list, marked as not out and without a cell; the
    // three records must agree.
    EXPECT_TRUE(Seat(0).InHomeChessList.Contains(1));
    EXPECT_FALSE(Seat(0).tokens[1].isOutHome);
    EXPECT_EQ(Seat(0).tokens[1].cell, kNoCell);
}

TEST_F(TurnEngineTest, SixThatCapturesGivesOneFurtherTurn) {
    OpenEmpty(Setup(4, true, true));
    Place(1, 0, 9);  // key 22, +6 -> key 28
    // The other three tokens are finished, so token 0 is the one token that can take the 6 and no
    // choice comes up.
    for (int t = 1; t < 4; ++t) Place(1, t, 56);
    Place(0, 0, 28);
    StartTurnOf(1);
    RollFace(1, 6);
    const auto landed = Keep(engine.MoveFinished(1, 0));
    EXPECT_EQ(Count(landed, T::Capture), 1);
    // The six and the capture each earn a turn, but they do not add up. The roll of 1 that follows
    // earns nothing, and the turn goes to seat 2 at once.
    EXPECT_EQ(Count(landed, T::TurnStarted), 1);
    RollFace(1, 1);
    const auto next = Keep(engine.MoveFinished(1, 0));
    ASSERT_NE(Find(next, T::TurnPassed), nullptr);
    EXPECT_EQ(Get(next, T::TurnPassed).seat, 2);
}

TEST_F(TurnEngineTest, OnlyTheFinalCellCapturesAndOnlyOnArrival) {
    OpenEmpty(Setup(4, true, true));
    Place(1, 0, 9);   // key 22, moving 4 to key 26, seat 2's start cell
    Place(0, 0, 23);  // key 23, passed over
    Place(0, 1, 26);  // key 26, on the safe landing cell
    StartTurnOf(1);
    // The move is announced here, but captures wait for MoveFinished, so the board keeps both of
    // seat 0's tokens while the token is still travelling.
    const auto move = Keep(RollFace(1, 4));
    EXPECT_EQ(Count(move, T::Capture), 0) << "nothing is captured before the move arrives";
    EXPECT_TRUE(Seat(0).tokens[0].isOutHome);
    const auto landed = Keep(engine.MoveFinished(1, 0));
    EXPECT_EQ(Count(landed, T::Capture), 0) << "the passed token and the token on the safe cell stay";
    EXPECT_TRUE(Seat(0).tokens[0].isOutHome);
    EXPECT_TRUE(Seat(0).tokens[1].isOutHome);
    // Neither a six nor a capture happened, so the turn moves on.
    EXPECT_EQ(Count(landed, T::TurnPassed), 1);
}

TEST_F(TurnEngineTest, EverySecondPlayerRollBringsABoxAtTheNextTurn) {
    OpenEmpty(Setup(2, true, true));
    Place(0, 0, 5);
    BeginPlayerTurn();
    engine.DieTapped(0);
    EXPECT_TRUE(engine.DieTapped(0).empty()) << "a second tap in the same turn does nothing";
    Seat(0).num = 0;
    engine.DieShown(0);
    engine.MoveFinished(0, 0);
    const auto second = Keep(StartTurnOf(0));
    ASSERT_NE(Find(second, T::BoxRing), nullptr);
    EXPECT_FLOAT_EQ(Get(second, T::BoxRing).value, 0.5f);
    const auto rolled = Keep(engine.DieTapped(0));
    EXPECT_EQ(Count(rolled, T::BoxDue), 1);
    EXPECT_TRUE(Seat(0).isShowBox);
    Seat(0).num = 0;
    engine.DieShown(0);
    engine.MoveFinished(0, 0);
    const auto third = Keep(StartTurnOf(0));
    EXPECT_EQ(Types(third), (std::vector<MatchActionType>{T::TurnPassed, T::OpenTreasureBox}));
    EXPECT_FALSE(Seat(0).isShowBox);
    EXPECT_TRUE(engine.DieTapped(0).empty()) << "the die waits for the box";
    const auto closed = Keep(engine.BoxClosed());
    EXPECT_EQ(Count(closed, T::TurnStarted), 1);
}

TEST_F(TurnEngineTest, LeavingTheMatchEndsItWithoutAResult) {
    engine.Open(Setup(4, true, true));
    engine.EntranceFinished();
    EXPECT_TRUE(engine.Close().empty());
    EXPECT_FALSE(S().isGaming);
    EXPECT_FALSE(S().isOver);
    EXPECT_TRUE(engine.DieTapped(0).empty());
    S().pool.Pay();
    engine.Open(Setup(4, true, true));
    EXPECT_EQ(S().pool.goldNum, RewardPool::kStartGold) << "a new match refills the pool";
}

TEST_F(TurnEngineTest, ClassicFinishKeepsTheTurnUntilTheLastToken) {
    OpenEmpty(Setup(4, true, true));
    Place(1, 0, 56);
    Place(1, 1, 56);
    Place(1, 2, 53);
    Place(1, 3, 54);
    StartTurnOf(1);
    RollFace(1, 3);
    const auto third = Keep(engine.MoveFinished(1, 2));
    EXPECT_EQ(Count(third, T::TokenFinished), 1);
    EXPECT_EQ(Count(third, T::TurnStarted), 1) << "a finished token gives another turn";
    EXPECT_TRUE(S().isGaming);
    RollFace(1, 2);
    const auto fourth = Keep(engine.MoveFinished(1, 3));
    ASSERT_NE(Find(fourth, T::GameOver), nullptr);
    EXPECT_FALSE(S().isGaming);
    EXPECT_EQ(S().result.ColorRankNameList[0], 1);
    EXPECT_FALSE(S().result.isWin);
    EXPECT_GT(S().result.rank, 1);
    EXPECT_TRUE(engine.DieTapped(0).empty()) << "nothing happens after the match";
}

TEST_F(TurnEngineTest, PlayerFinishOpensTheWheelBeforeTheNextTurn) {
    OpenEmpty(Setup(2, true, true));
    Place(0, 0, 53);
    BeginPlayerTurn();
    RollFace(0, 3);
    const auto finished = Keep(engine.MoveFinished(0, 0));
    ASSERT_NE(Find(finished, T::OpenWheel), nullptr);
    // The flag is true when a finished token opened the wheel; a reward token opens it with false.
    // The turn waits for WheelClosed, and seat 0 keeps it because finishing a token earns another
    // turn.
    EXPECT_TRUE(Get(finished, T::OpenWheel).flag);
    EXPECT_EQ(Count(finished, T::TurnStarted), 0);
    const auto after = Keep(engine.WheelClosed());
    EXPECT_EQ(Count(after, T::TurnStarted), 1);
    EXPECT_EQ(S().CurrentSeat(), 0);
}

TEST_F(TurnEngineTest, QuickRulesEndWithTheFirstTokenHome) {
    OpenEmpty(Setup(4, true, false));
    // Four tokens at step 50 put seat 0 ahead of seats 1 and 3, which have none on the board, so
    // it takes second place behind seat 2.
    for (int t = 0; t < 4; ++t) Place(0, t, 50);
    Place(2, 0, 53);
    StartTurnOf(2);
    RollFace(2, 3);
    const auto actions = Keep(engine.MoveFinished(2, 0));
    ASSERT_NE(Find(actions, T::GameOver), nullptr);
    EXPECT_EQ(S().result.ColorRankNameList[0], 2);
    EXPECT_EQ(S().result.rank, 2) << "seat 0 is next by progress";
    // The winner shows full progress although its other three tokens are not home.
    EXPECT_FLOAT_EQ(Seat(2).AllProgress, 100.0f);
}

TEST_F(TurnEngineTest, ClosedHomeColumnWrapsUntilTheFirstCapture) {
    OpenEmpty(Setup(2, false, false));
    ASSERT_TRUE(Seat(0).isStop);
    // With the column closed, the 52 outer cells form a loop for this token: from step 50 it hops
    // to 51, 0 and 1, as (50 + 3) mod 52 = 1.
    Place(0, 0, 50);
    BeginPlayerTurn();
    const auto move = Keep(RollFace(0, 3));
    const MatchAction* m = Find(move, T::MoveToken);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->cell, BoardModel::OuterCell(1));
    EXPECT_TRUE(m->closedColumn);
    CellId hops[6];
    ASSERT_EQ(BoardModel::HopPath(0, m->fromStep, m->steps, m->closedColumn, hops), 3);
    EXPECT_EQ(hops[2], m->cell) << "the hops the screen shows end where the rules put the token";
    // The stored step must wrap with the cell; if it stayed at 53, the next move would count on
    // from inside the home column.
    EXPECT_EQ(Seat(0).tokens[0].curStep, 1);
    engine.MoveFinished(0, 0);

    // Seat 2's step 29 is (29 + 26) mod 52 = 3, and seat 0 now stands at step 1, so a roll of 2
    // captures it. This first capture opens the column.
    Place(2, 0, 29);  // key 3
    BeginPlayerTurn();
    RollFace(0, 2);
    const auto landed = Keep(engine.MoveFinished(0, 0));
    EXPECT_EQ(Count(landed, T::Capture), 1);
    ASSERT_NE(Find(landed, T::HomeColumnOpened), nullptr);
    EXPECT_EQ(Get(landed, T::HomeColumnOpened).cell, BoardModel::StopCell(0));
    EXPECT_FALSE(Seat(0).isStop);
}

TEST_F(TurnEngineTest, PlayerTimeOutsRollForItUntilThePointsRunOut) {
    OpenEmpty(Setup(2, true, true));
    Place(0, 0, 5);
    for (int i = 0; i < 3; ++i) {
        // Starting seat 0's turn afresh drops the roll left over from the previous pass, so each
        // pass spends one time-out point. The amounts run 0, 1, 2, and the fourth time-out loses
        // the match.
        BeginPlayerTurn();
        const auto actions = Keep(engine.TimerRanOut(0));
        ASSERT_NE(Find(actions, T::TimeOutUsed), nullptr) << i;
        EXPECT_EQ(Get(actions, T::TimeOutUsed).amount, i);
        EXPECT_EQ(Count(actions, T::RollDie), 1) << "the machine rolls for the player";
        EXPECT_TRUE(engine.TimerRanOut(0).empty()) << "the timer has stopped";
    }
    BeginPlayerTurn();
    const auto last = Keep(engine.TimerRanOut(0));
    ASSERT_NE(Find(last, T::GameOver), nullptr);
    EXPECT_TRUE(S().result.isTimeOutLoss);
    EXPECT_FALSE(S().result.isWin);
    EXPECT_EQ(S().result.rank, 2);
    EXPECT_EQ(S().result.ColorRankNameList[1], 0) << "seat 0 ranks last";
}

TEST_F(TurnEngineTest, TimeOutDuringTheSpinLetsTheMachineChoose) {
    OpenEmpty(Setup(2, true, true));
    Place(0, 0, 5);   // +3 -> key 8, a star
    Place(0, 1, 10);  // +3 -> key 13
    BeginPlayerTurn();
    engine.DieTapped(0);
    const auto timeout = Keep(engine.TimerRanOut(0));
    EXPECT_EQ(Count(timeout, T::TimeOutUsed), 1);
    EXPECT_EQ(Count(timeout, T::RollDie), 0) << "the die is already rolling";
    Seat(0).num = 2;
    const auto shown = Keep(engine.DieShown(0));
    EXPECT_EQ(Count(shown, T::OfferTokens), 0);
    ASSERT_NE(Find(shown, T::MoveToken), nullptr);
    EXPECT_EQ(Get(shown, T::MoveToken).token, 0);
    EXPECT_TRUE(engine.DieShown(0).empty()) << "a second report is stale";
}

TEST_F(TurnEngineTest, TimeOutWhileTokensAreOfferedMovesTheMachinesChoice) {
    OpenEmpty(Setup(2, true, true));
    Place(0, 0, 5);
    Place(0, 1, 10);
    BeginPlayerTurn();
    const auto offer = Keep(RollFace(0, 3));
    ASSERT_NE(Find(offer, T::OfferTokens), nullptr);
    // Bit t of the mask stands for token t. Tokens 0 and 1 can move three steps, while 2 and 3 are
    // still at home, which gives binary 11.
    EXPECT_EQ(Get(offer, T::OfferTokens).mask, 0b11);
    EXPECT_TRUE(engine.TokenTapped(0, 2).empty()) << "a token not offered ignores the tap";
    const auto timeout = Keep(engine.TimerRanOut(0));
    EXPECT_EQ(Count(timeout, T::WithdrawOffer), 1);
    ASSERT_NE(Find(timeout, T::MoveToken), nullptr);
    EXPECT_EQ(Get(timeout, T::MoveToken).token, 0);
    // Once the machine has moved token 0, the withdrawn offer must not accept a tap, and an
    // arrival report for token 1 must not end token 0's move.
    EXPECT_TRUE(engine.TokenTapped(0, 1).empty());
    EXPECT_TRUE(engine.MoveFinished(0, 1).empty()) << "the other token is not moving";
}

TEST_F(TurnEngineTest, ComputerSeatsHaveNoTimer) {
    OpenEmpty(Setup(4, true, true));
    const auto actions = Keep(StartTurnOf(1));
    ASSERT_NE(Find(actions, T::TurnStarted), nullptr);
    EXPECT_FALSE(Get(actions, T::TurnStarted).flag);
    ASSERT_NE(Find(actions, T::ScheduleRoll), nullptr);
    // Computer seats roll without delay, whereas the online seat in the next test waits between 1
    // and 3.5 seconds.
    EXPECT_EQ(Get(actions, T::ScheduleRoll).value, 0.0f);
    EXPECT_TRUE(engine.TimerRanOut(1).empty());
}

TEST_F(TurnEngineTest, ASecondChoiceForTheSameRollChangesNothing) {
    OpenEmpty(Setup(2, false, true));
    Place(2, 0, 5);
    Place(2, 1, 10);
    BeginScheduledTurn(2);
    const float delay = Get(engine.LastActions(), T::ScheduleRoll).value;
    EXPECT_GE(delay, 1.0f);
    EXPECT_LE(delay, 3.5f);
    const MatchState beforeRoll = S();
    // The roll does not lead to a pending choice in every draw, so it is repeated from the saved
    // state until the seat has one.
    for (int i = 0; i < 100; ++i) {
        S() = beforeRoll;
        RollFace(2, 3);
        if (Seat(2).job == SeatJob::Choice) break;
    }
    ASSERT_EQ(Seat(2).job, SeatJob::Choice);
    const uint32_t job = Seat(2).jobId;
    const auto timeout = Keep(engine.TimerRanOut(2));
    ASSERT_EQ(Count(timeout, T::MoveToken), 1);
    // The time-out has already made the move, so the scheduled choice with the old job number
    // arrives too late. A number that does not match the current job is ignored as well.
    EXPECT_TRUE(engine.ScheduledActionDue(2, job).empty());
    EXPECT_TRUE(engine.ScheduledActionDue(2, job + 7).empty());
}

TEST_F(TurnEngineTest, ALeavingSeatPassesTheTurnToTheNextOne) {
    OpenEmpty(Setup(4, false, true));
    Place(1, 0, 3);
    const MatchState saved = S();
    std::vector<MatchAction> actions;
    // Leaving is a random event at the start of an online turn, so many draws from the same state
    // may be needed before one brings it.
    for (int i = 0; i < 2000 && !Find(actions, T::SeatLeft); ++i) {
        S() = saved;
        actions = Keep(StartTurnOf(1));
    }
    ASSERT_NE(Find(actions, T::SeatLeft), nullptr);
    EXPECT_EQ(Get(actions, T::SeatLeft).seat, 1);
    // The first TurnPassed announces seat 1 and the second hands over to seat 2, because seat 1
    // left before it could roll.
    ASSERT_NE(Find(actions, T::TurnPassed, 1), nullptr);
    EXPECT_EQ(Get(actions, T::TurnPassed, 1).seat, 2);
    EXPECT_EQ(S().UsedHomeItems.Count(), 3);
    EXPECT_EQ(S().CurrentSeat(), 2);
    EXPECT_EQ(Seat(1).tokens[0].cell, kNoCell) << "its tokens leave the board";
    EXPECT_FALSE(Seat(1).inPlay);
}

TEST_F(TurnEngineTest, TheLastOpponentLeavingMakesSeatZeroFirst) {
    OpenEmpty(Setup(2, false, true));
    Seat(2).OutTimeCount = static_cast<int8_t>(S().setup.timeoutPoints);
    BeginScheduledTurn(2);
    const auto actions = Keep(engine.TimerRanOut(2));
    ASSERT_NE(Find(actions, T::SeatLeft), nullptr);
    ASSERT_NE(Find(actions, T::GameOver), nullptr);
    EXPECT_TRUE(S().result.isWin);
    EXPECT_EQ(S().result.rank, 1);
    EXPECT_EQ(S().result.ColorRankNameList.Count(), 1);
    EXPECT_TRUE(S().result.isOpponentsLeft) << "the result says why the match ended";
    EXPECT_FALSE(S().result.isTimeOutLoss);
}

TEST_F(TurnEngineTest, OnlineTimeOutRemovalPassesTheTurnOn) {
    OpenEmpty(Setup(3, false, true));
    Seat(1).OutTimeCount = static_cast<int8_t>(S().setup.timeoutPoints);
    BeginScheduledTurn(1);
    const auto actions = Keep(engine.TimerRanOut(1));
    ASSERT_NE(Find(actions, T::SeatLeft), nullptr);
    ASSERT_NE(Find(actions, T::TurnPassed), nullptr);
    EXPECT_EQ(Get(actions, T::TurnPassed).seat, 2);
    EXPECT_FALSE(S().result.isOpponentsLeft);
}

// Returns a constant in place of a varying small reward, so that tests can check the exact amount.
class FixedCoins : public ISmallRewardSource {
public:
    int32_t GetSmallCoinReward() override { return 555; }
};

// Rebuilds the engine around the fixed reward source and opens an empty two-player board, so each
// test lays out just the tokens it needs. The engine receives the address of coins, which
// therefore has to outlive the calls made on it.
class RewardTokenTest : public TurnEngineTest {
protected:
    FixedCoins coins;

    void SetUp() override {
        engine = TurnEngine(random, TurnEngineOptions{.writeLog = false, .smallRewards = &coins});
        OpenEmpty(Setup(2, true, true));
    }
    // Keeps the kind on the cell and the count per kind in step, since taking a token clears the
    // first to -1 and lowers the second.
    void Lay(int key, TokenRewrdType kind) {
        S().TokenType[key] = static_cast<int8_t>(kind);
        ++S().TokenCountDic[static_cast<int>(kind)];
    }
    void Hold(int seat, std::initializer_list<TokenRewrdType> kinds) {
        for (TokenRewrdType k : kinds) Seat(seat).TokenCollectDataList[static_cast<int>(k)] = true;
    }
};

TEST_F(RewardTokenTest, CompletingTheCollectionRacesAHomeTokenAndPaysThePool) {
    // Four of the five kinds are held, so the Gold token on key 3, reached by 1 + 2, completes the
    // collection.
    Hold(0, {TokenRewrdType::Mushroom, TokenRewrdType::Leaf, TokenRewrdType::Egg, TokenRewrdType::Ani});
    Seat(0).OutTimeCount = 2;
    Lay(3, TokenRewrdType::Gold);
    Place(0, 0, 1);
    BeginPlayerTurn();
    RollFace(0, 2);
    const auto landed = Keep(engine.MoveFinished(0, 0));
    // The order matters: the coins are paid and the old token is removed before its replacement
    // appears. The list ends at the celebration with no turn action, because the engine waits for
    // CelebrationDue from this seat.
    const std::vector<MatchActionType> expected = {T::RewardTokenLanded,  T::SmallCoinReward,
                                                   T::RewardTokenRemoved, T::RewardTokenPlaced,
                                                   T::TokenKindCollected, T::CollectionCelebration};
    EXPECT_EQ(Types(landed), expected);
    EXPECT_EQ(Get(landed, T::SmallCoinReward).amount, 555);
    const MatchAction& placed = Get(landed, T::RewardTokenPlaced);
    EXPECT_EQ(BoardModel::TokenIndex(placed.cell), 0) << "replaced in the same group";
    EXPECT_NE(placed.cell, BoardModel::OuterCell(3)) << "never on the occupied landing cell";
    EXPECT_TRUE(engine.CelebrationDue(2).empty());

    const auto race = Keep(engine.CelebrationDue(0));
    const MatchAction* r = Find(race, T::RaceToEnd);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->token, 1) << "the first token at home races";
    EXPECT_TRUE(r->flag);
    EXPECT_EQ(r->cell, BoardModel::EndCell(0));
    ASSERT_NE(Find(race, T::PoolPayout), nullptr);
    // A hundredth of the untouched 10,000,000 is 100,000, which leaves 9,900,000.
    EXPECT_EQ(Get(race, T::PoolPayout).amount, 100000);
    EXPECT_EQ(S().pool.goldNum, 9'900'000);

    // The race ends like a normal move. Its arrival empties the collection, clears the time-out
    // count and finishes the token, which opens the wheel.
    const auto arrived = Keep(engine.MoveFinished(0, 1));
    EXPECT_EQ(Count(arrived, T::CollectionReset), 1);
    EXPECT_EQ(Count(arrived, T::TokenFinished), 1);
    EXPECT_EQ(Count(arrived, T::OpenWheel), 1);
    EXPECT_EQ(Seat(0).OutTimeCount, 0);
    for (bool held : Seat(0).TokenCollectDataList) EXPECT_FALSE(held);
}

TEST_F(RewardTokenTest, WithoutTokensAtHomeTheLandedTokenRaces) {
    Hold(0, {TokenRewrdType::Mushroom, TokenRewrdType::Leaf, TokenRewrdType::Egg, TokenRewrdType::Ani});
    Lay(3, TokenRewrdType::Gold);
    Place(0, 0, 1);
    // Tokens 1 to 3 are finished, so none is left at home and token 0 has to race from step 3. Its
    // arrival is the fourth finish and ends the match.
    for (int t = 1; t < 4; ++t) Place(0, t, 56);
    BeginPlayerTurn();
    RollFace(0, 2);
    engine.MoveFinished(0, 0);
    const auto race = Keep(engine.CelebrationDue(0));
    ASSERT_NE(Find(race, T::RaceToEnd), nullptr);
    EXPECT_EQ(Get(race, T::RaceToEnd).token, 0);
    EXPECT_FALSE(Get(race, T::RaceToEnd).flag);
    EXPECT_EQ(Get(race, T::RaceToEnd).fromStep, 3);
    const auto end = Keep(engine.MoveFinished(0, 0));
    ASSERT_NE(Find(end, T::GameOver), nullptr);
    EXPECT_TRUE(S().result.isWin);
}

TEST_F(RewardTokenTest, AKindAlreadyHeldPaysButDoesNotCelebrate) {
    Hold(0, {TokenRewrdType::Gold});
    Lay(3, TokenRewrdType::Gold);
    Place(0, 0, 0);
    Place(2, 0, 27);  // keys 1, 2 and 4: the rest of group 0
    Place(2, 1, 28);
    Place(2, 2, 30);
    BeginPlayerTurn();
    RollFace(0, 3);
    const auto landed = Keep(engine.MoveFinished(0, 0));
    EXPECT_EQ(Count(landed, T::SmallCoinReward), 1);
    EXPECT_EQ(Count(landed, T::RewardTokenRemoved), 1);
    // The player's own token has landed on key 3, so with seat 2 on keys 1, 2 and 4 the group has
    // no free cell. The kind's count therefore drops to 0.
    EXPECT_EQ(Count(landed, T::RewardTokenPlaced), 0) << "every cell of the group is occupied";
    EXPECT_EQ(Count(landed, T::TokenKindCollected), 0);
    EXPECT_EQ(Count(landed, T::CollectionCelebration), 0);
    EXPECT_EQ(S().TokenType[3], -1);
    EXPECT_EQ(S().TokenCountDic[0], 0);
    ASSERT_NE(Find(landed, T::TurnPassed), nullptr);
    EXPECT_EQ(Get(landed, T::TurnPassed).seat, 2);
}

TEST_F(RewardTokenTest, PlayerWaitsForTheWheelOnOtherKinds) {
    Lay(3, TokenRewrdType::Leaf);
    Place(0, 0, 1);
    BeginPlayerTurn();
    RollFace(0, 2);
    const auto landed = Keep(engine.MoveFinished(0, 0));
    EXPECT_EQ(Types(landed), (std::vector<MatchActionType>{T::RewardTokenLanded, T::OpenWheel}));
    EXPECT_FALSE(Get(landed, T::OpenWheel).flag);
    // The reward token stays on its cell while the wheel is open. Removal, collection and the
    // passing of the turn all wait for WheelClosed, which has nothing left to do when called
    // again.
    EXPECT_EQ(S().TokenType[3], static_cast<int8_t>(TokenRewrdType::Leaf));
    const auto closed = Keep(engine.WheelClosed());
    EXPECT_EQ(Count(closed, T::RewardTokenRemoved), 1);
    ASSERT_NE(Find(closed, T::TokenKindCollected), nullptr);
    EXPECT_EQ(Get(closed, T::TokenKindCollected).kind, static_cast<int8_t>(TokenRewrdType::Leaf));
    EXPECT_EQ(Count(closed, T::TurnPassed), 1);
    EXPECT_TRUE(engine.WheelClosed().empty());
}

TEST_F(RewardTokenTest, OpponentsTakeCoinsInsteadOfTheWheel) {
    Lay(16, TokenRewrdType::Egg);
    Place(2, 0, 40);  // key 14, +2 -> key 16
    StartTurnOf(2);
    RollFace(2, 2);
    const auto landed = Keep(engine.MoveFinished(2, 0));
    EXPECT_EQ(Count(landed, T::OpenWheel), 0);
    EXPECT_EQ(Count(landed, T::SmallCoinReward), 1);
    EXPECT_TRUE(Seat(2).TokenCollectDataList[static_cast<int>(TokenRewrdType::Egg)]);
}

TEST_F(RewardTokenTest, TheRewardIsTakenBeforeTheCapture) {
    Lay(16, TokenRewrdType::Gold);
    Place(2, 0, 40);  // key 14, +2 -> key 16
    // The reward token and seat 0's token share key 16, so a single arrival triggers both effects.
    Place(0, 0, 16);
    StartTurnOf(2);
    RollFace(2, 2);
    const auto landed = Keep(engine.MoveFinished(2, 0));
    // Both searches must run on this one stored vector, since their iterators are compared to
    // prove the order.
    const auto types = Types(landed);
    const auto reward = std::find(types.begin(), types.end(), T::SmallCoinReward);
    const auto capture = std::find(types.begin(), types.end(), T::Capture);
    ASSERT_NE(reward, types.end());
    ASSERT_NE(capture, types.end());
    EXPECT_LT(reward, capture);
    EXPECT_EQ(Count(landed, T::TurnStarted), 1);
}

TEST_F(TurnEngineTest, LayoutPutsOneTokenInEveryGroupWithFiveKindsFirst) {
    for (int match = 0; match < 30; ++match) {
        engine.Open(Setup(4, true, match % 2 == 0));
        const auto placed = Keep(engine.LayOutRewardTokens());
        ASSERT_EQ(placed.size(), 12u);
        std::set<int> firstFive;
        std::set<int> groups;
        for (size_t i = 0; i < placed.size(); ++i) {
            // Five different kinds among the first five placements guarantee that each kind is on
            // the board; the remaining seven may repeat.
            if (i < 5) firstFive.insert(placed[i].kind);
            groups.insert(BoardModel::TokenIndex(placed[i].cell));
            EXPECT_EQ(S().TokenType[placed[i].cell], placed[i].kind);
        }
        EXPECT_EQ(firstFive.size(), 5u);
        EXPECT_EQ(groups.size(), 12u);
        int total = 0;
        for (int n : S().TokenCountDic) total += n;
        EXPECT_EQ(total, 12);
    }
}

TEST_F(TurnEngineTest, AnOccupiedGroupGetsNoToken) {
    OpenEmpty(Setup(4, true, true));
    // Steps 1 to 4 of seat 0 are keys 1 to 4, the whole of group 0, so 11 of the 12 groups receive
    // a token.
    for (int t = 0; t < 4; ++t) Place(0, t, t + 1);
    const auto placed = Keep(engine.LayOutRewardTokens());
    EXPECT_EQ(placed.size(), 11u);
    for (const MatchAction& a : placed) EXPECT_NE(BoardModel::TokenIndex(a.cell), 0);
}

TEST_F(TurnEngineTest, ACopiedStateContinuesIdentically) {
    engine.Open(Setup(4, false, true));
    engine.LayOutRewardTokens();
    engine.EntranceFinished();
    engine::Random other = random;
    TurnEngine copy = engine;
    copy.SetRandom(other);
    EXPECT_EQ(copy.State(), engine.State());
    engine.DieTapped(0);
    copy.DieTapped(0);
    EXPECT_EQ(copy.State(), engine.State());
    EXPECT_EQ(Keep(copy.DieShown(0)), Keep(engine.DieShown(0)));
}

}  // namespace
