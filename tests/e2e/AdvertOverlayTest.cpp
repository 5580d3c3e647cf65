/*
 * Plays adverts over the running game and checks what the player sees and which action the request
 * runs. Each test starts the game with its own SDK arguments, goes to the home screen, asks
 * SDKManager for an advert and then moves time on through the driver while it watches the
 * "AdOverlay" object. Success and failure are counted rather than flagged, so that an action run
 * twice is noticed. The three tests cover an advert closed by its button, one that ends by itself
 * and one without fill.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameFlowFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "sdk/SDKManager.h"
#include "shell/TipsManager.h"

namespace {

class AdvertOverlayTest : public GameFlow {
protected:
    /// Launches with the screenshots kept in "advert_shots" of the build folder, for a look after the run.
    void LaunchWith(const std::function<void(DriverOptions&)>& adjust = {}) {
        // The adjustment runs after the screenshot folder is set, so a test may still change that
        // folder. An empty std::function throws when called, hence the check for the default
        // argument.
        Launch([&adjust](DriverOptions& options) {
            options.screenshotDir = std::filesystem::path(QUADRACE_DATA_DIR).parent_path() / "advert_shots";
            if (adjust) adjust(options);
        });
    }

    /// Counts how often each of a request's two actions ran.
    struct Outcome {
        int success = 0;
        int failure = 0;
    };

    // The action holds a reference to the counter, so the Outcome must outlive the advert it was
    // handed to.
    SDKManager::Action Count(int& counter) {
        return [&counter] { ++counter; };
    }

    // Counts a missing object and an inactive one alike as not shown.
    bool OverlayShown() {
        const engine::GameObject* overlay = engine::GameObject::Find("AdOverlay");
        return overlay && overlay->ActiveInHierarchy();
    }

    // The "<missing>" text makes a comparison fail with a readable message if the countdown does
    // not exist.
    std::string Countdown() { return driver.ReadText("AdOverlay/CountdownText").value_or("<missing>"); }
};

TEST_F(AdvertOverlayTest, AnAdvertCountsDownOverTheGameAndItsCloseButtonEndsItOnce) {
    struct Case {
        const char* name;
        bool rewarded;
        const char* firstLine;
        const char* laterLine;
        const char* closableLine;
    };
    const Case cases[] = {
        {"rewarded", true, "Reward in 5", "Reward in 3", "Reward earned!"},
        {"interstitial", false, "Close in 5", "Close in 3", "Thanks for watching!"},
    };
    // Without self-closing, the advert stays open after its countdown, so the close button is what
    // ends it.
    LaunchWith([](DriverOptions& options) { options.sdkArgs.push_back("--sdk-autoClose=false"); });
    BootToHome();
    // Both kinds run in the same launch, so the second also shows that the first left the overlay
    // ready for use.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome;
        if (c.rewarded) {
            SDKManager::Instance().ShowRewardAD(Count(outcome.success), Count(outcome.failure));
        } else {
            SDKManager::Instance().ShowInterstitialAD(Count(outcome.success), Count(outcome.failure));
        }
        // The overlay is looked at after one frame has run, which lets the request reach the
        // screen.
        driver.Frame();
        ASSERT_TRUE(OverlayShown());
        EXPECT_EQ(Countdown(), c.firstLine);
        // No close button yet, and the backdrop keeps touches off the game below.
        EXPECT_EQ(driver.Find("AdOverlay/CloseBtn"), nullptr);
        EXPECT_FALSE(driver.Tap("UIHomeView/SettingBtn"));
        // A failed tap could also mean that the button was not found; the message proves that the
        // overlay was in the way.
        EXPECT_NE(driver.LastError().find("covered by"), std::string::npos) << driver.LastError();

        driver.Wait(2);
        EXPECT_EQ(Countdown(), c.laterLine);
        ASSERT_TRUE(driver.Screenshot(std::string("advert_") + c.name + "_countdown.png"));

        // About 3 of the 5 seconds are left here, so a limit of 4 leaves some room.
        ASSERT_TRUE(driver.RunUntil([this] { return driver.Find("AdOverlay/CloseBtn") != nullptr; }, 4));
        EXPECT_EQ(Countdown(), c.closableLine);
        ASSERT_TRUE(driver.Screenshot(std::string("advert_") + c.name + "_closable.png"));
        EXPECT_EQ(outcome.success, 0) << "the advert ended before its close button was pressed";

        ASSERT_TRUE(driver.Tap("AdOverlay/CloseBtn")) << driver.LastError();
        ASSERT_TRUE(driver.RunUntil([&outcome] { return outcome.success > 0; }, 2));
        // Runs on for a while after the first success, so that a second call of either action
        // would show up in the counts.
        driver.Wait(1);
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(outcome.success, 1);
        EXPECT_EQ(outcome.failure, 0);
        EXPECT_EQ(CountLines(SDKManager::kNoFillMessage), 0);
    }
    // The game takes touches again.
    EXPECT_TRUE(driver.Tap("UIHomeView/SettingBtn")) << driver.LastError();
}

TEST_F(AdvertOverlayTest, WithSelfClosingAdvertsTheOverlayShowsTheCountdownAndEndsTheAdvertAtItsEnd) {
    LaunchWith([](DriverOptions& options) { options.sdkArgs.push_back("--sdk-advertSeconds=2"); });
    BootToHome();
    Outcome outcome;
    SDKManager::Instance().ShowRewardAD(Count(outcome.success), Count(outcome.failure));
    driver.Frame();
    ASSERT_TRUE(OverlayShown());
    EXPECT_EQ(Countdown(), "Reward in 2");
    // Stops just short of the 2 seconds: the overlay must still be up and the reward not yet
    // given.
    driver.Wait(1.9);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(outcome.success, 0);
    ASSERT_TRUE(driver.RunUntil([&outcome] { return outcome.success > 0; }, 1));
    driver.Frame();
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(outcome.success, 1);
    EXPECT_EQ(outcome.failure, 0);
}

TEST_F(AdvertOverlayTest, AnAdvertWithoutFillShowsTheNoFillTipAndRunsOnlyTheFailureAction) {
    LaunchWith([](DriverOptions& options) { options.sdkArgs.push_back("--sdk-fillRate=0"); });
    BootToHome();
    Outcome outcome;
    SDKManager::Instance().ShowInterstitialAD(Count(outcome.success), Count(outcome.failure));
    ASSERT_TRUE(driver.RunUntil([&outcome] { return outcome.failure > 0; }, 2));
    driver.Frame();
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(driver.ReadText("Tips/MessageText"), SDKManager::kNoFillMessage);
    Framework::TipsManager* tips = Framework::TipsManager::Instance();
    ASSERT_NE(tips, nullptr);
    ASSERT_NE(tips->MessageGroup, nullptr);
    // The tip is judged by the alpha of its group, 1 while shown and 0 once it has faded, as its
    // text can be read in either state.
    EXPECT_FLOAT_EQ(tips->MessageGroup->alpha, 1);
    ASSERT_TRUE(driver.Screenshot("advert_no_fill_tip.png"));

    driver.Wait(2.5);
    EXPECT_FLOAT_EQ(tips->MessageGroup->alpha, 0);
    // Checked after the wait, so a late success or a second failure would be caught too.
    EXPECT_EQ(outcome.success, 0);
    EXPECT_EQ(outcome.failure, 1);
}

}  // namespace
