#include "app/sim/SimCommandLine.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace {

enum class SimNumber { Ok, NotANumber, OutOfRange };

SimNumber ParseSimNumber(std::string_view text, long long& out) {
    if (text.empty() || text.front() == ' ' || text.front() == '+') return SimNumber::NotANumber;
    const std::string s(text);
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    if (!end || *end != '\0' || end == s.c_str()) return SimNumber::NotANumber;
    return errno == ERANGE ? SimNumber::OutOfRange : SimNumber::Ok;
}

/// Reads a whole number in [low, high]; prints why not.
bool ReadSimNumber(std::string_view option, std::string_view value, long long low, long long high,
                   long long& out) {
    const SimNumber parsed = ParseSimNumber(value, out);
    if (parsed == SimNumber::NotANumber) {
        std::fprintf(stderr, "quadrace-sim: %.*s takes a whole number, not \"%.*s\"\n",
                     static_cast<int>(option.size()), option.data(), static_cast<int>(value.size()),
                     value.data());
        return false;
    }
    if (parsed == SimNumber::OutOfRange || out < low || out > high) {
        std::fprintf(stderr, "quadrace-sim: %.*s %.*s is out of range (%lld to %lld)\n",
                     static_cast<int>(option.size()), option.data(), static_cast<int>(value.size()),
                     value.data(), low, high);
        return false;
    }
    return true;
}

bool ReadSimModes(std::string_view value, bool allowList, std::vector<MatchMode>& out) {
    out.clear();
    while (true) {
        const size_t comma = value.find(',');
        const std::string_view name = value.substr(0, comma);
        const auto mode = MatchModeFromName(name);
        if (!mode) {
            std::fprintf(stderr, "quadrace-sim: unknown mode \"%.*s\"\n", static_cast<int>(name.size()),
                         name.data());
            return false;
        }
        out.push_back(*mode);
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    if (out.size() > 1 && !allowList) {
        std::fprintf(stderr, "quadrace-sim: a list of modes needs --game --report\n");
        return false;
    }
    return true;
}

}  // namespace

int AvailableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return count;
    }
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void PrintSimUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: quadrace-sim [--matches N] [--mode MODE] [--players 2-4] [--color 0-3] [--seed S]\n"
                 "                    [--jobs N]\n"
                 "       quadrace-sim --game [--matches N] [--mode MODE] [--players 2-4] [--color 0-3]\n"
                 "                    [--seed S] [--data-dir DIR] [--screenshots DIR]\n"
                 "       quadrace-sim --game --report DIR [--matches N] [--mode MODE[,MODE...]]\n"
                 "                    [--players 2-4] [--color 0-3] [--seed S] [--jobs N]\n"
                 "                    [--career-matches M]\n"
                 "MODE is Online_Classic, Online_Quick, Computer_Classic, Computer_Rush or Pass_Play.\n"
                 "Without --game the matches are played through the rules alone on N threads (--jobs,\n"
                 "default one per core); the figures are the same for any N. With --game they are\n"
                 "played through the whole game headless; --report writes report.csv, summary.json\n"
                 "and report.html into DIR, each simulated player playing M matches (default 50) from a\n"
                 "fresh wallet in a worker process of its own.\n");
}

SimParse ParseSimCommandLine(int argc, char** argv, SimCommandLine& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return SimParse::Help;
        if (arg == "--game") o.game = true;
    }
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--report" && i + 1 < argc) o.reportDir = argv[i + 1];
    const bool report = o.game && !o.reportDir.empty();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--game") continue;
        if (i + 1 >= argc) {
            std::fprintf(stderr, "quadrace-sim: %s needs a value\n", argv[i]);
            return SimParse::Error;
        }
        const std::string_view value = argv[++i];
        long long n = 0;
        bool ok = true;
        if (arg == "--mode") {
            ok = ReadSimModes(value, report, o.modes);
        } else if (arg == "--matches") {
            ok = ReadSimNumber(arg, value, 1, 1'000'000'000'000LL, n);
            o.matches = n;
        } else if (arg == "--players") {
            ok = ReadSimNumber(arg, value, 2, 4, n);
            o.players = static_cast<int>(n);
        } else if (arg == "--color") {
            ok = ReadSimNumber(arg, value, 0, 3, n);
            o.color = static_cast<int>(n);
        } else if (arg == "--seed") {
            ok = ReadSimNumber(arg, value, 0, INT64_MAX, n);
            o.seed = static_cast<uint64_t>(n);
        } else if (arg == "--jobs" && (!o.game || report)) {
            ok = ReadSimNumber(arg, value, 1, 1024, n);
            o.jobs = static_cast<int>(n);
        } else if (arg == "--jobs") {
            std::fprintf(stderr,
                         "quadrace-sim: a whole-game run plays in one process; --jobs goes with the rules "
                         "mode or with --game --report\n");
            return SimParse::Error;
        } else if (o.game && arg == "--data-dir") {
            o.dataDir = std::string(value);
        } else if (o.game && arg == "--screenshots") {
            o.screenshotDir = std::string(value);
        } else if (o.game && arg == "--report") {
            ok = !value.empty();
            if (!ok) std::fprintf(stderr, "quadrace-sim: --report needs a folder\n");
        } else if (report && arg == "--career-matches") {
            ok = ReadSimNumber(arg, value, 1, 1'000'000, n);
            o.careerMatches = static_cast<int>(n);
        } else if (o.game && arg == "--worker-career") {
            ok = ReadSimNumber(arg, value, 0, 1'000'000'000, n);
            o.workerCareer = static_cast<int>(n);
        } else if (o.game && arg == "--worker-out") {
            o.workerOut = std::string(value);
        } else {
            std::fprintf(stderr, "quadrace-sim: unknown option %s%s\n", argv[i - 1],
                         o.game ? "" : " (without --game)");
            return SimParse::Error;
        }
        if (!ok) return SimParse::Error;  // the reason is printed
    }
    o.mode = o.modes.front();
    if (report && (!o.dataDir.empty() || !o.screenshotDir.empty())) {
        std::fprintf(stderr,
                     "quadrace-sim: --report gives every worker a data folder of its own inside DIR; "
                     "--data-dir and --screenshots do not go with it\n");
        return SimParse::Error;
    }
    if (o.workerCareer >= 0 && o.workerOut.empty()) {
        std::fprintf(stderr, "quadrace-sim: --worker-career needs --worker-out\n");
        return SimParse::Error;
    }
    return SimParse::Run;
}
