#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "match/rules/MatchMode.h"

/// The simulator's command line, shared by the rules mode and the whole-game mode (--game).
struct SimCommandLine {
    bool game = false;
    long long matches = 0;  // 0: the mode's default
    MatchMode mode = MatchMode::Computer_Classic;
    /// Every mode named by --mode (a comma-separated list for --report; one mode otherwise).
    std::vector<MatchMode> modes{MatchMode::Computer_Classic};
    int players = 4;
    int color = 0;
    uint64_t seed = 1;
    /// Threads (rules mode) or worker processes (--report); 0: one per core.
    int jobs = 0;
    std::string dataDir;        // --game only
    std::string screenshotDir;  // --game only
    /// --game: writes the economy report into this folder.
    std::string reportDir;
    /// --report: matches each simulated player plays in a row from a fresh wallet.
    int careerMatches = 50;
    /// Internal (a report's worker process): plays this career and writes its records to workerOut.
    int workerCareer = -1;
    std::string workerOut;
};

enum class SimParse {
    Run,
    /// --help: print the usage on standard output and exit 0.
    Help,
    /// Something was wrong (already printed): print the usage on standard error and exit 2.
    Error,
};

/// Reads the options; prints what is wrong on a bad, unknown or out-of-range one.
SimParse ParseSimCommandLine(int argc, char** argv, SimCommandLine& out);
void PrintSimUsage(std::FILE* to);
/// The number of cores this process may use (at least 1).
int AvailableCores();
