/*
 * Exercises the screens that hand out prizes: the flying icons, the top bar counters, the wheel,
 * the box and the reward pop-up. A prize passes through separate stages: it is credited, shown,
 * flown to the top bar, and only then announced by a balance event that updates the counter. The
 * tests keep these stages apart by recording `Credit` and `Show` calls in `credited` and `shown`
 * and by counting balance events. The large reward count in the player data decides whether a
 * wheel or box is free or needs an advert, so tests set it before opening the screen. Waits follow
 * the animation timelines and add up within a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "MatchScreensFixture.h"
#include "economy/FXManager.h"
#include "economy/FlyEffect.h"
#include "economy/RewardViewData.h"
#include "economy/UIBoxView.h"
#include "economy/UIShowRewardView.h"
#include "economy/UITopInfoView.h"
#include "economy/UIWhellView.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "player/PlayerSystem.h"
#include "shell/EventCenter.h"
#include "shell/UIManager.h"

using Framework::EventCenter;
using Framework::EventMsgType;

namespace {

class RewardScreensTest : public MatchScreensTest {
protected:
    /// Counts the balance events of each kind from now on.
    void CountBalanceEvents() {
        // The enum value is used directly as an index, so each kind listed here must stay below
        // 16, the size of `events`. The callbacks capture the fixture and write into it.
        for (EventMsgType type :
             {EventMsgType::CashChange, EventMsgType::CoinChange, EventMsgType::LifeChange,
              EventMsgType::WheelChange, EventMsgType::BoxChange}) {
            EventCenter::AddListener(
                type, Framework::CallBack<>(&events[static_cast<int>(type)],
                                            [this, type] { ++events[static_cast<int>(type)]; }));
        }
    }
    int Events(EventMsgType type) const { return events[static_cast<int>(type)]; }
    int AllBalanceEvents() const {
        int sum = 0;
        for (int n : events) sum += n;
        return sum;
    }

    /// A receiver that records what the screen credits and what it shows.
    RewardViewData Receiver() {
        // Both callbacks only append to the fixture's lists, so a prize credited through them does
        // not reach the wallet. They hold `this`, so the receiver must not be used after the
        // fixture is gone.
        RewardViewData receiver;
        receiver.Credit = [this](const ItemInfo& item) { credited.push_back(item); };
        receiver.Show = [this](const ItemInfo& item, engine::Vector2) { shown.push_back(item); };
        return receiver;
    }

    /// Makes the next large reward free (number 1) or not (number 4).
    static void NextLargeRewardFree(bool free) {
        // The stored value is the number of large rewards already taken: 0 makes the next one
        // number 1, and 3 makes it number 4.
        PlayerSystem::Instance().PlayerData().LargeCount_all = free ? 0 : 3;
    }

    int ActiveIcons() {
        int count = 0;
        engine::GameObject* fly = Find("UITopInfoView/FlyEffect");
        // A missing effect object gives -1, so it cannot pass for "no icons in flight".
        if (!fly) return -1;
        engine::Transform* t = fly->GetTransform();
        // Landed icons can remain as inactive children, so the active flags are summed, each
        // adding 0 or 1, instead of taking the child count.
        for (int i = 0; i < t->GetChildCount(); ++i) count += t->GetChild(i)->GetGameObject()->ActiveSelf();
        return count;
    }

    // Indexed by the value of EventMsgType; slots of kinds that are not listened to stay 0.
    int events[16] = {};
    std::vector<ItemInfo> credited;
    std::vector<ItemInfo> shown;
};

TEST_F(RewardScreensTest, FlightAnnouncesItsBalanceOnlyWhenTheLastIconLands) {
    Boot();
    CountBalanceEvents();
    FXManager* fx = FXManager::Instance();
    ASSERT_NE(fx, nullptr);
    ASSERT_TRUE(fx->FlyEff);

    fx->DoFly(ItemInfo(ItemType::Coin, 3), {0, 0}, false);
    // At this moment all three icons are visible and none has finished, so the event count must
    // still be 0.
    driver.Wait(1.2);
    EXPECT_EQ(ActiveIcons(), 3) << "an amount below 10 flies that many icons";
    EXPECT_EQ(Events(EventMsgType::CoinChange), 0);
    driver.Wait(4);
    EXPECT_EQ(Events(EventMsgType::CoinChange), 1);
    EXPECT_EQ(ActiveIcons(), 0);

    fx->DoFly(ItemInfo(ItemType::Coin, 550), {0, 0}, false);
    fx->DoFly(ItemInfo(ItemType::Cash, 1234), {0, 0}, false);
    driver.Wait(0.6);
    // From an amount of 10 upwards the number of icons no longer equals the amount; it lies
    // between 5 and 14.
    EXPECT_GE(fx->FlyEff->createCount, 5);
    EXPECT_LT(fx->FlyEff->createCount, 15);
    Shot("fly_effect");
    driver.Wait(5);
    EXPECT_EQ(Events(EventMsgType::CoinChange), 2);
    EXPECT_EQ(Events(EventMsgType::CashChange), 1);
    EXPECT_EQ(Text("UITopInfoView/AddCoinText"), "+550");
    // Cash is held in hundredths, so 1234 reads +12.34, while coins are whole numbers.
    EXPECT_EQ(Text("UITopInfoView/AddCashText"), "+12.34");

    // None of the next three calls may show an icon or announce a balance: a card, an amount of
    // zero, and a wheel item given a second point.
    const int before = AllBalanceEvents();
    fx->DoFly(ItemInfo(ItemType::Card, 5), {0, 0}, false);
    fx->DoFly(ItemInfo(ItemType::Coin, 0), {0, 0}, false);
    fx->DoFly(ItemInfo(ItemType::Wheel, 2), {0, 0}, {100, 100}, false);
    driver.Wait(0.3);
    EXPECT_EQ(ActiveIcons(), 0);
    driver.Wait(6);
    EXPECT_EQ(AllBalanceEvents(), before);

    // The two Life entries share one flight and so give one event, not two.
    fx->DoFly(std::vector<ItemInfo>{{ItemType::Life, 1}, {ItemType::Box, 1}, {ItemType::Life, 1}}, {0, 0});
    driver.Wait(6);
    EXPECT_EQ(Events(EventMsgType::LifeChange), 1) << "one flight per kind";
    EXPECT_EQ(Events(EventMsgType::BoxChange), 1);
}

TEST_F(RewardScreensTest, TopBarCountersFollowTheBalanceEvents) {
    Boot();
    PlayerSystem& player = PlayerSystem::Instance();
    player.AddItem(ItemType::Cash, 12345);
    player.AddItem(ItemType::Coin, 1000050);
    EXPECT_EQ(Text("UITopInfoView/CashText"), "0.00") << "crediting alone changes no counter";
    auto* top = Framework::UIManager::Instance().GetUIForm<UITopInfoView>();
    ASSERT_NE(top, nullptr);
    top->SetGameMode(true);
    // Game mode hides the background only; the counters below go on following the events.
    EXPECT_FALSE(IsActive("UITopInfoView/BG"));
    EventCenter::Broadcast(EventMsgType::CashChange);
    EXPECT_EQ(Text("UITopInfoView/CashText"), "123.45");
    // Each event refreshes only its own counter. The coins were credited above, yet their label
    // keeps its old value until CoinChange.
    EXPECT_EQ(Text("UITopInfoView/CoinText"), "0");
    EventCenter::Broadcast(EventMsgType::CoinChange);
    EXPECT_EQ(Text("UITopInfoView/CoinText"), "1,000,050");
    top->SetGameMode(false);
    EXPECT_TRUE(IsActive("UITopInfoView/BG"));

    // A second landing within the label's second restarts it with the new amount.
    top->ShowAddCashText("+1");
    driver.Wait(0.3);
    top->ShowAddCashText("+2");
    driver.Wait(0.1);
    EXPECT_EQ(top->AddCashText->GetText(), "+2");
    EXPECT_FLOAT_EQ(top->AddCashText->color.a, 1);
    // Now 1.3 s after the restart, which is past the label's one second, so it must have faded
    // out.
    driver.Wait(1.2);
    EXPECT_LT(top->AddCashText->color.a, 0.01f);
}

TEST_F(RewardScreensTest, FreeWheelStopsOnItsSegmentAfterSevenTurnsAndPaysThePanel) {
    Boot();
    NextLargeRewardFree(true);
    auto& ui = Framework::UIManager::Instance();
    auto* wheel = ui.ShowUIForm<UIWhellView>(false, Receiver());
    ASSERT_NE(wheel, nullptr);
    driver.Wait(0.5);
    ASSERT_TRUE(wheel->rewardsInfo.isFree);
    EXPECT_TRUE(IsActive("UIWhellView/StartBtn"));
    EXPECT_FALSE(IsActive("UIWhellView/StartBtn_AD"));
    // The segment lists are split by prize kind. The chosen index must be in the list of the
    // prize's own kind, or the wheel would stop on a picture of the other one.
    const auto& segments =
        wheel->rewardsInfo.itemInfo.itemType == ItemType::Coin ? wheel->coinIndexList : wheel->cashIndexList;
    EXPECT_NE(std::find(segments.begin(), segments.end(), wheel->resultIndex), segments.end());
    Shot("wheel");

    // An arbitrary start angle shows that the resting angle does not depend on where the arrow
    // stood before.
    wheel->Arrow->SetLocalRotation(100);
    ClearSounds();
    ASSERT_TRUE(driver.Tap("UIWhellView/StartBtn"));
    driver.Tap("UIWhellView/StartBtn");
    EXPECT_EQ(PlayerSystem::Instance().GetLargeCount(), 1) << "a second press starts no second spin";
    ASSERT_EQ(credited.size(), 1u) << "the reward is credited with the count, before the spin shows it";
    EXPECT_EQ(credited[0], wheel->rewardsInfo.itemInfo);
    driver.Wait(1.5);
    Shot("wheel_spinning");
    driver.Wait(1.6);
    // Segments are 45 degrees apart and 2520 is seven full turns. For index 3 the arrow ends at
    // -135 - 2520 = -2655.
    const float target = -45.0f * static_cast<float>(wheel->resultIndex) - 2520.0f;
    EXPECT_NEAR(wheel->Arrow->GetLocalRotation(), target, 0.01f);
    // The mask may rest a number of full turns away, so both angles are reduced to one turn.
    // Adding 720 first keeps fmod's result positive: -135 becomes 585, then 225.
    EXPECT_NEAR(std::fmod(wheel->Mask->GetLocalRotation() + 720.0f, 360.0f),
                std::fmod(-45.0f * static_cast<float>(wheel->resultIndex) + 720.0f, 360.0f), 0.01f);
    // From 100° down past -2520 - 45k the pointer crosses a boundary every 45° below -22.5°.
    const int boundaries = static_cast<int>(std::floor((-22.5f - target) / 45.0f));
    // The count may be lower than the number of boundaries but not higher. For index 3 the limit
    // is floor((2655 - 22.5) / 45) = 58.
    EXPECT_GE(CountSound("spin"), 30);
    EXPECT_LE(CountSound("spin"), boundaries);
    EXPECT_EQ(CountSound("wheelwin"), 1);
    EXPECT_EQ(CountEvent("game_play_wheel_rv"), 0);

    // The waits add up from the press: the spin is over by 3.1 s, the reward panel is up by 4.2 s,
    // and Show has been called and the screen closed by 5.5 s.
    driver.Wait(1.1);
    EXPECT_TRUE(IsActive("UIWhellView/showRewardsView"));
    Shot("wheel_reward");
    EXPECT_TRUE(shown.empty());
    driver.Wait(1.3);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], wheel->rewardsInfo.itemInfo);
    EXPECT_EQ(credited.size(), 1u);
    EXPECT_FALSE(IsActive("UIWhellView"));
}

TEST_F(RewardScreensTest, PaidWheelSpinsOnlyAfterItsLuckyAdvert) {
    Boot();
    auto& ui = Framework::UIManager::Instance();
    NextLargeRewardFree(false);
    auto* wheel = ui.ShowUIForm<UIWhellView>(false, Receiver());
    driver.Wait(0.5);
    ASSERT_FALSE(wheel->rewardsInfo.isFree);
    EXPECT_TRUE(IsActive("UIWhellView/StartBtn_AD"));
    EXPECT_FALSE(IsActive("UIWhellView/StartBtn"));
    const int adverts = AdvertRequests();
    ASSERT_TRUE(driver.Tap("UIWhellView/StartBtn_AD"));
    driver.Tap("UIWhellView/StartBtn_AD");
    driver.Frame();
    EXPECT_EQ(ShowingAdvert(), "RV");
    EXPECT_EQ(AdvertRequests() - adverts, 1) << "a second press asks for no second advert";
    // The event marks a completed advert, not a request, so it is still 0 while the advert runs.
    EXPECT_EQ(CountEvent("game_play_wheel_rv"), 0);
    driver.Wait(kAdvertSeconds + 0.5);
    EXPECT_EQ(CountEvent("game_play_wheel_rv"), 1);
    // The count was set to 3 above, and one paid spin makes it 4.
    EXPECT_EQ(PlayerSystem::Instance().GetLargeCount(), 4);
    EXPECT_EQ(credited.size(), 1u);
    driver.Wait(6);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], wheel->rewardsInfo.itemInfo);

    // A failed advert closes the wheel: no spin, no reward, the count stays.
    credited.clear();
    shown.clear();
    FailAdverts();
    wheel = ui.ShowUIForm<UIWhellView>(false, Receiver());
    driver.Wait(0.5);
    // With the count at 4 the next reward is again not free, so no reset is needed here.
    ASSERT_FALSE(wheel->rewardsInfo.isFree);
    ASSERT_TRUE(driver.Tap("UIWhellView/StartBtn_AD"));
    // As long as the wait that sufficed for a paid spin above, so a missing reward is really
    // absent and not just late.
    driver.Wait(6);
    EXPECT_FALSE(IsActive("UIWhellView"));
    EXPECT_TRUE(credited.empty());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(PlayerSystem::Instance().GetLargeCount(), 4);
    EXPECT_EQ(CountEvent("game_play_wheel_rv"), 1);
}

TEST_F(RewardScreensTest, WheelOpenedWithoutAPanelStillPaysTheWallet) {
    Boot();
    NextLargeRewardFree(true);
    auto* wheel = Framework::UIManager::Instance().ShowUIForm<UIWhellView>();
    driver.Wait(0.5);
    // Copied before the press, because the screen closes itself during the wait below. With no
    // receiver passed, the credit has to go to the wallet.
    const ItemInfo prize = wheel->rewardsInfo.itemInfo;
    const int before = PlayerSystem::Instance().GetItem(prize.itemType);
    ASSERT_TRUE(driver.Tap("UIWhellView/StartBtn"));
    driver.Wait(6);
    EXPECT_EQ(PlayerSystem::Instance().GetItem(prize.itemType) - before, prize.itemNum);
}

TEST_F(RewardScreensTest, QuittingWhileTheWheelOrTheBoxStillShowsItsRewardKeepsTheReward) {
    struct Case {
        const char* name;
        std::function<ItemInfo()> open;  // opens the screen, returns its reward
        const char* button;
    };
    // Each launch has its own screen manager.
    auto ui = [] { return &Framework::UIManager::Instance(); };
    // The functions run inside the loop, after that round's Boot(), because a screen opened
    // earlier would belong to a previous launch.
    const Case cases[] = {
        {"wheel", [&] { return ui()->ShowUIForm<UIWhellView>()->rewardsInfo.itemInfo; }, "UIWhellView/StartBtn"},
        {"box", [&] { return ui()->ShowUIForm<UIBoxView>()->ItemInfo; }, "UIBoxView/OpenBtn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot();
        // Sets the count back to 0 in each round, so both cases can expect 1 after the relaunch.
        NextLargeRewardFree(true);
        const ItemInfo prize = c.open();
        // Opening a screen only chooses the prize and the press credits it, so this still reads
        // the old balance.
        const int before = PlayerSystem::Instance().GetItem(prize.itemType);
        driver.Wait(0.5);
        ASSERT_TRUE(driver.Tap(c.button));
        driver.Wait(1);  // the wheel turns, the box opens: the reward is not shown yet
        driver.Shutdown();

        Boot();
        // Read after a second launch, so both the count and the prize must have come from the
        // save.
        EXPECT_EQ(PlayerSystem::Instance().GetLargeCount(), 1);
        EXPECT_EQ(PlayerSystem::Instance().GetItem(prize.itemType) - before, prize.itemNum);
        driver.Shutdown();
    }
}

TEST_F(RewardScreensTest, FreeBoxOpensAtOnceAndPaysOnItsTimeline) {
    Boot();
    NextLargeRewardFree(true);
    auto* box = Framework::UIManager::Instance().ShowUIForm<UIBoxView>(false, Receiver());
    ASSERT_NE(box, nullptr);
    driver.Wait(0.5);
    ASSERT_TRUE(box->isFree);
    EXPECT_TRUE(IsActive("UIBoxView/CloseBoxAni"));
    EXPECT_FALSE(IsActive("UIBoxView/OpenBoxAni"));
    EXPECT_FALSE(IsActive("UIBoxView/AdBadge"));
    Shot("box");

    ClearSounds();
    ASSERT_TRUE(driver.Tap("UIBoxView/OpenBtn"));
    driver.Tap("UIBoxView/OpenBtn");
    EXPECT_EQ(PlayerSystem::Instance().GetLargeCount(), 1);
    EXPECT_EQ(credited.size(), 1u) << "credited with the count, shown later";
    EXPECT_TRUE(IsActive("UIBoxView/OpenBoxAni"));
    // Times from the press: no sound at 0.7 s, the opening sound by 0.9 s, the reward panel by 1.2
    // s and Show by 2.4 s.
    driver.Wait(0.7);
    EXPECT_EQ(CountSound("openBox"), 0);
    driver.Wait(0.2);
    EXPECT_EQ(CountSound("openBox"), 1);
    EXPECT_FALSE(IsActive("UIBoxView/showRewardsView"));
    driver.Wait(0.3);
    EXPECT_TRUE(IsActive("UIBoxView/showRewardsView"));
    Shot("box_open");
    EXPECT_TRUE(shown.empty());
    driver.Wait(1.2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], box->ItemInfo);
    // Comparing the whole lists proves that the item shown is the one credited, and that each
    // happened once.
    EXPECT_EQ(credited, shown);
    EXPECT_EQ(CountEvent("game_play_box_int"), 0);
}

TEST_F(RewardScreensTest, PaidBoxNeedsATreasureAdvertAndAFailedOnePaysNothing) {
    Boot();
    auto& ui = Framework::UIManager::Instance();
    NextLargeRewardFree(false);
    auto* box = ui.ShowUIForm<UIBoxView>(false, Receiver());
    driver.Wait(0.5);
    ASSERT_FALSE(box->isFree);
    EXPECT_TRUE(IsActive("UIBoxView/AdBadge"));
    ASSERT_TRUE(driver.Tap("UIBoxView/OpenBtn"));
    driver.Frame();
    // The box asks for an interstitial, where the wheel asks for a rewarded advert.
    EXPECT_EQ(ShowingAdvert(), "INT");
    EXPECT_EQ(CountEvent("game_play_box_int"), 0);
    driver.Wait(kAdvertSeconds + 0.5);
    EXPECT_EQ(CountEvent("game_play_box_int"), 1);
    driver.Wait(3);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], box->ItemInfo);
    EXPECT_EQ(credited, shown);

    credited.clear();
    shown.clear();
    FailAdverts();
    box = ui.ShowUIForm<UIBoxView>(false, Receiver());
    driver.Wait(0.5);
    // Compared with its own earlier value, so the check holds whatever the first half left behind.
    const int count = PlayerSystem::Instance().GetLargeCount();
    ASSERT_TRUE(driver.Tap("UIBoxView/OpenBtn"));
    driver.Wait(3);
    EXPECT_FALSE(IsActive("UIBoxView"));
    EXPECT_TRUE(credited.empty());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(PlayerSystem::Instance().GetLargeCount(), count);
    EXPECT_EQ(CountEvent("game_play_box_int"), 1);
}

TEST_F(RewardScreensTest, RewardPopUpCreditsAsItShowsThenClosesItselfAndFliesThePrize) {
    Boot();
    CountBalanceEvents();
    const int cash = PlayerSystem::Instance().GetCash();
    ASSERT_NE(
        Framework::UIManager::Instance().ShowUIForm<UIShowRewardView>(false, ItemInfo(ItemType::Cash, 45)),
        nullptr);
    // The wallet is credited within the opening call itself, before any frame has run.
    EXPECT_EQ(PlayerSystem::Instance().GetCash() - cash, 45) << "a save made while it shows holds the prize";
    driver.Wait(0.5);
    EXPECT_EQ(Text("UIShowRewardView/RewardNum"), "0.45");
    EXPECT_EQ(Text("UITopInfoView/CashText"), "0.00") << "the counter waits for the flight";
    Shot("show_reward");
    // Together with the half second above this makes 1.4 s. The pop-up is still open then and has
    // closed by 1.9 s.
    driver.Wait(0.9);
    EXPECT_TRUE(IsActive("UIShowRewardView"));
    driver.Wait(0.5);
    EXPECT_FALSE(IsActive("UIShowRewardView"));
    EXPECT_EQ(PlayerSystem::Instance().GetCash() - cash, 45);
    // The wallet already holds the prize, but the event waits until the flight lands, which keeps
    // the counter in step with the icons.
    EXPECT_EQ(Events(EventMsgType::CashChange), 0);
    driver.Wait(5);
    EXPECT_EQ(Events(EventMsgType::CashChange), 1);
    EXPECT_EQ(Text("UITopInfoView/AddCashText"), "+0.45");
    EXPECT_EQ(Text("UITopInfoView/CashText"), "0.45");
}

}  // namespace
