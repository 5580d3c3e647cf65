#include "tests/support/DriverFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "sdk/SdkBridgeSetup.h"
#include "sdk/standin/KelmorSdkStandIn.h"
#include "boot/GameEnter.h"
#include "shell/UIManager.h"
#include "tests/support/LocalTime.h"

namespace testsupport {

DriverFixture::DriverFixture(std::string tag, int zoneMinutes)
    : _tag(std::move(tag)), _zoneMinutes(zoneMinutes) {}

void DriverFixture::SetUp() {
    engine::Debug::SetEcho(false);
    // The hook captures this fixture, so TearDown must remove it before the object is destroyed.
    _hook = engine::Debug::AddMainThreadHook([this](const std::string& message, const std::string&,
                                                    engine::LogSeverity) { lines.push_back(message); });
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir =
        std::filesystem::temp_directory_path() / ("quadrace-" + _tag + "-" + std::to_string(::getpid()) +
                                                  "-" + info->test_suite_name() + "-" + info->name());
    // Process ids get reused and folders can be kept on request, so leftovers under the same name
    // are cleared first.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    wallClock = std::make_shared<engine::ManualLocalClock>(0, _zoneMinutes);
    wallClock->SetNow(LocalMillis(2026, 3, 5, 10));
}

void DriverFixture::TearDown() {
    // Shutdown comes first, while the hook is still in place, so messages logged on the way down
    // are collected as well.
    driver.Shutdown();
    engine::Debug::RemoveHook(_hook);
    engine::Debug::SetEcho(true);
    // QUADRACE_KEEP_E2E_FILES=1 keeps the data (and the screenshots kept there) of each test for a look.
    const char* keep = std::getenv("QUADRACE_KEEP_E2E_FILES");
    if (keep && std::string(keep) == "1") return;
    // With an error code, remove_all reports problems through `ec` instead of throwing, so a
    // failed cleanup does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

DriverOptions DriverFixture::Options() const {
    DriverOptions options;
    options.dataDir = dataDir / "data";
    options.screenshotDir = screenshotDir.empty() ? dataDir / "shots" : screenshotDir;
    options.localClock = wallClock;
    // One advertising id for every test, so that screens show the same player name run after run.
    options.sdkArgs.push_back("--sdk-gaid=38400000-8cf0-11bd-b23e-10b96e40000d");
    return options;
}

void DriverFixture::Launch(const std::function<void(DriverOptions&)>& adjust) {
    DriverOptions options = Options();
    // `adjust` receives the filled-in defaults and runs last, so whatever it sets wins.
    if (adjust) adjust(options);
    ASSERT_TRUE(driver.Launch(options)) << driver.LastError();
}

void DriverFixture::BootToHome(double timeoutSeconds) {
    ASSERT_TRUE(driver.RunUntil(
        [] {
            // The instance can still be null in the first frames. The condition is then false and
            // the driver keeps running until the timeout.
            const GameEnter* boot = GameEnter::TryGetInstance();
            return boot && boot->IsGameEnterDone() &&
                   engine::SceneManager::Instance().GetActiveSceneIndex() == 1;
        },
        timeoutSeconds))
        << "start-up did not finish";
    // The home screen's open animation, if any, ends within a second.
    driver.Wait(1);
}

void DriverFixture::LaunchToHome(const std::function<void(DriverOptions&)>& adjust, double timeoutSeconds) {
    Launch(adjust);
    // An ASSERT inside Launch returns only from Launch, so the failure has to be checked here
    // before trying to boot.
    if (HasFatalFailure()) return;
    BootToHome(timeoutSeconds);
}

// Looks among the shown screens first, then at the front of the pop-up queue. A pop-up waiting
// further back does not count, nor does a screen still playing its open animation.
bool DriverFixture::Shown(const std::string& name) {
    Framework::UIManager& ui = Framework::UIManager::Instance();
    const Framework::UIBase* screen = nullptr;
    if (ui.IsShown(name)) {
        screen = ui.GetUIBase(name);
    } else if (!ui.PopupQueue().empty() && ui.PopupQueue().front()->uiName == name) {
        screen = ui.PopupQueue().front();
    }
    return screen && screen->GetGameObject()->ActiveInHierarchy() && !screen->isOpening;
}

bool DriverFixture::IsActive(const std::string& path) {
    const engine::GameObject* node = driver.Find(path);
    return node && node->ActiveInHierarchy();
}

std::filesystem::path DriverFixture::Shot(const std::string& name) {
    const auto file = driver.Screenshot(name + ".png");
    // EXPECT records the failure but lets the test go on, and the caller gets an empty path.
    EXPECT_TRUE(file.has_value()) << name << ": " << driver.LastError();
    return file.value_or(std::filesystem::path());
}

std::vector<std::string> DriverFixture::EventNames() {
    std::vector<std::string> names;
    auto standIn = SdkBridgeSetup::StandIn();
    if (!standIn) return names;
    for (const auto& event : standIn->Events()) {
        for (const auto& call : event) {
            // A recorded event is a list of calls, and its name is the first argument of
            // setEventName. An event without that call adds nothing to the result.
            if (call.method == "setEventName" && !call.args.empty()) names.push_back(call.args.front());
        }
    }
    return names;
}

int DriverFixture::CountEvent(const std::string& name) {
    int count = 0;
    // Compares whole names, unlike CountLines, which matches any part of a line.
    for (const std::string& event : EventNames()) count += event == name;
    return count;
}

int DriverFixture::CountLines(std::string_view part) const {
    int count = 0;
    for (const std::string& line : lines) count += line.find(part) != std::string::npos;
    return count;
}

int DriverFixture::FirstLine(std::string_view part) const {
    // Returning the index lets a test compare two messages and check which was logged first.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(part) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
}

int64_t DriverFixture::LocalMillis(int year, int month, int day, int hour, int minute) const {
    return ZonedMillis(_zoneMinutes, year, month, day, hour, minute);
}

}  // namespace testsupport
