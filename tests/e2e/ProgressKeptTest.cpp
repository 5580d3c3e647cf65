#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/sim/GameSimulator.h"
#include "engine/DataFolderLock.h"
#include "engine/Debug.h"
#include "engine/Preferences.h"
#include "player/DS_Android.h"
#include "player/DataStore.h"
#include "player/JsonUtil.h"
#include "player/PlayerSystem.h"
#include "shell/EventCenter.h"
#include "tests/e2e/GameFlowFixture.h"

namespace {

namespace fs = std::filesystem;

class ProgressKept : public GameFlow {
protected:
    /// The game's data folder in a launch with Options().
    fs::path Data() const { return Options().dataDir; }

    /// The player record as a restarted game would find it on disk right now.
    std::optional<PlayerData> RecordOnDisk() {
        // What the game has handed to its writer thread is on the disk a moment later.
        DataStore::Flush();
        DS_Android store(dataDir);
        const std::optional<std::string> text = store.Read("PlayerData");
        if (!text) return std::nullopt;
        PlayerData record;
        if (JsonUtil::TryFill(*text, record)) return std::nullopt;
        return record;
    }
};

// A kill after a match loses nothing of it: the result, the match's rewards and the first-start
// flag are on disk while the game still runs, before any focus loss, pause or quit would save.
TEST_F(ProgressKept, AMatchIsOnDiskBeforeTheGameQuits) {
    GameSimOptions options;
    options.mode = MatchMode::Computer_Rush;
    options.players = 2;
    options.seed = 11;
    options.dataDir = dataDir;
    GameSimulator sim(options);
    ASSERT_TRUE(sim.Launch()) << sim.LastError();
    std::optional<PlayerData> before = RecordOnDisk();
    ASSERT_TRUE(before) << "a fresh record is written at once";
    EXPECT_FALSE(before->isFristOpen);
    for (int m = 1; m <= 2; ++m) {
        const GameMatchReport report = sim.PlayMatch();
        ASSERT_TRUE(report.finished) << report.error;
        const std::optional<PlayerData> onDisk = RecordOnDisk();
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(onDisk->GameCount, m);
        // A change of the last frame is written at the start of the next.
        sim.GetDriver().Frames(1);
        EXPECT_EQ(RecordOnDisk(), PlayerSystem::Instance().PlayerData()) << "the whole record, wallet included";
    }
    EXPECT_GT(PlayerSystem::Instance().GetCoin(), 0);
    sim.Shutdown();
}

// A save that is there but cannot be read is kept as it is: the game plays on with a fresh record,
// says so, and writes nothing over it, even when it loses focus and quits.
TEST_F(ProgressKept, AnUnreadableSaveSurvivesTheSession) {
    fs::create_directories(Data() / "Saving");
    const fs::path save = Data() / "Saving" / "PlayerData.dat";
    fs::create_symlink("/proc/self/mem", save);  // every read fails with an I/O error
    Launch();
    BootToHome();
    EXPECT_TRUE(Shown("UIHomeView"));
    ASSERT_TRUE(driver.RunUntil([&] { return driver.ReadText("Tips/MessageText").has_value(); }, 1));
    EXPECT_EQ(driver.ReadText("Tips/MessageText"),
              "Saved progress could not be read. Restart the game to try again.");
    Shot("unreadable-save-tip");
    EXPECT_EQ(CountLines("Save PlayerData.dat cannot be read ("), 1);
    PlayerSystem::Instance().AddItem(ItemType::Coin, 50);
    driver.Frames(2);
    driver.SendFocus(false);
    driver.Shutdown();
    EXPECT_TRUE(fs::is_symlink(save));
    EXPECT_EQ(fs::read_symlink(save), "/proc/self/mem");
    for (const auto& entry : fs::directory_iterator(Data() / "Saving"))
        EXPECT_FALSE(entry.path().filename().string().starts_with("PlayerData.dat.")) << entry.path();
}

// A second game on the same data folder is turned away: the driver says why, and the game's
// command exits with an error on stderr.
TEST_F(ProgressKept, ASecondGameOnTheSameFolderIsRefused) {
    std::string error;
    std::optional<engine::DataFolderLock> held = engine::DataFolderLock::Acquire(Data(), error);
    ASSERT_TRUE(held) << error;
    Driver second;
    DriverOptions options = Options();
    EXPECT_FALSE(second.Launch(options));
    EXPECT_EQ(second.LastError(), "the game is already running on the data folder " + Data().string());

    const std::string command = std::string(QUADRACE_GAME_BINARY) + " --headless --frames 1 --data-dir '" +
                                Data().string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << output;
    EXPECT_NE(output.find("quadrace: the game is already running on the data folder"), std::string::npos)
        << output;

    held.reset();
    Launch();
    BootToHome();
}

// A preferences file too deep to write back would crash every start at the first preference write;
// it is moved aside and the game reaches its home screen with a fresh store that saves.
TEST_F(ProgressKept, ADeepPreferencesFileStillReachesHome) {
    fs::create_directories(Data());
    std::ofstream(Data() / "Preferences.json")
        << "{\"clipVolume\":" << std::string(100000, '[') << std::string(100000, ']') << "}";
    LaunchToHome();
    EXPECT_TRUE(Shown("UIHomeView"));
    EXPECT_TRUE(fs::exists(Data() / "Preferences.json.damaged"));
    engine::Preferences::Instance().SetInt("musicVolume", 0);
    driver.SendFocus(false);
    EXPECT_EQ(engine::Preferences(Data() / "Preferences.json").GetInt("musicVolume", 1), 0);
}

// The top bar shows cash from whole hundredths: 1,234,567.89 stays exact (single precision made it .88).
TEST_F(ProgressKept, TheTopBarShowsCashExactly) {
    LaunchToHome();
    PlayerSystem::Instance().AddItem(ItemType::Cash, 123456789);
    Framework::EventCenter::Broadcast(Framework::EventMsgType::CashChange);
    driver.Frames(1);
    EXPECT_EQ(driver.ReadText("UITopInfoView/CashText"), "1,234,567.89");
    Shot("topbar-cash");
}

}  // namespace
