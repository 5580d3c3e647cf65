#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "GameFlowFixture.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/assets/AssetSystem.h"
#include "loading/UILoading.h"
#include "sdk/SDKConst.h"
#include "boot/GameEnter.h"

namespace {

int ActiveScene() {
    return engine::SceneManager::Instance().GetActiveSceneIndex();
}

// Null once the loading scene's node cannot be found, so callers that need it have to check or
// know that the scene is still active.
UILoading* Loading(Driver& driver) {
    engine::GameObject* node = driver.Find("/UILoading");
    return node ? node->GetComponent<UILoading>() : nullptr;
}

// False while no boot object exists yet, which lets RunUntil poll it from the first frame.
bool BootDone() {
    const GameEnter* boot = GameEnter::TryGetInstance();
    return boot && boot->IsGameEnterDone();
}

class LoadingFlowTest : public GameFlow {};

}  // namespace

TEST_F(LoadingFlowTest, WithTheBootObjectInTheSceneTheSwitchComesOnTheFrameTheTimerReachesOneSecond) {
    Launch();
    float timerAtSwitch = -1;
    float timerBefore = -1;
    // Steps frame by frame and notes the timer before each step, while the loading screen is known
    // to be there. The time limit ends the loop if the switch never comes.
    while (ActiveScene() == 0 && driver.GameTime() < 3) {
        UILoading* loading = Loading(driver);
        ASSERT_NE(loading, nullptr);
        timerBefore = loading->timer;
        driver.Frame();
        if (ActiveScene() == 1)
            timerAtSwitch = timerBefore + static_cast<float>(driver.Options().frameSeconds);
    }
    ASSERT_EQ(ActiveScene(), 1);
    EXPECT_LT(timerBefore, UILoading::kFillSeconds);
    // The value at the switch is the last reading plus one frame: at 60 frames a second about
    // 0.983 + 0.017 = 1. The small slack absorbs the rounding from adding up floats.
    EXPECT_GE(timerAtSwitch, UILoading::kFillSeconds - 1e-4f);
}

TEST_F(LoadingFlowTest, WithoutABootObjectStartUpBeginsAtOneSecondAndTheSwitchFollowsItsEnd) {
    Launch([](DriverOptions& o) { o.holdsBootObject = false; });
    // With no boot object in the scene, the instance appearing marks the moment start-up begins.
    ASSERT_TRUE(driver.RunUntil([] { return GameEnter::TryGetInstance() != nullptr; }, 3));
    EXPECT_GE(Loading(driver)->timer, UILoading::kFillSeconds - 1e-4f);
    // The timer may be past the fill time by one frame but not by two, so start-up began on the
    // first frame possible.
    EXPECT_LT(Loading(driver)->timer, UILoading::kFillSeconds + 1.5f / 60);
    EXPECT_FALSE(BootDone());

    ASSERT_TRUE(driver.RunUntil(BootDone, 3));
    EXPECT_EQ(ActiveScene(), 0) << "the switch waits for the next frame's check";
    driver.Frame();
    EXPECT_EQ(ActiveScene(), 1);
}

TEST_F(LoadingFlowTest, ThePrivacyButtonOpensThePolicyWithoutHoldingUpTheSwitch) {
    Launch();
    driver.Wait(0.3);
    ASSERT_TRUE(driver.Tap("UILoading/PrivacyBtn")) << driver.LastError();
    const auto& urls = engine::Platform::OpenedUrls();
    EXPECT_NE(std::find(urls.begin(), urls.end(), SDKConst::privacyURL()), urls.end());
    ASSERT_TRUE(driver.RunUntil([] { return ActiveScene() == 1; }, 3));
    // Same moment as without the tap, so opening the policy neither delays nor restarts the timer.
    EXPECT_NEAR(driver.GameTime(), 1.0, 2.5 / 60);
}

TEST_F(LoadingFlowTest, TheUpdaterPointsTheAssetsAtThePackFolderAndOnlyWaits) {
    Launch();
    driver.Frame();
    const std::filesystem::path expected = driver.DataDir() / "Bundles";
    // The update path ends in a slash, which the filesystem path does not have, so it is added for
    // the comparison.
    EXPECT_EQ(engine::AssetSystem::Get().UpdatePath(), expected.string() + "/");
    EXPECT_GE(CountLines("StartUpdate.Development:False"), 1);
}

TEST_F(LoadingFlowTest, ADamagedAssetIndexStopsStartUpWithAMessageOnTheLoadingScreen) {
    // An asset tree whose pack index is damaged; everything else comes from the real one.
    const std::filesystem::path real = QUADRACE_DATA_DIR;
    const std::filesystem::path broken = dataDir / "assets";
    std::filesystem::create_directories(broken / "Assets" / "AssetBundle");
    for (const auto& entry : std::filesystem::directory_iterator(real / "Assets" / "AssetBundle")) {
        // The index is left out here because a damaged one is written in its place below. Links
        // make the other entries available without copying them.
        if (entry.path().filename() == "index.json") continue;
        std::filesystem::create_symlink(entry.path(),
                                        broken / "Assets" / "AssetBundle" / entry.path().filename());
    }
    std::filesystem::create_symlink(real / "settings.json", broken / "settings.json");
    { std::ofstream(broken / "Assets" / "AssetBundle" / "index.json") << "{ not json"; }

    Launch([&](DriverOptions& o) { o.assetRoot = broken; });
    // Three times the normal second, so a switch that was merely late would be noticed.
    driver.Wait(3);
    EXPECT_EQ(ActiveScene(), 0);
    EXPECT_FALSE(BootDone());
    // The failure has to show in three places: the stored error, the missing completion line in
    // the log and the text on screen.
    EXPECT_FALSE(GameEnter::Instance()->AssetError().empty());
    EXPECT_EQ(CountLines("Assets初始化完成"), 0);
    auto message = driver.ReadText("UILoading/ErrorText");
    ASSERT_TRUE(message) << driver.LastError();
    EXPECT_NE(message->find("could not be loaded"), std::string::npos);
    EXPECT_TRUE(driver.Screenshot("asset-error.png"));
}
