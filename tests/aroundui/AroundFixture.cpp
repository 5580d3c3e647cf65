#include "AroundFixture.h"

#include <unistd.h>

#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "shell/GameEnter.h"
#include "shell/UIManager.h"

void AroundFixture::SetUp() {
    engine::Debug::SetEcho(false);
    _hook = engine::Debug::AddMainThreadHook([this](const std::string& message, const std::string&,
                                                    engine::LogSeverity) { lines.push_back(message); });
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = std::filesystem::temp_directory_path() / ("quadrace-aroundui-" + std::to_string(::getpid()) +
                                                        "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    wallClock = std::make_shared<engine::ManualLocalClock>(0, 120);
    wallClock->SetNow(LocalMillis(2026, 3, 5, 10));
}

void AroundFixture::TearDown() {
    driver.Shutdown();
    engine::Debug::RemoveHook(_hook);
    engine::Debug::SetEcho(true);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void AroundFixture::BootToHome(const std::function<void(DriverOptions&)>& adjust) {
    DriverOptions options;
    options.dataDir = dataDir / "data";
    options.screenshotDir = std::filesystem::path(QUADRACE_DATA_DIR).parent_path() / "aroundui-shots";
    options.localClock = wallClock;
    if (adjust) adjust(options);
    ASSERT_TRUE(driver.Launch(options)) << driver.LastError();
    ASSERT_TRUE(driver.RunUntil(
        [] {
            const GameEnter* boot = GameEnter::TryGetInstance();
            return boot && boot->IsGameEnterDone() &&
                   engine::SceneManager::Instance().GetActiveSceneIndex() == 1;
        },
        5))
        << "start-up did not finish";
    driver.Wait(1);
}

bool AroundFixture::Shown(const std::string& name) {
    Framework::UIManager& ui = Framework::UIManager::Instance();
    const Framework::UIBase* screen = nullptr;
    if (ui.IsShown(name)) {
        screen = ui.GetUIBase(name);
    } else if (!ui.PopupQueue().empty() && ui.PopupQueue().front()->uiName == name) {
        screen = ui.PopupQueue().front();
    }
    return screen && screen->GetGameObject()->ActiveInHierarchy() && !screen->isOpening;
}

void AroundFixture::Open(const std::string& name, std::any data) {
    ASSERT_NE(Framework::UIManager::Instance().ShowUIForm(name, false, std::move(data)), nullptr) << name;
    ASSERT_TRUE(driver.RunUntil([&] { return Shown(name); }, 3)) << name << " did not open";
}

std::filesystem::path AroundFixture::Shot(const std::string& name) {
    auto path = driver.Screenshot(name + ".png");
    EXPECT_TRUE(path.has_value()) << name;
    return path.value_or(std::filesystem::path());
}

int64_t AroundFixture::LocalMillis(int year, int month, int day, int hour, int minute) const {
    engine::LocalDateTime local;
    local.year = year;
    local.month = month;
    local.day = day;
    local.hour = hour;
    local.minute = minute;
    return engine::ManualLocalClock(0, 120).FromLocal(local);
}
