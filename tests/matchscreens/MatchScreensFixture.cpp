#include "MatchScreensFixture.h"

#include <utility>

#include "economy/FXManager.h"
#include "engine/GameObject.h"
#include "engine/audio/NullAudioDevice.h"
#include "sdk/SdkBridgeSetup.h"
#include "sdk/standin/KelmorSdkStandIn.h"
#include "shell/EventCenter.h"

MatchScreensTest::MatchScreensTest() : DriverFixture("matchscreens", 0) {
    screenshotDir = QUADRACE_MATCHSCREENS_SHOT_DIR;
}

void MatchScreensTest::Boot(std::vector<std::string> sdkArgs) {
    // A launch in the same process starts with a fresh effect manager, as a new process would.
    FXManager::ResetInstance();
    LaunchToHome(
        [&](DriverOptions& options) {
            options.sdkArgs.insert(options.sdkArgs.end(), sdkArgs.begin(), sdkArgs.end());
            options.sdkArgs.push_back("--sdk-advertSeconds=" + std::to_string(kAdvertSeconds));
            options.beforeFirstScene = [this] {
                Framework::EventCenter::AddListener(Framework::EventMsgType::GameOver,
                                                    Framework::CallBack<>(this, [this] { ++gameOvers; }));
            };
        },
        10);
}

void MatchScreensTest::FailAdverts() {
    // A fill rate of 0 leaves every advert request without an advert.
    if (auto standIn = SdkBridgeSetup::StandIn()) standIn->Settings().fillRate = 0;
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
    // The leading slash makes the whole file name match: for "win", "audio/win.wav" counts but
    // "audio/bigwin.wav" does not. The size check below keeps the subtraction from wrapping on
    // shorter clips.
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
    // Current() is dereferenced below, so the showing check has to come first.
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

engine::GameObject* MatchScreensTest::Find(const std::string& path) {
    return driver.Find(path);
}

std::string MatchScreensTest::Text(const std::string& path) {
    // The marker tells a text that could not be read from one that is empty.
    return driver.ReadText(path).value_or("<none>");
}
