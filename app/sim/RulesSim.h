#pragma once

#include <array>
#include <cstdint>

#include "app/sim/SimCommandLine.h"
#include "match/rules/MatchSetup.h"

/// One seat's sums over the matches of a rules-only run.
struct SimSeatTotals {
    long long matches = 0, wins = 0, turns = 0, rolls = 0, sixes = 0, captures = 0, rewardTokens = 0;
    long long wheels = 0, boxes = 0, timeOuts = 0, left = 0, poolCoins = 0;
    bool operator==(const SimSeatTotals&) const = default;
};

/// The sums of a rules-only run: integers only, so that they do not depend on the order in which
/// the threads' shares are added up.
struct SimRunTotals {
    std::array<SimSeatTotals, 4> seats{};
    long long unfinished = 0, timeOutLosses = 0, inputs = 0;
    void Add(const SimRunTotals& other);
    bool operator==(const SimRunTotals&) const = default;
};

/// Matches that one random stream plays in a row: matches [k × this, (k + 1) × this) of a run draw
/// from stream k, whichever thread plays them, so a run's figures do not depend on how the matches
/// are shared out between threads.
inline constexpr long long kSimStreamMatches = 256;

/// The seed of stream `stream` of a run seeded with `seed` (also the seed of a whole-game report's
/// career, with the career as the stream).
uint64_t SimMatchSeed(uint64_t seed, uint64_t stream);

/// Plays `matches` matches through the rules classes on `jobs` threads (at least one).
SimRunTotals PlayRulesMatches(const MatchSetup& setup, uint64_t seed, long long matches, int jobs);

/// quadrace-sim without --game: plays, prints the per-seat figures and the throughput; returns the
/// exit code.
int RunRulesSimulation(const SimCommandLine& commandLine);
