#include "app/sim/RulesSim.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/Random.h"
#include "match/rules/MatchRunner.h"

namespace {

/// Matches a thread takes at a time, played in a row from one random stream of their own: large
/// enough that seeding a stream and touching the shared counter cost next to nothing, small enough
/// that the threads end together.
constexpr long long kRulesSimBatch = kSimStreamMatches;

uint64_t SplitMix64(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

double RulesSimPer(long long value, long long count) {
    return count > 0 ? static_cast<double>(value) / count : 0.0;
}

void AddMatchRecord(const MatchRecord& r, SimRunTotals& totals) {
    totals.inputs += r.inputs;
    totals.unfinished += !r.finished;
    totals.timeOutLosses += r.result.isTimeOutLoss;
    for (int s = 0; s < 4; ++s) {
        const SeatRecord& seat = r.seats[s];
        if (!seat.inPlay) continue;
        SimSeatTotals& t = totals.seats[s];
        ++t.matches;
        t.wins += seat.place == 1;
        t.turns += seat.turns;
        t.rolls += seat.rolls;
        t.sixes += seat.sixes;
        t.captures += seat.captures;
        t.rewardTokens += seat.rewardTokens;
        t.wheels += seat.wheels;
        t.boxes += seat.boxes;
        t.timeOuts += seat.timeOuts;
        t.left += seat.left;
        t.poolCoins += seat.poolCoins;
    }
}

}  // namespace

void SimRunTotals::Add(const SimRunTotals& other) {
    for (int s = 0; s < 4; ++s) {
        SimSeatTotals& t = seats[s];
        const SimSeatTotals& o = other.seats[s];
        t.matches += o.matches;
        t.wins += o.wins;
        t.turns += o.turns;
        t.rolls += o.rolls;
        t.sixes += o.sixes;
        t.captures += o.captures;
        t.rewardTokens += o.rewardTokens;
        t.wheels += o.wheels;
        t.boxes += o.boxes;
        t.timeOuts += o.timeOuts;
        t.left += o.left;
        t.poolCoins += o.poolCoins;
    }
    unfinished += other.unfinished;
    timeOutLosses += other.timeOutLosses;
    inputs += other.inputs;
}

uint64_t SimMatchSeed(uint64_t seed, uint64_t match) {
    return SplitMix64(SplitMix64(seed) ^ match);
}

SimRunTotals PlayRulesMatches(const MatchSetup& setup, uint64_t seed, long long matches, int jobs) {
    jobs = static_cast<int>(
        std::clamp<long long>(jobs, 1, std::max(1LL, (matches + kRulesSimBatch - 1) / kRulesSimBatch)));
    std::atomic<long long> next{0};
    std::vector<SimRunTotals> shares(jobs);
    auto work = [&](SimRunTotals& share) {
        // Summed on this thread's own stack, so that no two threads write to one cache line.
        SimRunTotals totals;
        engine::Random random;
        MatchRunner runner(random);
        while (true) {
            const long long first = next.fetch_add(kRulesSimBatch, std::memory_order_relaxed);
            if (first >= matches) break;
            const long long last = std::min(matches, first + kRulesSimBatch);
            random.Seed(SimMatchSeed(seed, static_cast<uint64_t>(first / kSimStreamMatches)));
            for (long long m = first; m < last; ++m) AddMatchRecord(runner.Play(setup), totals);
        }
        share = totals;
    };
    std::vector<std::thread> threads;
    for (int j = 1; j < jobs; ++j) threads.emplace_back(work, std::ref(shares[j]));
    work(shares[0]);
    for (std::thread& t : threads) t.join();
    SimRunTotals totals;
    for (const SimRunTotals& share : shares) totals.Add(share);
    return totals;
}

int RunRulesSimulation(const SimCommandLine& o) {
    const long long matches = o.matches > 0 ? o.matches : 1000;
    // No more threads than blocks of matches to share out.
    const int jobs = static_cast<int>(std::min<long long>(
        o.jobs > 0 ? o.jobs : AvailableCores(), (matches + kSimStreamMatches - 1) / kSimStreamMatches));
    const MatchSetup setup = MatchSetup::ForMode(o.mode, o.players, o.color);
    const auto start = std::chrono::steady_clock::now();
    const SimRunTotals totals = PlayRulesMatches(setup, o.seed, matches, jobs);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf(
        "quadrace-sim: %lld matches, mode %s, %d players, colour %d, seed %llu, rules engine, %d jobs\n",
        matches, std::string(MatchModeName(o.mode)).c_str(), o.players, o.color,
        static_cast<unsigned long long>(o.seed), jobs);
    std::printf("%-5s %8s %8s %8s %7s %8s %8s %8s %8s %9s %7s %7s\n", "seat", "wins", "rolls", "turns",
                "sixes", "captures", "tokens", "wheels", "boxes", "pool", "timeout", "left");
    for (int s = 0; s < 4; ++s) {
        const SimSeatTotals& t = totals.seats[s];
        if (t.matches == 0) continue;
        std::printf("%-5d %7.1f%% %8.1f %8.1f %6.1f%% %8.2f %8.2f %8.2f %8.2f %9.0f %7.2f %6.1f%%\n", s,
                    100.0 * RulesSimPer(t.wins, t.matches), RulesSimPer(t.rolls, t.matches),
                    RulesSimPer(t.turns, t.matches), 100.0 * RulesSimPer(t.sixes, t.rolls),
                    RulesSimPer(t.captures, t.matches), RulesSimPer(t.rewardTokens, t.matches),
                    RulesSimPer(t.wheels, t.matches), RulesSimPer(t.boxes, t.matches),
                    RulesSimPer(t.poolCoins, t.matches), RulesSimPer(t.timeOuts, t.matches),
                    100.0 * RulesSimPer(t.left, t.matches));
    }
    std::printf(
        "(per match: wins share, mean rolls, turns, captures, reward tokens landed on, wheels, boxes, pool "
        "coins, time-outs; sixes as a share of rolls; left as a share of matches)\n");
    std::printf("time-out losses %lld, unfinished %lld\n", totals.timeOutLosses, totals.unfinished);
    std::printf("throughput: %.0f matches/s, %.0f engine inputs/s (%.3f s)\n", matches / seconds,
                totals.inputs / seconds, seconds);
    return totals.unfinished == 0 ? 0 : 1;
}
