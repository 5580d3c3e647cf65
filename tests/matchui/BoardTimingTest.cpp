#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "economy/FXManager.h"
#include "economy/FlyEffect.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/GameRewardPoolItem.h"
#include "match/PlayerInfoItem.h"
#include "match/UIGameView.h"
#include "shell/EventCenter.h"
#include "tests/matchui/BoardFixture.h"

namespace {

struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

Box WorldBox(const engine::GameObject* node) {
    const auto* rect = node->GetTransformAs<engine::ui::RectTransform>();
    const auto corners = rect->GetWorldCorners();
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const engine::Vector3& c : corners) {
        box.left = std::min(box.left, c.x);
        box.right = std::max(box.right, c.x);
        box.bottom = std::min(box.bottom, c.y);
        box.top = std::max(box.top, c.y);
    }
    return box;
}

/// The icons of flights in progress.
std::vector<engine::GameObject*> FlyingIcons() {
    std::vector<engine::GameObject*> icons;
    FlyEffect* effect = FXManager::Instance() ? FXManager::Instance()->FlyEff.Get() : nullptr;
    if (!effect) return icons;
    engine::Transform* t = effect->GetTransform();
    for (int i = 0; i < t->GetChildCount(); ++i) {
        engine::GameObject* icon = t->GetChild(i)->GetGameObject();
        if (icon->ActiveInHierarchy()) icons.push_back(icon);
    }
    return icons;
}

/// Runs frames on a clock that jumps straight to the next due job or tween callback, as the
/// whole-game simulator does, until `done` holds or `timeout` seconds have passed; returns the
/// frames run.
int JumpUntil(Driver& driver, const std::function<bool()>& done, double timeout) {
    engine::ManualClock& clock = driver.Clock();
    const double end = clock.GetTime() + timeout;
    int frames = 0;
    while (!done() && clock.GetTime() + engine::kTimeEpsilon < end) {
        double next = end;
        if (auto due = engine::Scheduler::Instance().NextDueTime()) next = std::min(next, *due);
        if (auto tween = engine::TweenManager::Instance().NextCallbackTime()) next = std::min(next, *tween);
        if (next > clock.GetTime() + clock.GetStep()) clock.SetNextTime(next);
        driver.Frame();
        ++frames;
    }
    return frames;
}

struct Landings {
    int count = 0;
    void OnCoins() { ++count; }
};

// A payout from the pool flies its coins from the jar beside the counter, so the counter stays
// readable at every frame of the flight, whichever seat is paid.
TEST_F(BoardTest, APoolPayoutNeverCoversThePoolCounter) {
    OpenBoard(GameData(4, true, true, 0));
    WaitForFirstTurn();
    // The match holds still (no seat acts), so the only icons in flight are the payouts'.
    view->isGaming = false;
    GameRewardPoolItem* pool = view->rewardPoolItem;
    const Box counter = WorldBox(pool->GoldNumText->GetGameObject());
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        pool->GetReward(Panel(seat), 30);
        int seen = 0, covering = 0;
        for (int frame = 1; frame <= 240; ++frame) {
            Advance(1.0 / 60);
            for (engine::GameObject* icon : FlyingIcons()) {
                ++seen;
                covering += WorldBox(icon).Overlaps(counter);
            }
            // Pictures of the hop out of the jar and of the trip, to look at.
            if (seat % 2 == 0 && (frame == 27 || frame == 100))
                driver.Screenshot("pool_payout_seat" + std::to_string(seat) + "_" + std::to_string(frame) +
                                  ".png");
        }
        EXPECT_GT(seen, 0) << "the payout flew";
        EXPECT_EQ(covering, 0) << "icon frames over the counter";
        EXPECT_TRUE(FlyingIcons().empty());
    }
}

// The turn timer and a reward flight wait on game time: on a clock that jumps between due times
// the ticks, the run-out and the landing come at their times, in a handful of frames.
TEST_F(BoardTest, TimerAndFlightKeepTheirTimesOnAJumpingClock) {
    OpenBoard(GameData(2, true, true, 0));
    WaitForFirstTurn();
    PlayerInfoItem* panel = Panel(0);
    ASSERT_TRUE(panel->isRounding);
    const double start = driver.GameTime();
    std::vector<double> ticks;
    int frames = 0;
    while (panel->isRounding && driver.GameTime() < start + 10) {
        const int heard = Sounds("time");
        frames += JumpUntil(
            driver, [&] { return Sounds("time") > heard || !panel->isRounding; }, 10);
        if (Sounds("time") > heard) ticks.push_back(driver.GameTime() - start);
    }
    ASSERT_EQ(ticks.size(), 5u);
    const std::array<double, 5> expected{4.8, 5.6, 6.4, 7.2, 8.0};
    for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], expected[i], 1.5 / 60) << "tick " << i;
    EXPECT_FALSE(panel->isRounding) << "the timer ran out";
    EXPECT_EQ(view->Engine().State().seats[0].OutTimeCount, 1);
    EXPECT_LT(frames, 30) << "the clock jumped between the ticks";

    Landings landings;
    Framework::EventCenter::AddListener(Framework::EventMsgType::CoinChange, &landings, &Landings::OnCoins);
    FXManager* fx = FXManager::Instance();
    ASSERT_NE(fx, nullptr);
    FlyEffect* effect = fx->FlyEff.Get();
    ASSERT_NE(effect, nullptr);
    fx->DoFly(ItemInfo(ItemType::Coin, 3), {0, 0}, {600, 0}, false);
    // Three icons a third of a second apart, half a second more of hop, then the trip at its speed.
    const double flight = effect->generateTime + 0.5 + 600 / effect->moveSpeed;
    const double flyStart = driver.GameTime();
    frames = JumpUntil(
        driver, [&] { return landings.count > 0; }, 10);
    Framework::EventCenter::RemoveListener(Framework::EventMsgType::CoinChange, &landings,
                                           &Landings::OnCoins);
    EXPECT_EQ(landings.count, 1);
    EXPECT_NEAR(driver.GameTime() - flyStart, flight, 1.5 / 60);
    EXPECT_TRUE(FlyingIcons().empty());
    EXPECT_LT(frames, 20);
}

}  // namespace
