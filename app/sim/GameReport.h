#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/sim/SimCommandLine.h"
#include "match/rules/MatchMode.h"

/// One whole-game match of a report: one row of report.csv.
struct ReportMatchRow {
    MatchMode mode = MatchMode::Computer_Classic;
    /// The simulated player (a fresh wallet in a data folder of its own) and its match, from 1.
    int career = 0;
    int match = 0;
    int rank = 0;
    bool win = false;
    bool timeOutLoss = false;
    double gameSeconds = 0;
    /// Game hours this player has played, this match included.
    double careerHours = 0;
    /// Balances after the match, and what the match changed of them.
    long long cash = 0, coins = 0, cups = 0, cards = 0;
    long long cashGain = 0, coinGain = 0, cupGain = 0, cardGain = 0;
    int wheels = 0, boxes = 0, interstitials = 0, rewardedAdverts = 0, pages = 0, timeOuts = 0,
        opponentsLeft = 0;

    bool operator==(const ReportMatchRow&) const = default;
};

/// The columns of report.csv.
std::string ReportCsvHeader();
std::string ReportCsvLine(const ReportMatchRow& row);
/// Reads one line written by ReportCsvLine; false when it does not parse.
bool ParseReportCsvLine(const std::string& line, ReportMatchRow& row);

/// The p-th percentile (nearest rank) of `values`; 0 for none.
double ReportPercentile(std::vector<double> values, int p);

/// A balance a designer watches for: a cash-out row (cash, or coins at 200,000 to one cash unit) or
/// the highest cash balance the reward tables can pay out to.
struct ReportTarget {
    std::string name;
    bool isCash = true;
    /// The balance to reach: cash in hundredths, or coins.
    long long amount = 0;
    /// The balance the tables allow (the cash cap) when that is below the row's amount; else `amount`.
    long long reachable = 0;
};

/// The cash-out rows and the tables' cash cap.
std::vector<ReportTarget> ReportTargets();
/// The highest cash balance (hundredths) that large rewards can pay out to: above it a cash pick
/// yields nothing, and cash comes from large rewards alone.
long long ReportCashCap();

/// How the report was made, as it names itself.
struct ReportSettings {
    std::vector<MatchMode> modes;
    long long matchesPerMode = 0;
    int careerMatches = 0;
    int players = 4;
    int color = 0;
    uint64_t seed = 1;
    double advertSeconds = 0;
    double stallSeconds = 0;
    std::string build;
    std::string command;
    /// Digests of the data the game ran on.
    std::string tableDigest, settingsDigest;
};

/// The seed of career `career` of mode `mode` in a report seeded with `seed`.
uint64_t ReportCareerSeed(uint64_t seed, MatchMode mode, int career);

/// Writes report.csv, summary.json and report.html into `dir` from the rows (ordered by mode, career,
/// match); false with `error` set when a file cannot be written. The files depend on the rows and the
/// settings alone, so the same command gives the same files.
bool WriteGameReport(const std::string& dir, const ReportSettings& settings,
                     const std::vector<ReportMatchRow>& rows, std::string& error);

/// quadrace-sim --game --report DIR: runs the careers in worker processes, then writes the report.
int RunGameReport(const SimCommandLine& commandLine, const char* argv0);
/// A report's worker: one career, its rows written to --worker-out.
int RunGameReportWorker(const SimCommandLine& commandLine);
