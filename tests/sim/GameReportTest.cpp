#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/sim/GameReport.h"

namespace {

std::string ReadReportFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GameReportTest, PercentilesAreNearestRank) {
    struct Case {
        std::vector<double> values;
        int p;
        double expected;
    };
    const Case cases[] = {
        {{}, 50, 0},
        {{7}, 10, 7},
        {{7}, 90, 7},
        {{5, 1, 4, 2, 3}, 50, 3},
        {{5, 1, 4, 2, 3}, 10, 1},
        {{5, 1, 4, 2, 3}, 90, 5},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, 1},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 50, 5},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 90, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(ReportPercentile(c.values, c.p), c.expected) << c.p;
}

// The reward tables stop paying cash at $997.91, below both cash-out rows: those are measured at
// the cap, the coin rows at their own amounts.
TEST(GameReportTest, CashRowsAreMeasuredAtTheTablesCap) {
    EXPECT_EQ(ReportCashCap(), 99791);
    const std::vector<ReportTarget> targets = ReportTargets();
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(targets[0].amount, 100000);
    EXPECT_EQ(targets[0].reachable, 99791);
    EXPECT_EQ(targets[1].amount, 200000);
    EXPECT_EQ(targets[1].reachable, 99791);
    EXPECT_FALSE(targets[2].isCash);
    EXPECT_EQ(targets[2].reachable, 200000000);
    EXPECT_EQ(targets[3].reachable, 400000000);
}

TEST(GameReportTest, CsvLinesReadBack) {
    ReportMatchRow row;
    row.mode = MatchMode::Online_Quick;
    row.career = 3;
    row.match = 17;
    row.rank = 2;
    row.timeOutLoss = true;
    row.gameSeconds = 612.345;
    row.careerHours = 2.5;
    row.cash = 99791;
    row.coins = 1234567890123;
    row.cashGain = -5;
    row.wheels = 4;
    row.opponentsLeft = 2;
    ReportMatchRow back;
    ASSERT_TRUE(ParseReportCsvLine(ReportCsvLine(row), back));
    EXPECT_EQ(back, row);
    for (const char* bad :
         {"", "Online_Quick,1,2", "Bogus,3,17,2,0,1,612.345,2.5,1,1,0,0,0,0,0,0,4,0,0,0,0,0,2",
          "Online_Quick,x,17,2,0,1,612.345,2.5,1,1,0,0,0,0,0,0,4,0,0,0,0,0,2"})
        EXPECT_FALSE(ParseReportCsvLine(bad, back)) << bad;
}

// Two players of one mode, hand-made: the summary's balances, rates and matches to the targets follow
// from the rows, and the page draws its charts inline.
TEST(GameReportTest, SummaryFollowsTheRows) {
    std::vector<ReportMatchRow> rows;
    auto add = [&](int career, int match, long long cash, long long coins, int rewarded, bool win) {
        ReportMatchRow r;
        r.mode = MatchMode::Computer_Classic;
        r.career = career;
        r.match = match;
        r.gameSeconds = 600;
        r.careerHours = match / 6.0;
        r.cash = cash;
        r.coins = coins;
        r.rewardedAdverts = rewarded;
        r.win = win;
        rows.push_back(r);
    };
    add(0, 1, 40000, 1000, 2, true);
    add(0, 2, 99791, 250000000, 2, true);
    add(0, 3, 99791, 260000000, 2, false);
    add(1, 1, 30000, 500, 4, false);
    add(1, 2, 60000, 900, 4, false);
    add(1, 3, 90000, 1200, 4, true);
    ReportSettings settings;
    settings.modes = {MatchMode::Computer_Classic};
    settings.matchesPerMode = 6;
    settings.careerMatches = 3;
    settings.seed = 9;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quadrace-report-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(WriteGameReport(dir.string(), settings, rows, error)) << error;

    const auto summary = nlohmann::json::parse(ReadReportFile(dir / "summary.json"));
    const auto& mode = summary["modes"][0];
    EXPECT_EQ(mode["mode"], "Computer_Classic");
    EXPECT_EQ(mode["careers"], 2);
    EXPECT_DOUBLE_EQ(mode["win_share"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(mode["game_hours"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(mode["per_hour"]["rewarded_adverts"]["all"].get<double>(), 18.0);
    EXPECT_DOUBLE_EQ(mode["per_hour"]["rewarded_adverts"]["p10"].get<double>(), 12.0);
    EXPECT_DOUBLE_EQ(mode["per_hour"]["rewarded_adverts"]["p90"].get<double>(), 24.0);
    EXPECT_DOUBLE_EQ(mode["balances"][1]["cash"]["p10"].get<double>(), 60000);
    EXPECT_DOUBLE_EQ(mode["balances"][1]["cash"]["p90"].get<double>(), 99791);
    const auto& cap = mode["targets"][0];
    EXPECT_EQ(cap["careers_reaching"], 1);
    EXPECT_FALSE(cap["reachable_under_tables"].get<bool>());
    EXPECT_DOUBLE_EQ(cap["matches"]["p50"].get<double>(), 2);
    EXPECT_EQ(mode["targets"][2]["careers_reaching"], 1);  // 200M coins, in match 2
    EXPECT_EQ(mode["targets"][3]["careers_reaching"], 0);
    EXPECT_FALSE(mode["targets"][3].contains("matches"));

    const std::string csv = ReadReportFile(dir / "report.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 7);
    const std::string html = ReadReportFile(dir / "report.html");
    EXPECT_EQ(html.find("<script"), std::string::npos);
    size_t charts = 0;
    for (size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) ++charts;
    EXPECT_EQ(charts, 4u) << "cash, coins, adverts per hour, win share";
    EXPECT_NE(html.find("Cash over matches played"), std::string::npos);
    EXPECT_NE(html.find("$997.91 (the tables' cap)"), std::string::npos) << "cash is shown in dollars";
    std::filesystem::remove_all(dir);
}

}  // namespace
