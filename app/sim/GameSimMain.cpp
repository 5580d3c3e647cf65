#include "app/sim/GameSimMain.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/driver/Driver.h"
#include "app/sim/GameSimulator.h"
#include "engine/Debug.h"

SimDataFolder::SimDataFolder(const std::string& named) {
    std::error_code ec;
    if (named.empty()) {
        _temporary = true;
        static int counter = 0;
        _path = std::filesystem::temp_directory_path(ec) /
                ("quadrace-sim-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_path, ec);
    } else {
        _path = named;
    }
    std::filesystem::create_directories(_path, ec);
    if (!std::filesystem::is_directory(_path)) {
        _problem = "the data folder " + _path.string() + " cannot be made" + (ec ? ": " + ec.message() : "");
        return;
    }
    // A folder that exists may still refuse files (read-only, or full).
    const std::filesystem::path probe = _path / (".quadrace-sim-probe-" + std::to_string(::getpid()));
    bool written = false;
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        written = out && (out << "probe") && (out.flush(), static_cast<bool>(out));
    }
    std::filesystem::remove(probe, ec);
    if (!written) _problem = "nothing can be saved in the data folder " + _path.string();
}

SimDataFolder::~SimDataFolder() {
    if (!_temporary) return;
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

std::optional<std::string> SimSaveProblem(const std::filesystem::path& dataDir,
                                          std::filesystem::file_time_type since) {
    const std::filesystem::path save = dataDir / "Saving" / "PlayerData.dat";
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(save, ec);
    if (ec) return "the player record was not saved (" + save.string() + ": " + ec.message() + ")";
    if (written < since)
        return "the player record was not saved: " + save.string() + " is older than the run";
    return std::nullopt;
}

int RunGameSimulation(const SimCommandLine& commandLine) {
    const long long matches = commandLine.matches > 0 ? commandLine.matches : 10;
    const SimDataFolder folder(commandLine.dataDir);
    if (folder.Problem()) {
        std::fprintf(stderr, "quadrace-sim: %s\n", folder.Problem()->c_str());
        return 1;
    }
    GameSimOptions options;
    options.mode = commandLine.mode;
    options.players = commandLine.players;
    options.color = commandLine.color;
    options.seed = commandLine.seed;
    options.dataDir = folder.Path();
    if (!commandLine.screenshotDir.empty()) options.screenshotDir = commandLine.screenshotDir;
    // The game's own log would drown the figures; errors still reach the report below.
    engine::Debug::SetEcho(false);
    // File times are coarse on some file systems: a save in the same tick as the start still counts.
    const auto savedSince = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(2);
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
    if (const auto problem = SimSaveProblem(folder.Path(), savedSince)) {
        std::fprintf(stderr, "quadrace-sim: %s\n", problem->c_str());
        return 1;
    }
    return finished == matches ? 0 : 1;
}
