#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Random.h"
#include "match/rules/TurnEngine.h"
#include "tests/match/legacy/LegacyTurnEngine.h"

// The turn engine on the rules core against the engine as it was: the same seeds of every mode and
// player count, answered at once or fed stray inputs, give the same actions input for input and the
// same state at the end.

namespace {

struct PlayedMatch {
    std::vector<std::vector<MatchAction>> inputs;
    MatchState end;
};

/// Plays one match; with `strays`, every few inputs one chosen by a second random source (often stale,
/// out of turn or for a seat not in play) goes in before the waiting reply.
template <class Engine>
PlayedMatch Play(const MatchSetup& setup, uint64_t seed, bool strays) {
    engine::Random random(seed);
    engine::Random chaos(seed ^ 0x5A5A5A5Aull);
    Engine e(random, TurnEngineOptions{.writeLog = false, .answerAtOnce = true});
    PlayedMatch played;
    const auto keep = [&played](auto actions) { played.inputs.emplace_back(actions.begin(), actions.end()); };
    keep(e.Open(setup));
    keep(e.LayOutRewardTokens());
    keep(e.EntranceFinished());
    for (int n = 0; e.State().isGaming && n < 200000; ++n) {
        if (strays && chaos.Range(0, 4) == 0) {
            const int seat = chaos.Range(-1, 5), token = chaos.Range(-1, 5);
            switch (chaos.Range(0, 9)) {
                case 0:
                    keep(e.DieTapped());
                    break;
                case 1:
                    keep(e.DieShown(seat));
                    break;
                case 2:
                    keep(e.TokenTapped(seat, token));
                    break;
                case 3:
                    keep(e.MoveFinished(seat, token));
                    break;
                case 4:
                    keep(e.WheelClosed());
                    break;
                case 5:
                    keep(e.BoxClosed());
                    break;
                case 6:
                    keep(e.CelebrationDue(seat));
                    break;
                case 7:
                    keep(e.ScheduledActionDue(seat, static_cast<uint32_t>(chaos.Range(0, 40))));
                    break;
                default:
                    keep(e.TimerRanOut(seat));
                    break;
            }
            continue;
        }
        if (e.HasPendingReply()) {
            int fed = 0;
            keep(e.AnswerPending(1, fed));
        } else {
            keep(e.TimerRanOut(e.State().CurrentSeat()));
        }
    }
    played.end = e.State();
    return played;
}

std::string Describe(const MatchAction& a) {
    return std::string(MatchActionTypeName(a.type)) + " seat " + std::to_string(a.seat) + " token " +
           std::to_string(a.token) + " cell " + std::to_string(a.cell) + " amount " +
           std::to_string(a.amount);
}

TEST(EngineDifferentialTest, TheRulesCorePlaysAsTheOldEngineInEveryModeAndSize) {
    for (const bool strays : {false, true}) {
        for (MatchMode mode : kAllMatchModes) {
            for (int players = 2; players <= 4; ++players) {
                for (uint64_t seed = 1; seed <= 120; ++seed) {
                    const MatchSetup setup = MatchSetup::ForMode(mode, players, static_cast<int>(seed % 4));
                    const PlayedMatch before = Play<LegacyTurnEngine>(setup, seed, strays);
                    const PlayedMatch after = Play<TurnEngine>(setup, seed, strays);
                    const std::string name = std::string(MatchModeName(mode)) + " " +
                                             std::to_string(players) + " seed " + std::to_string(seed) +
                                             (strays ? " with strays" : "");
                    ASSERT_EQ(before.inputs.size(), after.inputs.size()) << name;
                    for (size_t i = 0; i < before.inputs.size(); ++i) {
                        ASSERT_EQ(before.inputs[i].size(), after.inputs[i].size()) << name << " input " << i;
                        for (size_t k = 0; k < before.inputs[i].size(); ++k)
                            ASSERT_EQ(before.inputs[i][k], after.inputs[i][k])
                                << name << " input " << i << ": " << Describe(before.inputs[i][k])
                                << " against " << Describe(after.inputs[i][k]);
                    }
                    ASSERT_TRUE(before.end.isOver) << name;
                    ASSERT_EQ(before.end.result, after.end.result) << name;
                    for (int s = 0; s < 4; ++s)
                        for (int t = 0; t < 4; ++t)
                            ASSERT_EQ(before.end.seats[s].tokens[t].cell, after.end.seats[s].tokens[t].cell)
                                << name;
                }
            }
        }
    }
}

}  // namespace
