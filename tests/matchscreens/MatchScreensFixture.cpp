#include "MatchScreensFixture.h"

#include <unistd.h>

#include "economy/FXManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/SceneManager.h"
#include "engine/audio/NullAudioDevice.h"
#include "sdk/SdkBridgeSetup.h"
#include "sdk/standin/KelmorSdkStandIn.h"
#include "shell/EventCenter.h"
#include "shell/GameEnter.h"

void MatchScreensTest::SetUp() {
    engine::Debug::SetEcho(false);
    _hook = engine::Debug::AddMainThreadHook([this](const std::string& message, const std::string&,
                                                    engine::LogSeverity) { lines.push_back(message); });
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir =
        std::filesystem::temp_directory_path() / ("quadrace-matchscreens-" + std::to_string(::getpid()) +
                                                  "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
}

void MatchScreensTest::TearDown() {
    driver.Shutdown();
    engine::Debug::RemoveHook(_hook);
    engine::Debug::SetEcho(true);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void MatchScreensTest::Boot(std::vector<std::string> sdkArgs) {
    // A launch in the same process starts with a fresh effect manager, as a new process would.
    FXManager::ResetInstance();
    DriverOptions options;
    options.dataDir = dataDir / "data";
    options.screenshotDir = QUADRACE_MATCHSCREENS_SHOT_DIR;
    options.localClock = std::make_shared<engine::ManualLocalClock>(1772704800000, 0);
    options.sdkArgs = std::move(sdkArgs);
    options.sdkArgs.push_back("--sdk-advertSeconds=" + std::to_string(kAdvertSeconds));
    options.beforeFirstScene = [this] {
        Framework::EventCenter::AddListener(Framework::EventMsgType::GameOver,
                                            Framework::CallBack<>(this, [this] { ++gameOvers; }));
    };
    ASSERT_TRUE(driver.Launch(options)) << driver.LastError();
    ASSERT_TRUE(driver.RunUntil(
        [] {
            const GameEnter* boot = GameEnter::TryGetInstance();
            return boot && boot->IsGameEnterDone() &&
                   engine::SceneManager::Instance().GetActiveSceneIndex() == 1;
        },
        10))
        << "start-up did not finish";
    driver.Wait(1);
}

void MatchScreensTest::FailAdverts() {
    if (auto standIn = SdkBridgeSetup::StandIn()) standIn->Settings().fillRate = 0;
}

std::vector<std::string> MatchScreensTest::EventNames() {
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

int MatchScreensTest::CountEvent(const std::string& name) {
    int count = 0;
    for (const std::string& event : EventNames()) count += event == name;
    return count;
}

int MatchScreensTest::AdvertRequests() {
    auto standIn = SdkBridgeSetup::StandIn();
    if (!standIn) return 0;
    int count = 0;
    for (const auto& call : standIn->Calls())
        count += call.method == "showMaxInterstitialAd" || call.method == "showMaxRewardedAd";
    return count;
}

int MatchScreensTest::CountSound(const std::string& name) {
    int count = 0;
    const std::string file = "/" + name + ".wav";
    for (const auto& record : driver.Audio().Played()) {
        const std::string& clip = record.clip;
        count += clip == name || (clip.size() >= file.size() &&
                                  clip.compare(clip.size() - file.size(), file.size(), file) == 0);
    }
    return count;
}

void MatchScreensTest::ClearSounds() {
    driver.Audio().ClearPlayed();
}

std::string MatchScreensTest::ShowingAdvert() {
    auto standIn = SdkBridgeSetup::StandIn();
    if (!standIn || !standIn->Presenter().IsShowing()) return "";
    switch (standIn->Presenter().Current()->kind) {
        case StandInAdvertView::Kind::Interstitial:
            return "INT";
        case StandInAdvertView::Kind::Rewarded:
            return "RV";
        case StandInAdvertView::Kind::Page:
            return "Page";
    }
    return "";
}

std::filesystem::path MatchScreensTest::Shot(const std::string& name) {
    const auto file = driver.Screenshot(name + ".png");
    EXPECT_TRUE(file.has_value()) << driver.LastError();
    return file.value_or(std::filesystem::path());
}

engine::GameObject* MatchScreensTest::Find(const std::string& path) {
    return driver.Find(path);
}

bool MatchScreensTest::IsActive(const std::string& path) {
    engine::GameObject* obj = driver.Find(path);
    return obj && obj->ActiveInHierarchy();
}

std::string MatchScreensTest::Text(const std::string& path) {
    return driver.ReadText(path).value_or("<none>");
}
