#include "app/sim/GameReport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/sim/GameSimMain.h"
#include "app/sim/GameSimulator.h"
#include "app/sim/RulesSim.h"
#include "config/TableDigest.h"
#include "economy/CashOutRules.h"
#include "economy/RewardsManager.h"
#include "engine/Debug.h"
#include "player/PlayerSystem.h"

extern char** environ;

namespace {

std::string ReportFileDigest(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) return "missing";
    // In one read: the simulator itself is a large file, and byte by byte takes seconds.
    std::vector<uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) return "unreadable";
    return VekConfig::Md5Hex(bytes);
}

std::string ReportModeFolder(MatchMode mode, int career) {
    return std::string(MatchModeName(mode)) + "-" + std::to_string(career);
}

std::filesystem::path ReportSelfPath(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path(argv0) : self;
}

/// One career for a worker process to play.
struct ReportCareer {
    MatchMode mode = MatchMode::Computer_Classic;
    int career = 0;
    int matches = 0;
    std::filesystem::path folder;
    pid_t pid = -1;
    int exitCode = -1;
};

pid_t SpawnReportWorker(const std::filesystem::path& self, const SimCommandLine& o, const ReportCareer& c) {
    std::vector<std::string> args = {self.string(),     "--game",
                                     "--mode",          std::string(MatchModeName(c.mode)),
                                     "--players",       std::to_string(o.players),
                                     "--color",         std::to_string(o.color),
                                     "--seed",          std::to_string(o.seed),
                                     "--matches",       std::to_string(c.matches),
                                     "--data-dir",      (c.folder / "data").string(),
                                     "--worker-career", std::to_string(c.career),
                                     "--worker-out",    (c.folder / "matches.csv").string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (c.folder / "worker.log").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}  // namespace

std::string ReportCsvHeader() {
    return "mode,career,match,rank,win,timeout_loss,game_seconds,career_hours,cash,coins,cups,cards,"
           "cash_gain,coin_gain,cup_gain,card_gain,wheels,boxes,interstitials,rewarded_adverts,pages,"
           "time_outs,opponents_left";
}

std::string ReportCsvLine(const ReportMatchRow& r) {
    char line[512];
    std::snprintf(line, sizeof(line),
                  "%s,%d,%d,%d,%d,%d,%.3f,%.6f,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%d,%d,%d,%d,%d,%d,%d",
                  std::string(MatchModeName(r.mode)).c_str(), r.career, r.match, r.rank, r.win ? 1 : 0,
                  r.timeOutLoss ? 1 : 0, r.gameSeconds, r.careerHours, r.cash, r.coins, r.cups, r.cards,
                  r.cashGain, r.coinGain, r.cupGain, r.cardGain, r.wheels, r.boxes, r.interstitials,
                  r.rewardedAdverts, r.pages, r.timeOuts, r.opponentsLeft);
    return line;
}

bool ParseReportCsvLine(const std::string& line, ReportMatchRow& r) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    if (cells.size() != 23) return false;
    const auto mode = MatchModeFromName(cells[0]);
    if (!mode) return false;
    r.mode = *mode;
    try {
        size_t i = 1;
        auto integer = [&] { return std::stoll(cells[i++]); };
        auto real = [&] { return std::stod(cells[i++]); };
        r.career = static_cast<int>(integer());
        r.match = static_cast<int>(integer());
        r.rank = static_cast<int>(integer());
        r.win = integer() != 0;
        r.timeOutLoss = integer() != 0;
        r.gameSeconds = real();
        r.careerHours = real();
        for (long long* v :
             {&r.cash, &r.coins, &r.cups, &r.cards, &r.cashGain, &r.coinGain, &r.cupGain, &r.cardGain})
            *v = integer();
        for (int* v : {&r.wheels, &r.boxes, &r.interstitials, &r.rewardedAdverts, &r.pages, &r.timeOuts,
                       &r.opponentsLeft})
            *v = static_cast<int>(integer());
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

double ReportPercentile(std::vector<double> values, int p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(p / 100.0 * static_cast<double>(values.size()));
    const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
    return values[index];
}

long long ReportCashCap() {
    long long cap = 0;
    for (const LargeNumDefine& t : RewardsManager::Instance().LargeNum) {
        if (t.itemType != ItemType::Cash || t.LimitNum < 0) continue;
        // A spread of s pays R - s to R + s - 1; a spread of 0 pays R.
        auto most = [](int32_t r, int32_t s) { return s > 0 ? r + s - 1 : r; };
        const long long pay =
            std::max(most(t.RewardCount_H, t.FloatCount_H), most(t.RewardCount_L, t.FloatCount_L));
        if (pay > 0) cap = std::max(cap, t.LimitNum + pay);
    }
    return cap;
}

std::vector<ReportTarget> ReportTargets() {
    const long long cap = ReportCashCap();
    std::vector<ReportTarget> targets;
    // The four rows of the cash-out screen, as the screen fills them.
    for (int row = 0; row < 4; ++row) {
        const BankInfoData data = CashOutRules::RowData(row, 0, 0);
        ReportTarget t;
        t.isCash = data.isCash;
        if (data.isCash) {
            t.amount = 100LL * data.Num;
            t.reachable = std::min(t.amount, cap);
            t.name = "cash-out row " + data.NumText + " (cash)";
        } else {
            t.amount = static_cast<long long>(data.Num) * CashOutRules::kCoinsPerCash;
            t.reachable = t.amount;
            t.name = "cash-out row " + data.NumText + " (" + std::to_string(t.amount / 1000000) + "M coins)";
        }
        targets.push_back(t);
    }
    return targets;
}

uint64_t ReportCareerSeed(uint64_t seed, MatchMode mode, int career) {
    // Below 2^63, so that a worker's seed prints and reads back as the signed number it is.
    return SimMatchSeed(SimMatchSeed(seed, 1000 + static_cast<uint64_t>(mode)),
                        static_cast<uint64_t>(career)) >>
           1;
}

int RunGameReportWorker(const SimCommandLine& o) {
    const SimDataFolder folder(o.dataDir);
    if (folder.Problem()) {
        std::fprintf(stderr, "quadrace-sim: %s\n", folder.Problem()->c_str());
        return 1;
    }
    GameSimOptions options;
    options.mode = o.mode;
    options.players = o.players;
    options.color = o.color;
    options.seed = ReportCareerSeed(o.seed, o.mode, o.workerCareer);
    options.dataDir = folder.Path();
    engine::Debug::SetEcho(false);
    const auto savedSince = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(2);
    GameSimulator sim(options);
    if (!sim.Launch()) {
        std::fprintf(stderr, "quadrace-sim: %s\n", sim.LastError().c_str());
        return 1;
    }
    PlayerSystem& player = PlayerSystem::Instance();
    long long cash = player.GetCash(), coins = player.GetCoin(), cups = player.GetCupCount(), cards = 0;
    if (const auto card = player.PlayerData().AllPropDic.find(ItemType::Card);
        card != player.PlayerData().AllPropDic.end())
        cards = card->second;
    std::string lines;
    double hours = 0;
    for (long long m = 0; m < o.matches; ++m) {
        const GameMatchReport r = sim.PlayMatch();
        if (!r.finished) {
            std::fprintf(stderr, "quadrace-sim: career %d, match %lld: %s\n", o.workerCareer, m + 1,
                         r.error.c_str());
            return 1;
        }
        ReportMatchRow row;
        row.mode = o.mode;
        row.career = o.workerCareer;
        row.match = static_cast<int>(m + 1);
        row.rank = r.rank;
        row.win = r.isWin;
        row.timeOutLoss = r.isTimeOutLoss;
        // Kept to the precision written, so that sums read back equal sums made here.
        row.gameSeconds = std::round(r.gameSeconds * 1000) / 1000;
        hours += row.gameSeconds / 3600;
        row.careerHours = hours;
        row.cash = r.cash;
        row.coins = r.coins;
        row.cups = r.cups;
        row.cards = r.cards;
        row.cashGain = r.cash - cash;
        row.coinGain = r.coins - coins;
        row.cupGain = r.cups - cups;
        row.cardGain = r.cards - cards;
        cash = r.cash, coins = r.coins, cups = r.cups, cards = r.cards;
        row.wheels = r.wheels;
        row.boxes = r.boxes;
        row.interstitials = r.interstitials;
        row.rewardedAdverts = r.rewardedAdverts;
        row.pages = r.pages;
        row.timeOuts = r.timeOuts;
        row.opponentsLeft = r.opponentsLeft;
        lines += ReportCsvLine(row) + "\n";
    }
    sim.Shutdown();
    if (const auto problem = SimSaveProblem(folder.Path(), savedSince)) {
        std::fprintf(stderr, "quadrace-sim: %s\n", problem->c_str());
        return 1;
    }
    const std::filesystem::path out = o.workerOut;
    const std::filesystem::path partial = out.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << lines;
        if (!file.flush()) {
            std::fprintf(stderr, "quadrace-sim: cannot write %s\n", partial.string().c_str());
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, out, ec);
    if (ec) {
        std::fprintf(stderr, "quadrace-sim: cannot write %s: %s\n", out.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    return 0;
}

int RunGameReport(const SimCommandLine& o, const char* argv0) {
    const long long perMode = o.matches > 0 ? o.matches : 100;
    // Every career is a worker process and a folder, and every match a row held in memory.
    constexpr long long kMostReportMatches = 10'000'000;
    if (perMode * static_cast<long long>(o.modes.size()) > kMostReportMatches) {
        std::fprintf(stderr, "quadrace-sim: a report holds at most %lld matches in all\n",
                     kMostReportMatches);
        return 2;
    }
    const std::filesystem::path dir = o.reportDir;
    const std::filesystem::path work = dir / "workers";
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    std::filesystem::create_directories(work, ec);
    if (!std::filesystem::is_directory(work)) {
        std::fprintf(stderr, "quadrace-sim: the report folder %s cannot be made\n", dir.string().c_str());
        return 1;
    }
    std::vector<ReportCareer> careers;
    for (MatchMode mode : o.modes) {
        for (long long first = 0, career = 0; first < perMode; first += o.careerMatches, ++career) {
            ReportCareer c;
            c.mode = mode;
            c.career = static_cast<int>(career);
            c.matches = static_cast<int>(std::min<long long>(o.careerMatches, perMode - first));
            c.folder = work / ReportModeFolder(mode, c.career);
            std::filesystem::create_directories(c.folder, ec);
            careers.push_back(c);
        }
    }
    const int jobs = std::clamp(o.jobs > 0 ? o.jobs : AvailableCores(), 1, static_cast<int>(careers.size()));
    std::printf(
        "quadrace-sim: report of %lld matches per mode in %zu careers of up to %d matches, %d worker "
        "processes, into %s\n",
        perMode, careers.size(), o.careerMatches, jobs, dir.string().c_str());
    std::fflush(stdout);
    const std::filesystem::path self = ReportSelfPath(argv0);
    const auto start = std::chrono::steady_clock::now();
    size_t next = 0, running = 0, done = 0;
    bool failed = false;
    while (done < careers.size()) {
        while (!failed && running < static_cast<size_t>(jobs) && next < careers.size()) {
            ReportCareer& c = careers[next++];
            c.pid = SpawnReportWorker(self, o, c);
            if (c.pid < 0) {
                std::fprintf(stderr, "quadrace-sim: cannot start a worker process (%s)\n",
                             self.string().c_str());
                failed = true;
                break;
            }
            ++running;
        }
        if (running == 0) break;
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) break;
        for (ReportCareer& c : careers) {
            if (c.pid != pid) continue;
            c.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            --running;
            ++done;
            if (c.exitCode != 0) {
                std::fprintf(stderr, "quadrace-sim: the worker of %s career %d failed (exit %d); see %s\n",
                             std::string(MatchModeName(c.mode)).c_str(), c.career, c.exitCode,
                             (c.folder / "worker.log").string().c_str());
                failed = true;
            }
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (failed) return 1;

    std::vector<ReportMatchRow> rows;
    for (const ReportCareer& c : careers) {
        std::ifstream in(c.folder / "matches.csv");
        int count = 0;
        for (std::string line; std::getline(in, line);) {
            ReportMatchRow row;
            if (!ParseReportCsvLine(line, row)) {
                std::fprintf(stderr, "quadrace-sim: a damaged record in %s\n",
                             (c.folder / "matches.csv").string().c_str());
                return 1;
            }
            rows.push_back(row);
            ++count;
        }
        if (count != c.matches) {
            std::fprintf(stderr, "quadrace-sim: %s holds %d of %d matches\n",
                         (c.folder / "matches.csv").string().c_str(), count, c.matches);
            return 1;
        }
    }

    ReportSettings settings;
    settings.modes = o.modes;
    settings.matchesPerMode = perMode;
    settings.careerMatches = o.careerMatches;
    settings.players = o.players;
    settings.color = o.color;
    settings.seed = o.seed;
    const GameSimOptions defaults;
    settings.advertSeconds = defaults.advertSeconds;
    settings.stallSeconds = defaults.stallSeconds;
    settings.build = "quadrace-sim " + ReportFileDigest(self);
    settings.command = "quadrace-sim --game --report DIR --matches " + std::to_string(perMode) + " --mode ";
    for (size_t i = 0; i < o.modes.size(); ++i)
        settings.command += (i ? "," : "") + std::string(MatchModeName(o.modes[i]));
    settings.command += " --players " + std::to_string(o.players) + " --color " + std::to_string(o.color) +
                        " --seed " + std::to_string(o.seed) + " --career-matches " +
                        std::to_string(o.careerMatches);
    const std::filesystem::path data = QUADRACE_DATA_DIR;
    settings.tableDigest = ReportFileDigest(data / "Assets/AssetBundle/ConfigDefine/Table.bytes");
    settings.settingsDigest = ReportFileDigest(data / "settings.json");

    std::string error;
    if (!WriteGameReport(dir.string(), settings, rows, error)) {
        std::fprintf(stderr, "quadrace-sim: %s\n", error.c_str());
        return 1;
    }
    std::filesystem::remove_all(work, ec);
    double hours = 0;
    for (const ReportMatchRow& r : rows) hours += r.gameSeconds / 3600;
    std::printf(
        "%zu matches, %.1f game hours in %.1f s wall (%.1f matches/s); wrote report.csv, summary.json and "
        "report.html\n",
        rows.size(), hours, wall, wall > 0 ? static_cast<double>(rows.size()) / wall : 0.0);
    return 0;
}
