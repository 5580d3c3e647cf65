#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/sim/GameSimulator.h"
#include "engine/Debug.h"
#include "player/PlayerSystem.h"
#include "shell/UIManager.h"

namespace {

class GameSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        _hook = engine::Debug::AddMainThreadHook(
            [this](const std::string& message, const std::string&, engine::LogSeverity severity) {
                // Warnings and plain messages are let through; only these three severities fail
                // the test.
                if (severity == engine::LogSeverity::Error || severity == engine::LogSeverity::Exception ||
                    severity == engine::LogSeverity::Assert)
                    errors.push_back(message);
            });
        dataDir = std::filesystem::temp_directory_path() / ("quadrace-gamesim-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, so the games start
        // without a save.
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        engine::Debug::RemoveHook(_hook);
        engine::Debug::SetEcho(true);
        // With an error code the clean-up does not throw when a file cannot be removed.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    std::filesystem::path dataDir;
    std::vector<std::string> errors;

private:
    int _hook = 0;
};

// Two matches of each rule set on the computer, from the home screen through the mode screen, the
// board (die, tokens, wheel and box tapped by the machine player), the result and its advert, back
// to the home screen; the game logs no error and counts every match.
TEST_F(GameSimTest, PlaysMatchesFromHomeToResultAndBackHome) {
    struct Case {
        MatchMode mode;
        int players;
        int color;
    };
    for (const Case& c : {Case{MatchMode::Computer_Rush, 2, 1}, Case{MatchMode::Computer_Classic, 4, 3}}) {
        SCOPED_TRACE(std::string(MatchModeName(c.mode)));
        GameSimOptions options;
        options.mode = c.mode;
        options.players = c.players;
        options.color = c.color;
        options.seed = 7;
        options.dataDir = dataDir / std::string(MatchModeName(c.mode));
        GameSimulator sim(options);
        ASSERT_TRUE(sim.Launch()) << sim.LastError();
        PlayerSystem& player = PlayerSystem::Instance();
        const int games = player.PlayerData().GameCount;
        for (int m = 0; m < 2; ++m) {
            const int largeRewards = player.GetLargeCount();
            const long long cash = player.GetCash(), coins = player.GetCoin();
            const GameMatchReport report = sim.PlayMatch();
            ASSERT_TRUE(report.finished) << "match " << m + 1 << ": " << report.error;
            EXPECT_GE(report.rank, 1);
            EXPECT_LE(report.rank, c.players);
            EXPECT_EQ(report.isWin, report.rank == 1);
            EXPECT_GT(report.taps, 5) << "the machine player tapped its way through";
            EXPECT_GT(report.gameSeconds, 10);
            // The economy figures are those of the wallet: every wheel spun and box opened is one
            // large reward, each that is not free behind a rewarded advert.
            EXPECT_EQ(report.cash, player.GetCash());
            EXPECT_EQ(report.coins, player.GetCoin());
            EXPECT_GT(report.coins, coins);
            EXPECT_GE(report.cash, cash);
            EXPECT_GT(report.wheels + report.boxes, 0);
            EXPECT_EQ(report.wheels + report.boxes, player.GetLargeCount() - largeRewards);
            EXPECT_GE(report.rewardedAdverts, 1);
            EXPECT_LE(report.rewardedAdverts, report.wheels + report.boxes + 1)
                << "a wheel, a box or the result";
            EXPECT_EQ(report.timeOuts, 0) << "the machine player taps at once";
            EXPECT_EQ(report.opponentsLeft, 0) << "computer seats stay";
        }
        EXPECT_EQ(sim.MatchesPlayed(), 2);
        EXPECT_EQ(PlayerSystem::Instance().PlayerData().GameCount - games, 2);
        EXPECT_TRUE(Framework::UIManager::Instance().IsShown("UIHomeView"));
        EXPECT_TRUE(Framework::UIManager::Instance().PopupQueue().empty());
        sim.Shutdown();
    }
    std::string all;
    for (const std::string& e : errors) all += "\n  " + e;
    EXPECT_TRUE(errors.empty()) << "errors logged:" << all;
}

// A match whose rules state stands still for the stall limit is reported as stuck with how long it
// stood still (a limit shorter than the reward pool's entrance stands in for a frozen match).
TEST_F(GameSimTest, AMatchThatStandsStillIsReportedStuck) {
    GameSimOptions options;
    options.mode = MatchMode::Computer_Rush;
    options.players = 2;
    options.dataDir = dataDir;
    options.stallSeconds = 1;
    GameSimulator sim(options);
    ASSERT_TRUE(sim.Launch()) << sim.LastError();
    const GameMatchReport report = sim.PlayMatch();
    EXPECT_FALSE(report.finished);
    EXPECT_NE(report.error.find("stood still for 1."), std::string::npos) << report.error;
    EXPECT_LT(report.gameSeconds, 30);
    EXPECT_EQ(sim.MatchesPlayed(), 0);
    sim.Shutdown();
}

}  // namespace
