#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Job.h"
#include "engine/Scheduler.h"
#include "engine/TimeGroup.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "tests/engine/ManualClockFixture.h"

namespace {

using engine::GameObject;
using engine::TimeGroup;

class TimeGroupTest : public enginetest::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        root = GameObject::Create("match");
        child = GameObject::Create("token");
        child->GetTransform()->SetParent(root->GetTransform(), false);
        outside = GameObject::Create("screen");
        group = TimeGroup::Attach(root);
    }
    void TearDown() override {
        TimeGroup::Detach(root);
        ManualClockTest::TearDown();
    }

    GameObject* root = nullptr;
    GameObject* child = nullptr;
    GameObject* outside = nullptr;
    std::shared_ptr<TimeGroup> group;
};

TEST_F(TimeGroupTest, AnUnpausedGroupReadsExactlyTheClock) {
    Frames(37);
    EXPECT_EQ(TimeGroup::Find(child), group) << "found from below the root";
    EXPECT_EQ(TimeGroup::Find(outside), nullptr);
    EXPECT_EQ(TimeGroup::TimeFor(child), Now()) << "bit for bit, so nothing that never pauses changes";
    EXPECT_EQ(TimeGroup::DeltaTimeFor(child), clock->GetDeltaTime());
}

// A delayed action and a tween under the group, and the same outside it: the group's pair stands still
// for the pause and ends exactly the pause later; the other pair keeps the clock.
TEST_F(TimeGroupTest, PausingHoldsTheGroupsJobsAndTweensAndResumesWhereTheyStopped) {
    double insideAt = -1, outsideAt = -1;
    float insideValue = 0, outsideValue = 0;
    engine::DelayAction(child, 2, [&] { insideAt = Now(); });
    engine::DelayAction(outside, 2, [&] { outsideAt = Now(); });
    engine::Tween::To<float>([&] { return insideValue; }, [&](float v) { insideValue = v; }, 1, 2)
        .SetEase(engine::Ease::Linear)
        .SetOwner(child);
    engine::Tween::To<float>([&] { return outsideValue; }, [&](float v) { outsideValue = v; }, 1, 2)
        .SetEase(engine::Ease::Linear)
        .SetOwner(outside);
    Frames(60);  // 1 s
    const float heldValue = insideValue;
    group->SetPaused(true);
    ASSERT_TRUE(engine::Scheduler::Instance().NextDueTime().has_value());
    EXPECT_NEAR(*engine::Scheduler::Instance().NextDueTime(), 2.0, 1e-9) << "only the job outside is due";
    Frames(180);  // 3 s paused
    EXPECT_TRUE(group->IsFrozen());
    EXPECT_NEAR(outsideAt, 2.0, 1e-9);
    EXPECT_FLOAT_EQ(outsideValue, 1.0f);
    EXPECT_LT(insideAt, 0) << "held while paused";
    EXPECT_NEAR(insideValue, heldValue, 0.02f);
    EXPECT_FALSE(engine::Scheduler::Instance().NextDueTime().has_value()) << "a paused group has nothing due";

    group->SetPaused(false);
    Frames(1);
    const double resumed = Now();
    // The last frame before the pause took effect still counted, so one second is left.
    auto due = engine::Scheduler::Instance().NextDueTime();
    ASSERT_TRUE(due.has_value());
    EXPECT_NEAR(*due, resumed + 1 - 1.0 / 60, 1.0 / 30);
    Frames(120);
    EXPECT_NEAR(insideAt, 2.0 + 3.0, 1.0 / 30) << "2 s of the group's time, 3 s of them paused";
    EXPECT_FLOAT_EQ(insideValue, 1.0f);
    EXPECT_NEAR(TimeGroup::TimeFor(child), Now() - 3.0, 1.0 / 30);
}

}  // namespace
