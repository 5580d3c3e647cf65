#include "SdkTestSupport.h"
#include "engine/GameObject.h"
#include "sdk/KelmorAndroid.h"

namespace {

class KelmorAndroidTest : public SdkWorld {
protected:
    void SetUp() override {
        SdkWorld::SetUp();
        KelmorStandInSettings s = Settings();
        s.advertSeconds = 0;  // adverts end at once, so one request never meets the last one on screen
        Install(s);
        StartSdk();
    }
    KelmorAndroid& sdk() { return KelmorAndroid::Instance(); }
};

}  // namespace

TEST_F(KelmorAndroidTest, TheInterstitialCoolsDownForIntCdWholeSeconds) {
    struct Step {
        int64_t second;
        const char* shown;
        int64_t lastIntTime;
    };
    // With intCd at 30 the boundary is inclusive: 129 - 100 = 29 is too early and a rewarded
    // advert is shown instead, while 130 - 100 = 30 allows the interstitial again. The rewarded
    // advert leaves the last time at 100; had it moved to 129, the third step would be refused.
    const Step steps[] = {
        {100, "showMaxInterstitialAd", 100},
        {129, "showMaxRewardedAd", 100},
        {130, "showMaxInterstitialAd", 130},
    };
    for (const Step& step : steps) {
        SetWallSeconds(step.second);
        standIn->ClearCalls();
        sdk().showMaxAdvert(
            AdvertScene::treasure, [] {}, [] {});
        EXPECT_EQ(standIn->CallNames(), std::vector<std::string>{step.shown}) << step.second;
        EXPECT_EQ(sdk().GetLastIntTime(), step.lastIntTime) << step.second;
        // These frames let the advert finish before the next step asks for another.
        Frames(2);
    }
}

TEST_F(KelmorAndroidTest, AReplacementPageWinsEvenDuringTheCoolDownAndLeavesItAlone) {
    SetWallSeconds(100);
    sdk().showMaxAdvertByType(
        "INT", [] {}, [] {});
    Frames(2);
    standIn->Settings().intReplace = StandInPage{"https://page.example.com/p", 3, 4};
    SetWallSeconds(110);
    standIn->ClearCalls();
    int successes = 0, failures = 0;
    sdk().showMaxAdvertByType(
        "INT", [&] { ++successes; }, [&] { ++failures; });
    ASSERT_EQ(standIn->Calls().size(), 1u);
    EXPECT_EQ(standIn->Calls()[0].signature, "openUrl(java.lang.String, int, java.lang.String, int)");
    // The page's numbers 3 and 4 travel as the second and fourth arguments, with an empty string
    // between them.
    EXPECT_EQ(standIn->Calls()[0].args,
              (std::vector<std::string>{"https://page.example.com/p", "3", "", "4"}));
    EXPECT_EQ(sdk().GetLastIntTime(), 100);
    Frames(2);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
}

TEST_F(KelmorAndroidTest, ARewardedTypeNeverTouchesTheCoolDown) {
    SetWallSeconds(100);
    sdk().showMaxAdvert(
        AdvertScene::lucky, [] {}, [] {});
    sdk().showMaxAdvertByType(
        "int", [] {}, [] {});  // the match is case-sensitive
    // "int" is not "INT", so it falls through to the rewarded advert, and the last interstitial
    // time keeps its initial 0.
    EXPECT_EQ(standIn->CallNames(), (std::vector<std::string>{"showMaxRewardedAd", "showMaxRewardedAd"}));
    EXPECT_EQ(sdk().GetLastIntTime(), 0);
    EXPECT_EQ(sdk().getAdvertTypeByScene(AdvertScene::treasure), "INT");
    EXPECT_EQ(sdk().getAdvertTypeByScene(AdvertScene::lucky), "RV");
}

TEST_F(KelmorAndroidTest, InitTwiceFetchesTheConfigurationOnce) {
    // The fixture has already started the SDK, so this is the second init. It succeeds with a
    // single recorded call, and the configuration read below is the one kept from the first.
    EXPECT_TRUE(sdk().init(false, 6));
    EXPECT_EQ(standIn->CallNames(), std::vector<std::string>{"init"});
    ASSERT_TRUE(sdk().GetAdvertConfig().has_value());
    EXPECT_EQ(sdk().GetAdvertConfig()->ToString(), "treasure: INT, lucky: RV, intCd: 30");
    EXPECT_EQ(sdk().GetAppLuckConfig()->appLuckOpen, 1);
}

TEST_F(KelmorAndroidTest, BeforeASuccessfulInitAnAdvertFailsAtOnce) {
    KelmorStandInSettings s = Settings();
    s.initSucceeds = false;
    // Install brings fresh singletons and StartSdk is left out on purpose, so the failing init is
    // the first one this instance sees.
    Install(s);
    EXPECT_FALSE(sdk().init(false, 6));
    EXPECT_FALSE(sdk().GetAdvertConfig().has_value());
    EXPECT_EQ(standIn->CallNames(), std::vector<std::string>{"init"});
    int successes = 0, failures = 0;
    sdk().showMaxAdvert(
        AdvertScene::treasure, [&] { ++successes; }, [&] { ++failures; });
    sdk().showMaxAdvertByType(
        "RV", [&] { ++successes; }, [&] { ++failures; });
    // No frame has run since the requests, so both failure actions were called inside the show
    // calls themselves.
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(successes, 0);

    // A scene outside the two does nothing at all.
    sdk().showMaxAdvert(
        static_cast<AdvertScene>(7), [&] { ++successes; }, [&] { ++failures; });
    EXPECT_EQ(failures, 2);
}

TEST_F(KelmorAndroidTest, WithoutTheInteractiveConfigurationAdvertsStillShow) {
    KelmorStandInSettings s = Settings();
    s.advertSeconds = 0;
    s.interactiveConfig = false;
    Install(s);
    EXPECT_TRUE(sdk().init(false, 6));
    // The two configurations are independent: init reports success and adverts are shown although
    // this one is absent.
    EXPECT_FALSE(sdk().GetAppLuckConfig().has_value());
    standIn->ClearCalls();
    SetWallSeconds(100);
    int successes = 0, failures = 0;
    sdk().showMaxAdvert(
        AdvertScene::treasure, [&] { ++successes; }, [&] { ++failures; });
    sdk().showMaxAdvert(
        AdvertScene::lucky, [&] { ++successes; }, [&] { ++failures; });
    EXPECT_EQ(standIn->CallNames(), (std::vector<std::string>{"showMaxInterstitialAd", "showMaxRewardedAd"}));
    Frames(4);
    EXPECT_EQ(failures, 0);
}

TEST_F(KelmorAndroidTest, TheTimeStampRoundsHalvesToEven) {
    // Exact halves go to the even neighbour: 100.5 gives 100 but 101.5 gives 102, and below zero
    // -1.5 gives -2 and -0.5 gives 0. One millisecond past the half, 100.501, rounds up as usual.
    const std::pair<int64_t, int64_t> cases[] = {{100'499, 100}, {100'500, 100}, {100'501, 101},
                                                 {101'500, 102}, {-1'500, -2},   {-500, 0}};
    for (auto [millis, seconds] : cases) {
        wallClock->SetNow(millis);
        EXPECT_EQ(KelmorAndroid::GetTimeStampSecond(), seconds) << millis;
    }
}

TEST_F(KelmorAndroidTest, PrizesAndResultsAreReadFromTheSdkObjects) {
    EXPECT_EQ(RewardTypeFromName("Piece"), RewardType::Piece);
    // Names are matched with their case, and one that is not recognised becomes Cash. "Null" is a
    // recognised name and keeps its own value.
    EXPECT_EQ(RewardTypeFromName("piece"), RewardType::Cash);
    EXPECT_EQ(RewardPrizeDto("Null", 1, 2).ToString(), "rewardType: Null, value: 1, index: 2");

    RewardPrizeDto piece = sdk().rewardPiece(true);
    EXPECT_EQ(piece.rewardType, RewardType::Piece);
    EXPECT_EQ(piece.value, 2);
    EXPECT_EQ(sdk().rewardCoin(false).ToString(), "rewardType: Coin, value: 10, index: 2");

    RewardResult large = sdk().computeReward(true);
    EXPECT_EQ(large.ToString(), "isDouble: True, isPaid: False");
    EXPECT_EQ(large.getRewardPrizeDto().ToString(), "rewardType: Cash, value: 100, index: 0");
    EXPECT_EQ(sdk().computeRewardWithoutDayConfig(false).ToString(), "isDouble: False, isPaid: False");

    // A null result stays inside the record; only its questions fail.
    RewardResult empty{engine::JavaObject()};
    EXPECT_FALSE(empty.isDouble());
    EXPECT_EQ(empty.getRewardPrizeDto().rewardType, RewardType::Cash);
}

TEST_F(KelmorAndroidTest, TheUserIsASnapshotWhoseAddsForwardToTheSdk) {
    sdk().addCoin(5);
    std::optional<KelmorUser> user = sdk().getKelmorUser();
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->coin, 5);
    EXPECT_EQ(user->piece.size(), 6u);
    // The adds go to the SDK and not to the copy: the SDK's coins rise from 5 to 8 while
    // user->coin stays 5. A new getKelmorUser call is needed to see the changes.
    user->addCoin(3);
    user->addCash(700);
    user->addPLev();
    EXPECT_EQ(user->coin, 5);
    EXPECT_EQ(standIn->Coin(), 8);
    EXPECT_EQ(sdk().getKelmorUser()->pLev, 1);
    EXPECT_EQ(sdk().getKelmorUser()->cash, 700);
}

TEST_F(KelmorAndroidTest, TheKeyValueStoreKeepsOneTypedValuePerKey) {
    sdk().write("f", "name", "Ann");
    sdk().write("f", "n", int32_t{7});
    // 1 << 40 does not fit in 32 bits, so a value cut to an int on its way would show up here.
    sdk().write("f", "big", int64_t{1} << 40);
    sdk().write("f", "on", true);
    sdk().write("f", "x", 1.5f);
    EXPECT_EQ(sdk().readString("f", "name", "?"), "Ann");
    EXPECT_EQ(sdk().readInt("f", "n", 0), 7);
    EXPECT_EQ(sdk().readLong("f", "big", 0), int64_t{1} << 40);
    EXPECT_TRUE(sdk().readBoolean("f", "on", false));
    EXPECT_EQ(sdk().readFloat("f", "x", 0), 1.5f);
    // Reading with another type than the one written yields the caller's default, here -1, and not
    // a converted 7.
    EXPECT_EQ(sdk().readLong("f", "n", -1), -1);  // stored as an int
    // C++ prefers to convert a string literal to bool rather than to std::string, so the
    // signatures prove that "Ann" went to the String overload and `true` to the boolean one.
    EXPECT_EQ(standIn->Calls()[0].signature, "write(java.lang.String, java.lang.String, java.lang.String)");
    EXPECT_EQ(standIn->Calls()[3].signature, "write(java.lang.String, java.lang.String, boolean)");
}

TEST_F(KelmorAndroidTest, TheFourReceiversExistByNameAndSurviveASceneChange) {
    int built = 0;
    // The counter proves that the scene change really took place before the receivers are looked
    // up.
    engine::SceneManager::Instance().RegisterScene(1, "Game", [&](engine::Scene&) { ++built; });
    engine::SceneManager::Instance().LoadSceneNow(1);
    EXPECT_EQ(built, 1);
    // Messages are addressed by these names, so the mixed spelling, KelMor in three and Kelmor in
    // one, has to stay exactly as it is. Being in the persistent scene is what carries the objects
    // over a scene load.
    for (const char* name :
         {"KelMorMaxEvents", "KelMorAppLuckEvents", "KelmorEvents", "KelMorMaxRewardedEvents"}) {
        engine::GameObject* receiver = engine::GameObject::Find(name);
        ASSERT_NE(receiver, nullptr) << name;
        EXPECT_EQ(receiver->GetScene(), &engine::SceneManager::Instance().GetPersistentScene()) << name;
    }
}
