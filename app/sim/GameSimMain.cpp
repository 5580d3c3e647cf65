#include "app/sim/GameSimMain.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/driver/Driver.h"
#include "app/sim/GameSimulator.h"
#include "engine/Debug.h"

namespace {

void PrintGameUsage() {
    std::fprintf(
        stderr,
        "usage: quadrace-sim --game [--matches N] [--mode Online_Classic|Online_Quick|Computer_Classic|"
        "Computer_Rush]\n"
        "                    [--players 2-4] [--color 0-3] [--seed S] [--data-dir DIR] "
        "[--screenshots DIR]\n");
}

bool ParseCount(std::string_view text, long long& out) {
    if (text.empty()) return false;
    const std::string s(text);
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0';
}

bool ParseGame(int argc, char** argv, long long& matches, GameSimOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--game") continue;
        if (arg == "--help" || arg == "-h") return false;
        if (i + 1 >= argc) {
            std::fprintf(stderr, "quadrace-sim: %s needs a value\n", argv[i]);
            return false;
        }
        const std::string_view value = argv[++i];
        long long n = 0;
        if (arg == "--mode") {
            const auto mode = MatchModeFromName(value);
            if (!mode) {
                std::fprintf(stderr, "quadrace-sim: unknown mode %s\n", argv[i]);
                return false;
            }
            o.mode = *mode;
        } else if (arg == "--matches" && ParseCount(value, n) && n > 0) {
            matches = n;
        } else if (arg == "--players" && ParseCount(value, n) && n >= 2 && n <= 4) {
            o.players = static_cast<int>(n);
        } else if (arg == "--color" && ParseCount(value, n) && n >= 0 && n <= 3) {
            o.color = static_cast<int>(n);
        } else if (arg == "--seed" && ParseCount(value, n) && n >= 0) {
            o.seed = static_cast<uint64_t>(n);
        } else if (arg == "--data-dir") {
            o.dataDir = std::string(value);
        } else if (arg == "--screenshots") {
            o.screenshotDir = std::string(value);
        } else {
            std::fprintf(stderr, "quadrace-sim: bad option %s %s\n", argv[i - 1], argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

bool WantsGameSimulation(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--game") return true;
    return false;
}

int RunGameSimulation(int argc, char** argv) {
    long long matches = 10;
    GameSimOptions options;
    if (!ParseGame(argc, argv, matches, options)) {
        PrintGameUsage();
        return 2;
    }
    // The game's own log would drown the figures; errors still reach the report below.
    engine::Debug::SetEcho(false);
    const auto start = std::chrono::steady_clock::now();
    GameSimulator sim(options);
    if (!sim.Launch()) {
        std::fprintf(stderr, "quadrace-sim: %s\n", sim.LastError().c_str());
        return 1;
    }
    const double bootSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "quadrace-sim: %lld matches, mode %s, %d players, colour %d, seed %llu, whole game headless\n",
        matches, std::string(MatchModeName(options.mode)).c_str(), options.players, options.color,
        static_cast<unsigned long long>(options.seed));
    std::printf("start-up %.3f s wall\n", bootSeconds);
    std::printf("%-6s %-8s %5s %9s %9s %8s %6s  %s\n", "match", "outcome", "place", "game s", "wall ms",
                "frames", "taps", "");
    long long finished = 0, wins = 0;
    double gameSeconds = 0, wallSeconds = 0;
    for (long long m = 0; m < matches; ++m) {
        const GameMatchReport r = sim.PlayMatch();
        gameSeconds += r.gameSeconds;
        wallSeconds += r.wallSeconds;
        finished += r.finished;
        wins += r.finished && r.isWin;
        std::printf("%-6lld %-8s %5d %9.1f %9.2f %8lld %6d  %s\n", m + 1,
                    !r.finished       ? "stuck"
                    : r.isWin         ? "won"
                    : r.isTimeOutLoss ? "timeout"
                                      : "lost",
                    r.rank, r.gameSeconds, r.wallSeconds * 1000, r.frames, r.taps, r.error.c_str());
        if (!r.finished) break;
    }
    const long long played = std::max(finished, 1LL);
    std::printf("matches %lld of %lld, seat 0 won %lld\n", finished, matches, wins);
    std::printf("mean game time %.1f s per match, wall time %.3f s, %.1f matches/s, %.0fx real time\n",
                gameSeconds / played, wallSeconds, wallSeconds > 0 ? finished / wallSeconds : 0.0,
                wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0);
    std::printf("peak memory %.1f MiB\n", static_cast<double>(Driver::PeakMemoryKiB()) / 1024.0);
    sim.Shutdown();
    return finished == matches ? 0 : 1;
}
