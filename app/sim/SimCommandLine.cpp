#include "app/sim/SimCommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

bool ParseNumber(std::string_view text, long long& out) {
    if (text.empty()) return false;
    const std::string s(text);
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0';
}

}  // namespace

void PrintSimUsage() {
    std::fprintf(stderr,
                 "usage: quadrace-sim [--game] [--matches N] "
                 "[--mode Online_Classic|Online_Quick|Computer_Classic|Computer_Rush|Pass_Play]\n"
                 "                    [--players 2-4] [--color 0-3] [--seed S]\n"
                 "                    with --game also [--data-dir DIR] [--screenshots DIR]\n");
}

bool ParseSimCommandLine(int argc, char** argv, SimCommandLine& o) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--game") o.game = true;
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
        } else if (arg == "--matches" && ParseNumber(value, n) && n > 0) {
            o.matches = n;
        } else if (arg == "--players" && ParseNumber(value, n) && n >= 2 && n <= 4) {
            o.players = static_cast<int>(n);
        } else if (arg == "--color" && ParseNumber(value, n) && n >= 0 && n <= 3) {
            o.color = static_cast<int>(n);
        } else if (arg == "--seed" && ParseNumber(value, n) && n >= 0) {
            o.seed = static_cast<uint64_t>(n);
        } else if (o.game && arg == "--data-dir") {
            o.dataDir = std::string(value);
        } else if (o.game && arg == "--screenshots") {
            o.screenshotDir = std::string(value);
        } else {
            std::fprintf(stderr, "quadrace-sim: bad option %s %s\n", argv[i - 1], argv[i]);
            return false;
        }
    }
    return true;
}
