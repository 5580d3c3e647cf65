#pragma once

#include <cstdint>
#include <string>

#include "match/rules/MatchMode.h"

/// The simulator's command line, shared by the rules mode and the whole-game mode (--game).
struct SimCommandLine {
    bool game = false;
    long long matches = 0;  // 0: the mode's default
    MatchMode mode = MatchMode::Computer_Classic;
    int players = 4;
    int color = 0;
    uint64_t seed = 1;
    std::string dataDir;        // --game only
    std::string screenshotDir;  // --game only
};

/// Reads the options; prints what is wrong and returns false on a bad or unknown one, or on --help.
bool ParseSimCommandLine(int argc, char** argv, SimCommandLine& out);
void PrintSimUsage();
