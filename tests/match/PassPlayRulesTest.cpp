#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "MatchFixture.h"
#include "match/rules/DiceSteering.h"
#include "match/rules/MatchRunner.h"

namespace {

using T = MatchActionType;

class PassPlayRulesTest : public MatchFixture {
protected:
    static MatchSetup PassPlay(int people) { return MatchSetup::ForMode(MatchMode::Pass_Play, people, 0); }
};

/// A face count of `rolls` fair rolls lies within five standard deviations of rolls / 6 (a fair die
/// fails one face of such a test about once in three million).
void ExpectFairFaces(const std::array<long long, 7>& faces, long long rolls) {
    const double expected = rolls / 6.0;
    const double bound = 5.0 * std::sqrt(rolls * (1.0 / 6.0) * (5.0 / 6.0));
    for (int face = 1; face <= 6; ++face)
        EXPECT_LE(std::abs(faces[face] - expected), bound)
            << "face " << face << ": " << faces[face] << " of " << rolls << " rolls";
}

TEST_F(PassPlayRulesTest, EverySeatIsAPersonWithoutTimerRewardsOrSteering) {
    for (int people = 2; people <= 4; ++people) {
        const MatchSetup setup = PassPlay(people);
        EXPECT_TRUE(setup.isClassicMode);
        EXPECT_EQ(setup.WalletSeat(), -1);
        EXPECT_FALSE(setup.HasRewardTokens());
        for (int seat : setup.Seats()) {
            EXPECT_EQ(setup.RoleOf(seat), SeatRole::Person);
            EXPECT_TRUE(setup.TakesTaps(seat));
            EXPECT_FALSE(setup.TimesTurns(seat));
            EXPECT_FALSE(setup.EarnsRewards(seat));
            EXPECT_EQ(setup.DiceOf(seat), DiceKind::Fair);
        }
    }
    // The other modes keep one person, this device's player, in the first seat.
    const MatchSetup online = MatchSetup::ForMode(MatchMode::Online_Classic, 4, 0);
    EXPECT_EQ(online.RoleOf(0), SeatRole::Person);
    EXPECT_EQ(online.RoleOf(2), SeatRole::Online);
    EXPECT_TRUE(online.TimesTurns(2));
    EXPECT_FALSE(online.TakesTaps(2));
    EXPECT_EQ(online.DiceOf(0), DiceKind::TowardRewards);
    EXPECT_EQ(online.DiceOf(1), DiceKind::Safe);
    EXPECT_FALSE(MatchSetup::ForMode(MatchMode::Computer_Rush, 3, 0).TimesTurns(1));
}

TEST_F(PassPlayRulesTest, OnlyTheCurrentSeatsDieAndTokensAnswerATap) {
    engine.Open(PassPlay(3));
    EXPECT_TRUE(Types(engine.LayOutRewardTokens()).empty()) << "no reward tokens";
    for (int seat = 0; seat < 3; ++seat)
        for (int token = 0; token < 4; ++token) PlaceHome(seat, token);
    Place(1, 0, 10);
    Place(1, 1, 20);
    const auto first = Keep(engine.EntranceFinished());
    ASSERT_EQ(S().CurrentSeat(), 0);
    EXPECT_EQ(Count(first, T::BoxRing), 0);
    EXPECT_FALSE(Get(first, T::TurnStarted).flag) << "no turn timer";
    // The other seats tap out of turn, and a seat not in play taps too.
    for (int seat : {1, 2, 3, -1}) {
        EXPECT_TRUE(Types(engine.DieTapped(seat)).empty()) << "seat " << seat;
        EXPECT_TRUE(Types(engine.TokenTapped(seat, 0)).empty()) << "seat " << seat;
    }
    EXPECT_TRUE(Types(engine.TimerRanOut(0)).empty()) << "no time-out";
    RollFace(0, 2);
    EXPECT_EQ(S().CurrentSeat(), 1) << "a two with every token at home passes the turn";

    // Now seat 1's die waits; seat 0 has had its turn.
    EXPECT_TRUE(Types(engine.DieTapped(0)).empty());
    EXPECT_EQ(Count(Keep(engine.DieTapped(1)), T::RollDie), 1);
    Seat(1).num = 2;
    const auto shown = Keep(engine.DieShown(1));
    ASSERT_NE(Find(shown, T::OfferTokens), nullptr) << "two tokens out: the person chooses";
    EXPECT_EQ(Get(shown, T::OfferTokens).mask, 0b11);
    EXPECT_TRUE(Types(engine.TokenTapped(2, 1)).empty()) << "another seat's tap on the offer";
    EXPECT_TRUE(Types(engine.TokenTapped(1, 2)).empty()) << "a token not offered";
    const auto moved = Keep(engine.TokenTapped(1, 1));
    ASSERT_EQ(Count(moved, T::MoveToken), 1);
    EXPECT_EQ(Get(moved, T::MoveToken).token, 1);
}

TEST_F(PassPlayRulesTest, AFinishedTokenGivesAnotherTurnWithoutAWheel) {
    OpenEmpty(PassPlay(2));
    Place(0, 0, 53);
    Place(0, 1, 10);
    StartTurnOf(0);
    RollFace(0, 3);
    engine.TokenTapped(0, 0);
    const auto finished = Keep(engine.MoveFinished(0, 0));
    EXPECT_EQ(Count(finished, T::TokenFinished), 1);
    EXPECT_EQ(Count(finished, T::OpenWheel), 0);
    EXPECT_EQ(Count(finished, T::TurnStarted), 1);
    EXPECT_EQ(S().CurrentSeat(), 0);
}

TEST_F(PassPlayRulesTest, TheFairDieRollsEveryFaceAlike) {
    engine::Random random(77);
    std::array<long long, 7> faces{};
    constexpr long long kRolls = 600'000;
    for (long long i = 0; i < kRolls; ++i) ++faces[DiceSteering::RollFair(random)];
    ExpectFairFaces(faces, kRolls);
}

TEST_F(PassPlayRulesTest, WholeMatchesRollTheFairDieAndRankEveryone) {
    // Through the engine: a steered die would show here (a six forced after a run without one,
    // sixes withheld right after a six).
    engine::Random random(2027);
    TurnEngine e(random, TurnEngineOptions{.writeLog = false, .answerAtOnce = true});
    std::array<long long, 7> faces{};
    long long rolls = 0;
    for (int match = 0; match < 600; ++match) {
        const int people = 2 + match % 3;
        e.Open(PassPlay(people));
        e.LayOutRewardTokens();
        e.EntranceFinished();
        for (int n = 0; e.State().isGaming && n < 100000; ++n) {
            ASSERT_TRUE(e.HasPendingReply()) << "a pass-and-play match never waits for a timer";
            int fed = 0;
            for (const MatchAction& a : e.AnswerPending(1, fed)) {
                EXPECT_NE(a.type, T::OpenWheel);
                EXPECT_NE(a.type, T::OpenTreasureBox);
                EXPECT_NE(a.type, T::RewardTokenPlaced);
                EXPECT_NE(a.type, T::TimeOutUsed);
                if (a.type == T::RollDie) {
                    ++faces[a.amount];
                    ++rolls;
                }
            }
        }
        ASSERT_TRUE(e.State().isOver);
        EXPECT_EQ(e.State().result.ColorRankNameList.Count(), people) << "every person is ranked";
        EXPECT_EQ(e.State().result.rank, 0);
        EXPECT_FALSE(e.State().result.isWin);
    }
    ASSERT_GT(rolls, 100'000);
    ExpectFairFaces(faces, rolls);
}

// The colours people pick decide the seats: each colour keeps its own corner (seat h plays the first
// person's colour + h), turns go round the board from the first person, and a whole match of such
// seats is played by those seats only. A mask that cannot be meant falls back to the usual seats.
TEST_F(PassPlayRulesTest, PickedColoursTakeTheirOwnSeatsAndPlayWholeMatches) {
    const struct {
        std::vector<int> colours;
        std::vector<int> seats;
        std::vector<int> seatColours;
    } picks[] = {
        {{0, 1}, {0, 1}, {0, 1}},           // red and green, side by side
        {{2, 1}, {0, 3}, {2, 1}},           // yellow first, then green round the board
        {{0, 3, 2}, {0, 2, 3}, {0, 2, 3}},  // the set-up's three people: red, blue, yellow
        {{3, 1, 0}, {0, 1, 2}, {3, 0, 1}},
        {{1, 0, 3, 2}, {0, 1, 2, 3}, {1, 2, 3, 0}},
    };
    engine::Random random(17);
    TurnEngine e(random, TurnEngineOptions{.writeLog = false, .answerAtOnce = true});
    for (const auto& pick : picks) {
        MatchSetup setup = PassPlay(static_cast<int>(pick.colours.size()));
        setup.color = pick.colours.front();
        setup.seatMask =
            SeatMaskOfColours(setup.color, pick.colours.data(), static_cast<int>(pick.colours.size()));
        setup = setup.Sanitized();
        const SeatList seats = setup.Seats();
        ASSERT_EQ(std::vector<int>(seats.begin(), seats.end()), pick.seats) << pick.colours.front();
        std::vector<int> colours;
        for (int seat : seats) colours.push_back(setup.SeatColor(seat));
        EXPECT_EQ(colours, pick.seatColours);

        e.Open(setup);
        e.LayOutRewardTokens();
        e.EntranceFinished();
        std::vector<int> turns;
        for (int n = 0; e.State().isGaming && n < 100000; ++n) {
            const int seat = e.State().CurrentSeat();
            if (turns.size() < pick.seats.size() && (turns.empty() || turns.back() != seat)) turns.push_back(seat);
            int fed = 0;
            e.AnswerPending(1, fed);
        }
        ASSERT_TRUE(e.State().isOver);
        EXPECT_EQ(turns, pick.seats) << "turns go round the board from the first person";
        const SeatList ranked = e.State().result.ColorRankNameList;
        std::vector<int> rankedSeats(ranked.begin(), ranked.end());
        std::sort(rankedSeats.begin(), rankedSeats.end());
        EXPECT_EQ(rankedSeats, pick.seats) << "only the picked seats play";
    }

    // Masks no set-up gives: a seat beyond the board, no first seat, a count that does not fit.
    for (const auto& [people, mask] : {std::pair{2, 0x11}, {2, 0x6}, {3, 0x3}, {4, 0x7}}) {
        MatchSetup setup = PassPlay(people);
        setup.seatMask = static_cast<uint8_t>(mask);
        const MatchSetup sane = setup.Sanitized();
        EXPECT_EQ(sane.seatMask, 0) << mask;
        EXPECT_EQ(sane.Seats().Count(), people) << mask;
    }
}

}  // namespace
