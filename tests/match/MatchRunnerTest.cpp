#include <gtest/gtest.h>

#include <tuple>

#include "engine/Random.h"
#include "match/rules/MatchRunner.h"

namespace {

TEST(MatchRunnerTest, EveryModeAndSizePlaysToAnEnd) {
    engine::Random random(99);
    MatchRunner runner(random);
    for (MatchMode mode : kAllMatchModes) {
        for (int players = 2; players <= 4; ++players) {
            int leaves = 0;
            for (int i = 0; i < 60; ++i) {
                const MatchRecord r = runner.Play(MatchSetup::ForMode(mode, players, i % 4));
                ASSERT_TRUE(r.finished) << MatchModeName(mode) << " " << players;
                const MatchState& state = runner.Engine().State();
                const int winner = r.result.ColorRankNameList[0];
                if (r.result.ColorRankNameList.Count() > 1 && !r.result.isTimeOutLoss) {
                    int finished = 0;
                    for (const TokenState& t : state.seats[winner].tokens) finished += t.curStep == 56;
                    EXPECT_EQ(finished, IsClassicMode(mode) ? 4 : 1) << MatchModeName(mode);
                }
                int inPlay = 0;
                for (const SeatRecord& seat : r.seats) {
                    inPlay += seat.inPlay;
                    leaves += seat.left;
                    if (IsComputerMode(mode) || IsPassPlayMode(mode)) {
                        EXPECT_EQ(seat.timeOuts, 0);
                        EXPECT_FALSE(seat.left);
                    }
                    if (IsPassPlayMode(mode)) {
                        // People share the device: no rewards, and every seat rolls its own die.
                        EXPECT_EQ(seat.rewardTokens + seat.wheels + seat.boxes + seat.poolCoins, 0);
                        if (seat.inPlay) {
                            EXPECT_GT(seat.rolls, 0);
                        }
                    }
                    if (seat.inPlay && !seat.left) {
                        EXPECT_GT(seat.place, 0);
                    }
                    EXPECT_LE(seat.sixes, seat.rolls);
                }
                EXPECT_EQ(inPlay, players);
                // The result reports the wallet owner's place; pass and play has none.
                EXPECT_EQ(IsPassPlayMode(mode) ? 0 : r.seats[0].place, r.result.rank);
                EXPECT_EQ(r.seats[1].boxes + r.seats[2].boxes + r.seats[3].boxes, 0)
                    << "boxes are the player's";
            }
            if (IsOnlineMode(mode)) {
                EXPECT_GT(leaves, 0) << "online opponents sometimes leave";
            }
        }
    }
}

TEST(MatchRunnerTest, ASeedReproducesTheMatchesAndACopyContinuesAlike) {
    engine::Random a(5), b(5);
    MatchRunner ra(a), rb(b);
    for (int i = 0; i < 20; ++i) {
        const MatchSetup setup = MatchSetup::ForMode(MatchMode::Online_Quick, 4, 1);
        const MatchRecord x = ra.Play(setup), y = rb.Play(setup);
        EXPECT_EQ(x.inputs, y.inputs);
        EXPECT_EQ(x.result, y.result);
        EXPECT_EQ(ra.Engine().State(), rb.Engine().State());
    }

    engine::Random c(8);
    MatchRunner first(c);
    first.Start(MatchSetup::ForMode(MatchMode::Computer_Classic, 4, 0));
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(first.Step());
    // Runner and generator are copied at the same point of the match. SetRandom then moves the
    // copy off c, which first will have advanced by the time second runs.
    engine::Random d = c;
    MatchRunner second = first;
    second.SetRandom(d);
    // first runs to its end before second takes a step, so match state still shared between them
    // could show as a difference.
    while (first.Step()) {
    }
    while (second.Step()) {
    }
    EXPECT_TRUE(first.Record().finished);
    EXPECT_EQ(first.Engine().State(), second.Engine().State());
    EXPECT_EQ(first.Record().inputs, second.Record().inputs);
}

TEST(MatchRunnerTest, SteppingOneInputAtATimeKeepsTheSameRecord) {
    for (MatchMode mode : kAllMatchModes) {
        engine::Random a(11), b(11);
        MatchRunner played(a), stepped(b);
        for (int i = 0; i < 10; ++i) {
            const MatchSetup setup = MatchSetup::ForMode(mode, 2 + i % 3, i % 4);
            const MatchRecord x = played.Play(setup);
            stepped.Start(setup);
            int steps = 0;
            while (stepped.Step()) ++steps;
            const MatchRecord& y = stepped.Record();
            ASSERT_TRUE(x.finished);
            EXPECT_EQ(y.inputs, x.inputs) << MatchModeName(mode);
            // Start accounts for three inputs, and the Step that ends the match returns false and
            // goes uncounted. With 200 inputs, 196 steps are counted: 196 + 3 = 199 = 200 - 1.
            EXPECT_EQ(steps + 3, x.inputs - 1) << "one input per step, the last one ending the match";
            EXPECT_EQ(y.result, x.result);
            for (int seat = 0; seat < 4; ++seat) {
                const SeatRecord &p = x.seats[seat], &q = y.seats[seat];
                // Compares field by field; a field added to SeatRecord has to be added to both
                // lists to be covered.
                EXPECT_EQ(std::tie(p.inPlay, p.turns, p.rolls, p.sixes, p.captures, p.rewardTokens, p.wheels,
                                   p.boxes, p.timeOuts, p.poolCoins, p.left, p.place),
                          std::tie(q.inPlay, q.turns, q.rolls, q.sixes, q.captures, q.rewardTokens, q.wheels,
                                   q.boxes, q.timeOuts, q.poolCoins, q.left, q.place))
                    << MatchModeName(mode) << " seat " << seat;
            }
            EXPECT_EQ(played.Engine().State(), stepped.Engine().State());
        }
    }
}

TEST(MatchRunnerTest, TheInputLimitCutsAMatchOffAtExactlyThatMany) {
    engine::Random random(4);
    // The second argument caps the inputs, so the match stops unfinished after 50.
    MatchRunner runner(random, 50);
    const MatchRecord r = runner.Play(MatchSetup::ForMode(MatchMode::Computer_Classic, 4, 0));
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.inputs, 50);
    int rolls = 0;
    for (const SeatRecord& seat : r.seats) rolls += seat.rolls;
    EXPECT_GT(rolls, 0) << "the record counts what was played before the cut";
}

}  // namespace
