#include "SdkTestSupport.h"
#include "engine/bridge/JniBackend.h"
#include "sdk/SDKConst.h"
#include "sdk/SDKManager.h"

namespace {

class SDKManagerTest : public SdkWorld {
protected:
    void SetUp() override {
        SdkWorld::SetUp();
        StartSdk();
    }
    // Install resets the singletons and sets the toast handler again, so a test that wants its own
    // handler must call SetToast after this.
    void Reinstall(KelmorStandInSettings s) {
        Install(std::move(s));
        StartSdk();
    }
    SDKManager& ads() { return SDKManager::Instance(); }

    std::vector<std::string> said;  // what the actions did, in order
    // The text is captured by value because the action runs long after Say has returned. Writing
    // to one shared list lets a test compare the order of different actions.
    SDKManager::Action Say(std::string what) {
        return [this, what] { said.push_back(what); };
    }
};

// While an overlay is attached the advert waits for Close instead of ending by itself. The list
// keeps what the overlay was told, in order.
class RecordingOverlay : public IStandInAdvertOverlay {
public:
    void OnShow(const StandInAdvertView& view) override { events.push_back("show " + view.receiver); }
    void OnClosable(const StandInAdvertView&) override { events.push_back("closable"); }
    void OnHide() override { events.push_back("hide"); }
    std::vector<std::string> events;
};

}  // namespace

TEST_F(SDKManagerTest, StartUpCallsTheSdkInOrderAndPlacesTheIcon) {
    standIn->ClearCalls();
    // The fixture has already called Init once; calling it again repeats the whole sequence, which
    // is what gets recorded here.
    ads().Init();
    std::vector<std::string> signatures;
    for (const auto& call : standIn->Calls()) signatures.push_back(call.signature);
    EXPECT_EQ(signatures, (std::vector<std::string>{
                              "init(java.lang.String, java.lang.String, boolean, int)",
                              "initAppLuck(java.lang.String, int, int, float, float)",
                              "initMax(java.lang.String, java.lang.String, java.lang.Boolean)",
                              "initAppsFlyer(java.lang.String, boolean)",
                          }));
    EXPECT_EQ(standIn->Calls()[0].args,
              (std::vector<std::string>{"com.quadrace.game", "1.4.2", "false", "6"}));
    // On the 1080 x 1920 screen the icon's side is 162, 15 percent of the width. The top comes
    // before the left: 1677 is 1920 - 1.5 * 162, and 459 is (1080 - 162) / 2.
    EXPECT_EQ(standIn->Calls()[1].args,
              (std::vector<std::string>{"q3f9a1c7e5b2d8046", "162", "162", "1677", "459"}));
    EXPECT_EQ(standIn->Calls()[2].args,
              (std::vector<std::string>{"a1b2c3d4e5f60718", "9f8e7d6c5b4a3921", "false"}));
    EXPECT_EQ(standIn->Calls()[3].args, (std::vector<std::string>{"QdDev7kP2mX9sLw4Rt8Vn3", "false"}));
    EXPECT_EQ(ads().url, "https://ads.example.com/scene?sk=q7c2e9b4a1f6d3058&lzdid={gaid}");
    EXPECT_TRUE(SDKConst::Validate());
    EXPECT_FALSE(engine::JniBackend::ProcessHasJvm());  // the desktop stand-in starts no JVM
}

TEST(SDKManagerIcon, TheSideIsTruncatedBeforeTopAndLeftAreDerived) {
    struct Case {
        int w, h, side;
        float top, left;
    };
    // The third screen shows the order of the steps: 15 percent of 1081 is 162.15, cut to 162, and
    // then the left is (1081 - 162) / 2 = 459.5. Deriving it from the uncut side would give
    // 459.425.
    const Case cases[] = {
        {1080, 1920, 162, 1677, 459}, {720, 1280, 108, 1118, 306}, {1081, 2400, 162, 2157, 459.5f}};
    for (const Case& c : cases) {
        SDKManager::IconPlacement p = SDKManager::PlaceIcon(c.w, c.h);
        EXPECT_EQ(p.side, c.side) << c.w;
        EXPECT_FLOAT_EQ(p.top, c.top) << c.w;
        EXPECT_FLOAT_EQ(p.left, c.left) << c.w;
    }
}

TEST_F(SDKManagerTest, AClosedAdvertRunsItsSuccessOnceAndASecondHiddenDoesNothing) {
    ads().ShowAD(AdvertScene::lucky, Say("success"), Say("fail"));
    EXPECT_EQ(standIn->CallNames(), (std::vector<std::string>{"isNotOrganicUser", "showMaxRewardedAd"}));
    // RunSeconds adds two frames, so 4 seconds are 242 frames, still short of the 5-second
    // countdown. The next 122 frames bring the total past 6 seconds, and the advert closes by
    // itself.
    RunSeconds(4);
    EXPECT_TRUE(said.empty());  // still counting down
    RunSeconds(2);
    EXPECT_EQ(said, std::vector<std::string>{"success"});
    // This repeats the message of a closed advert by hand. The success action was given up when it
    // ran, so there is nothing left to pay.
    engine::JavaBridge::Messages().Post({"KelMorMaxRewardedEvents", "onAdHidden", ""});
    Frames(2);
    EXPECT_EQ(said, std::vector<std::string>{"success"});
    EXPECT_TRUE(toasts.empty());
}

TEST_F(SDKManagerTest, AnOrganicFailureRunsTheCallersActionThenTheToast) {
    KelmorStandInSettings s = Settings();
    s.fillRate = 0;
    Reinstall(s);
    // The toast is written to the same list as the actions, which makes it visible that the
    // caller's action runs first.
    ads().SetToast([this](const std::string& text) { said.push_back("toast " + text); });
    ads().ShowAD(AdvertScene::treasure, Say("success"), Say("fail"));
    Frames(2);
    EXPECT_EQ(said, (std::vector<std::string>{"fail", "toast No Ads to fill."}));

    // Without a failure action the toast still shows; a stray hidden message pays nothing.
    said.clear();
    ads().ShowRewardAD(Say("success"), nullptr);
    Frames(2);
    // The failed request must also have dropped its success action; otherwise this message would
    // pay for an advert that was not shown.
    engine::JavaBridge::Messages().Post({"KelMorMaxRewardedEvents", "onAdHidden", ""});
    Frames(2);
    EXPECT_EQ(said, (std::vector<std::string>{"toast No Ads to fill."}));
}

TEST_F(SDKManagerTest, ACampaignFailureOpensTheFallbackPageWhoseCloseRunsSuccessOnce) {
    KelmorStandInSettings s = Settings();
    s.fillRate = 0;
    s.campaign = true;
    Reinstall(s);
    ads().ShowAD(AdvertScene::lucky, Say("success"), Say("fail"));
    // The first two frames deliver the failure, which opens the page; the next two deliver its
    // closing. For a campaign user the failure action is not run and no toast appears, since
    // closing the page counts as success.
    Frames(2);
    EXPECT_EQ(standIn->CallNames(),
              (std::vector<std::string>{"isNotOrganicUser", "showMaxRewardedAd", "openUrl"}));
    EXPECT_EQ(standIn->Calls()[2].args, (std::vector<std::string>{ads().url, "2", "", "1"}));
    Frames(2);
    EXPECT_EQ(said, std::vector<std::string>{"success"});
    EXPECT_TRUE(toasts.empty());
}

TEST_F(SDKManagerTest, ASecondPageClosedMessageDoesNotPayASecondTime) {
    ads().OpenURL("https://page.example.com/x", Say("page closed"), Say("never"));
    Frames(2);
    EXPECT_EQ(said, std::vector<std::string>{"page closed"});
    // A repeated closing message finds no registered action, just as with adverts.
    engine::JavaBridge::Messages().Post({"KelMorAppLuckEvents", "onInteractiveAdsHidden", "again"});
    Frames(2);
    EXPECT_EQ(said, std::vector<std::string>{"page closed"});
}

TEST_F(SDKManagerTest, AnActionThatAsksForTheNextAdvertKeepsItsRegistration) {
    // The first advert's success requests another rewarded advert straight away.
    ads().ShowRewardAD(
        [this] {
            // This action registers a new request while the old one is still being settled. The
            // manager has to clear the old registration before it runs the action; clearing it
            // afterwards would wipe out "second".
            said.push_back("first");
            ads().ShowRewardAD(Say("second"), Say("second failed"));
        },
        Say("first failed"));
    // The first advert ends after about 5 seconds and the second starts then, so at 6 seconds it
    // is still counting down. It ends during the next 6.
    RunSeconds(6);
    EXPECT_EQ(said, std::vector<std::string>{"first"});
    RunSeconds(6);
    EXPECT_EQ(said, (std::vector<std::string>{"first", "second"}));

    // The same for a page whose close opens the next page.
    said.clear();
    ads().OpenURL(
        "https://page.example.com/1",
        [this] {
            said.push_back("page 1");
            ads().OpenURL("https://page.example.com/2", Say("page 2"), nullptr);
        },
        nullptr);
    // Each page needs two frames, so four are enough for both.
    Frames(4);
    EXPECT_EQ(said, (std::vector<std::string>{"page 1", "page 2"}));
}

TEST_F(SDKManagerTest, TheCloseButtonWaitsForTheCountdownOnGameTime) {
    RecordingOverlay overlay;
    standIn->Presenter().AttachOverlay(&overlay);
    ads().ShowInterstitialAD(Say("success"), Say("fail"));
    EXPECT_EQ(overlay.events, std::vector<std::string>{"show KelMorMaxEvents"});
    RunSeconds(2);
    // After 122 frames of 1/60 second about 2.97 seconds remain, hence the tolerance. Close is
    // refused until the countdown has ended.
    EXPECT_NEAR(standIn->Presenter().SecondsLeft(), 3, 0.1);
    EXPECT_FALSE(standIn->Presenter().Close());
    RunSeconds(3.1);
    EXPECT_EQ(overlay.events, (std::vector<std::string>{"show KelMorMaxEvents", "closable"}));
    RunSeconds(10);  // the overlay's close button, not time, ends the advert
    EXPECT_TRUE(said.empty());
    EXPECT_TRUE(standIn->Presenter().Close());
    Frames(2);
    EXPECT_EQ(said, std::vector<std::string>{"success"});
    EXPECT_EQ(overlay.events.back(), "hide");
    // The presenter was given a plain pointer to a local object, so it is detached before the
    // overlay goes out of scope.
    standIn->Presenter().AttachOverlay(nullptr);
}

TEST_F(SDKManagerTest, AShowCallTheSdkRefusesIsADisplayFailure) {
    auto desktop = std::dynamic_pointer_cast<engine::DesktopJavaBackend>(engine::JavaBridge::Backend());
    ASSERT_NE(desktop, nullptr);
    // Without its class the facade can no longer be called, so the show call fails on the spot:
    // the failure action and the toast are there before any frame has run.
    desktop->RemoveClass(SDKConst::FacadeClassName());
    ads().ShowAD(AdvertScene::lucky, Say("success"), Say("fail"));
    EXPECT_EQ(said, std::vector<std::string>{"fail"});
    EXPECT_EQ(toasts, std::vector<std::string>{"No Ads to fill."});
    // The refused request must leave no success action behind for this message to find.
    engine::JavaBridge::Messages().Post({"KelMorMaxRewardedEvents", "onAdHidden", ""});
    Frames(2);
    EXPECT_EQ(said, std::vector<std::string>{"fail"});
}

TEST_F(SDKManagerTest, AnotherAdvertOnScreenIsADisplayFailure) {
    // Thirty seconds keep the first advert on screen while the second is requested. The second
    // request fails with its own action, and the first one's actions stay untouched.
    standIn->Settings().advertSeconds = 30;
    ads().ShowRewardAD(Say("rewarded"), Say("rewarded failed"));
    ads().ShowInterstitialAD(Say("interstitial"), Say("interstitial failed"));
    Frames(2);
    EXPECT_EQ(said, std::vector<std::string>{"interstitial failed"});
    EXPECT_EQ(toasts, std::vector<std::string>{"No Ads to fill."});
}

TEST(KelmorStandInSettings, ReadsFlagsAndKeepsValuesOnBadInput) {
    engine::Debug::SetEcho(false);
    KelmorStandInSettings s;
    // "--other=1" lacks the --sdk- prefix and is passed over without making the result false,
    // unlike the unknown "--sdk-nope=1" below.
    std::vector<std::string> args = {"--sdk-attribution=campaign", "--sdk-fillRate=0.25", "--other=1",
                                     "--sdk-intCd=12", "--sdk-intReplace=https://r/x"};
    EXPECT_TRUE(s.ApplyCommandLine(args));
    EXPECT_TRUE(s.campaign);
    EXPECT_FLOAT_EQ(s.fillRate, 0.25f);
    EXPECT_EQ(s.intCd, 12);
    ASSERT_TRUE(s.intReplace.has_value());
    EXPECT_EQ(s.intReplace->url, "https://r/x");

    // A fill rate above 1, a word for a number, a flag without a value and an unknown name: the
    // call reports false, and the values read earlier, 0.25 and 12, stay in force.
    std::vector<std::string> bad = {"--sdk-fillRate=2", "--sdk-intCd=soon", "--sdk-attribution",
                                    "--sdk-nope=1"};
    EXPECT_FALSE(s.ApplyCommandLine(bad));
    EXPECT_FLOAT_EQ(s.fillRate, 0.25f);
    EXPECT_EQ(s.intCd, 12);
    engine::Debug::SetEcho(true);
}

TEST(SDKConstTest, AMalformedSettingIsReported) {
    engine::Debug::SetEcho(false);
    // Adjacent literals join into one JSON text. Several settings are malformed together, so the
    // test shows that Validate answers false and not which setting caused it.
    Framework::BuildSettings::Instance().LoadFromText(
        R"({"sdk":{"Af_id":"short","placementId":"q3f9a1c7e5b2d8046","ReplaceID":"x","Max_int_id":"a1b2c3d4e5f60718",)"
        R"("Max_rv_id":"9f8e7d6c5b4a3921","interactiveAdHost":"http://plain","package":"p"},)"
        R"("privacyURL":"https://h/privacy/","termsURL":"https://h/termsofuse/"})");
    EXPECT_FALSE(SDKConst::Validate());
    // The build settings are shared by the whole process, so the regular file is loaded again
    // before the test ends.
    Framework::BuildSettings::Instance().Load(QUADRACE_SOURCE_DIR "/assets/settings/settings.dev.json");
    EXPECT_TRUE(SDKConst::Validate());
    engine::Debug::SetEcho(true);
}
