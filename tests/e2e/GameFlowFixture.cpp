#include "GameFlowFixture.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/SceneManager.h"
#include "sdk/SdkBridgeSetup.h"
#include "sdk/standin/KelmorSdkStandIn.h"
#include "shell/GameEnter.h"
#include "shell/UIManager.h"

void GameFlow::SetUp() {
    engine::Debug::SetEcho(false);
    _hook = engine::Debug::AddMainThreadHook([this](const std::string& message, const std::string&,
                                                    engine::LogSeverity) { lines.push_back(message); });
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep parallel runs apart. Names of parameterised tests contain
    // slashes, so the path may have several levels, which create_directories makes.
    dataDir = std::filesystem::temp_directory_path() / ("quadrace-e2e-" + std::to_string(::getpid()) + "-" +
                                                        info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    wallClock = std::make_shared<engine::ManualLocalClock>(0, 120);
    wallClock->SetNow(LocalMillis(2026, 3, 5, 10));
}

void GameFlow::TearDown() {
    // The game stops while the hook is still in place, so lines logged during shutdown are
    // collected too. The hook captures this fixture and must be gone before the fixture is.
    driver.Shutdown();
    engine::Debug::RemoveHook(_hook);
    engine::Debug::SetEcho(true);
    // QUADRACE_KEEP_E2E_FILES=1 keeps the data and screenshots of each test for a look.
    const char* keep = std::getenv("QUADRACE_KEEP_E2E_FILES");
    if (keep && std::string(keep) == "1") return;
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

DriverOptions GameFlow::Options() const {
    DriverOptions options;
    options.dataDir = dataDir / "data";
    options.screenshotDir = dataDir / "shots";
    // The clock is shared, not copied: a test that sets wallClock also changes the time for a game
    // launched with these options.
    options.localClock = wallClock;
    return options;
}

void GameFlow::Launch(const std::function<void(DriverOptions&)>& adjust) {
    DriverOptions options = Options();
    // Runs after the defaults are filled in, so a test overrides only what it needs.
    if (adjust) adjust(options);
    ASSERT_TRUE(driver.Launch(options)) << driver.LastError();
}

void GameFlow::BootToHome() {
    ASSERT_TRUE(driver.RunUntil(
        [] {
            // Both conditions are needed, since the scene switch and the end of start-up can fall
            // on different frames. The instance may not exist yet in the first frames.
            const GameEnter* boot = GameEnter::TryGetInstance();
            return boot && boot->IsGameEnterDone() &&
                   engine::SceneManager::Instance().GetActiveSceneIndex() == 1;
        },
        5))
        << "start-up did not finish";
    // The home screen's open animation, if any, ends within a second.
    driver.Wait(1);
}

std::vector<std::string> GameFlow::EventNames() {
    std::vector<std::string> names;
    auto standIn = SdkBridgeSetup::StandIn();
    if (!standIn) return names;
    for (const auto& event : standIn->Events()) {
        for (const auto& call : event) {
            if (call.method == "setEventName" && !call.args.empty()) names.push_back(call.args.front());
        }
    }
    return names;
}

int GameFlow::CountLines(std::string_view part) const {
    int count = 0;
    // Adds one for a line that contains the text, however often it occurs in that line.
    for (const std::string& line : lines) count += line.find(part) != std::string::npos;
    return count;
}

int GameFlow::FirstLine(std::string_view part) const {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(part) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
}

int64_t GameFlow::LocalMillis(int year, int month, int day, int hour, int minute) const {
    engine::LocalDateTime local;
    local.year = year;
    local.month = month;
    local.day = day;
    local.hour = hour;
    local.minute = minute;
    // The offset of 120 minutes has to match the one given to wallClock in SetUp, or expected
    // times would be shifted. Hour 10 here is hour 8 in UTC.
    return engine::ManualLocalClock(0, 120).FromLocal(local);
}
