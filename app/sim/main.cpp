// quadrace-sim: plays matches with every seat machine-played through the match rules and prints
// per-seat statistics and the throughput; with --game it plays the whole game headless instead.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "app/sim/GameSimMain.h"
#include "app/sim/SimCommandLine.h"
#include "engine/Random.h"
#include "match/rules/IMatchPlayer.h"
#include "match/rules/MatchRunner.h"

namespace {

// Sums for one seat over the whole run. Shares and means are worked out only when the table is
// printed.
struct SeatTotals {
    long long matches = 0, wins = 0, turns = 0, rolls = 0, sixes = 0, captures = 0, rewardTokens = 0;
    long long wheels = 0, boxes = 0, timeOuts = 0, left = 0, poolCoins = 0;
};

// Mean or share that gives 0 for a zero count, so a seat that never rolled prints 0% sixes instead
// of dividing by zero.
double Per(long long value, long long count) {
    return count > 0 ? static_cast<double>(value) / count : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    SimCommandLine o;
    if (!ParseSimCommandLine(argc, argv, o)) {
        PrintSimUsage();
        // Exit status 2 marks a command line that was not run, --help included; in the rules mode
        // 1 means unfinished matches and 0 a full run.
        return 2;
    }
    // Leaves before the default below is filled in, so the whole-game mode still sees matches as 0
    // when --matches was not given.
    if (o.game) return RunGameSimulation(o);
    // The parser refuses --matches 0, so a zero here can only mean that the option was left out.
    if (o.matches == 0) o.matches = 1000;
    // Seeded once for the whole run and shared by all matches, so a match does not start from the
    // seed again: it draws on from where the one before it stopped.
    engine::Random random(o.seed);
    std::unique_ptr<IMatchPlayer> player = std::make_unique<MatchRunner>(random);
    const MatchSetup setup = MatchSetup::ForMode(o.mode, o.players, o.color);

    SeatTotals totals[4];
    long long unfinished = 0, timeOutLosses = 0, inputs = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long long m = 0; m < o.matches; ++m) {
        const MatchRecord r = player->Play(setup);
        inputs += r.inputs;
        if (!r.finished) ++unfinished;
        if (r.result.isTimeOutLoss) ++timeOutLosses;
        for (int s = 0; s < 4; ++s) {
            const SeatRecord& seat = r.seats[s];
            // Seats outside the match add nothing. In a two-player run the two unused seats keep
            // matches at 0, and the table below leaves them out.
            if (!seat.inPlay) continue;
            SeatTotals& t = totals[s];
            ++t.matches;
            // The comparison counts as 1 or 0, so only first places are added.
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
    // Read before any printing, so the throughput covers the matches and the summing but not the
    // output.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("quadrace-sim: %lld matches, mode %s, %d players, colour %d, seed %llu, rules engine\n",
                o.matches, std::string(MatchModeName(o.mode)).c_str(), o.players, o.color,
                static_cast<unsigned long long>(o.seed));
    std::printf("%-5s %8s %8s %8s %7s %8s %8s %8s %8s %9s %7s %7s\n", "seat", "wins", "rolls", "turns",
                "sixes", "captures", "tokens", "wheels", "boxes", "pool", "timeout", "left");
    for (int s = 0; s < 4; ++s) {
        const SeatTotals& t = totals[s];
        if (t.matches == 0) continue;
        // Sixes are divided by rolls and the other columns by matches: 50 sixes in 300 rolls print
        // as 16.7%, however many matches they took.
        std::printf("%-5d %7.1f%% %8.1f %8.1f %6.1f%% %8.2f %8.2f %8.2f %8.2f %9.0f %7.2f %6.1f%%\n", s,
                    100.0 * Per(t.wins, t.matches), Per(t.rolls, t.matches), Per(t.turns, t.matches),
                    100.0 * Per(t.sixes, t.rolls), Per(t.captures, t.matches), Per(t.rewardTokens, t.matches),
                    Per(t.wheels, t.matches), Per(t.boxes, t.matches), Per(t.poolCoins, t.matches),
                    Per(t.timeOuts, t.matches), 100.0 * Per(t.left, t.matches));
    }
    std::printf(
        "(per match: wins share, mean rolls, turns, captures, reward tokens landed on, wheels, boxes, pool "
        "coins, time-outs; sixes as a share of rolls; left as a share of matches)\n");
    std::printf("time-out losses %lld, unfinished %lld\n", timeOutLosses, unfinished);
    std::printf("throughput: %.0f matches/s, %.0f engine inputs/s (%.3f s)\n", o.matches / seconds,
                inputs / seconds, seconds);
    // An unfinished match fails the run, so a script can tell from the exit status alone.
    return unfinished == 0 ? 0 : 1;
}
