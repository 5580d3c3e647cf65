#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Job.h"
#include "engine/Scheduler.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaMessagePump.h"
#include "tests/engine/ManualClockFixture.h"

using engine::GameObject;
using engine::Job;
using engine::Scheduler;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;
using enginetest::Probe;
using Lines = std::vector<std::string>;

namespace {

/// What a manual clock may jump over: the frames before these times change nothing a caller
/// can see, so a headless run lands straight on them.
class FrameJumpTest : public enginetest::ManualClockTest {
protected:
    std::optional<double> NextJob() const { return Scheduler::Instance().NextDueTime(); }
    std::optional<double> NextCallback() const { return TweenManager::Instance().NextCallbackTime(); }
    float value = 0;
    /// Outlives the test's objects, which log into it until the world is torn down.
    Lines log;
    Tween FloatTo(float end, float duration) {
        return Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

/// A component with a Start and no Update.
class Quiet : public engine::Cloneable<Quiet> {
public:
    int* starts = nullptr;

protected:
    void Start() override { ++*starts; }
};

Job WaitForFlag(const bool* flag, int* resumed) {
    for (;;) {
        co_await engine::WaitForSignal([flag] { return *flag; });
        ++*resumed;
    }
}

// A job waiting for a signal asks for no frame until the signal holds, then runs on the next one.
TEST_F(FrameJumpTest, ASignalWaitIsDueOnlyOnceSignalled) {
    bool flag = false;
    int resumed = 0;
    engine::StartJob(nullptr, WaitForFlag(&flag, &resumed));
    EXPECT_FALSE(NextJob().has_value()) << "an unsignalled wait pins no frame";
    FrameAt(50);
    EXPECT_EQ(resumed, 0);
    flag = true;
    ASSERT_TRUE(NextJob().has_value());
    EXPECT_DOUBLE_EQ(*NextJob(), Now());
    Frame();
    EXPECT_EQ(resumed, 1);
    flag = false;
    Frame();
    EXPECT_EQ(resumed, 1) << "checked on every frame all the same";
    EXPECT_FALSE(NextJob().has_value());
}

// The message pump wakes only when Java has posted something, and delivers it on the next frame.
TEST_F(FrameJumpTest, TheMessagePumpIdlesUntilAMessageIsPosted) {
    GameObject::Create("Receiver")->AddComponent<Probe>(&log, "r");
    engine::JavaBridge::Messages().Clear();
    engine::JavaMessagePump::Ensure();
    ASSERT_TRUE(engine::JavaMessagePump::IsRunning());
    EXPECT_FALSE(NextJob().has_value()) << "an idle pump pins no frame";
    Frame();
    engine::JavaBridge::Messages().Post({"Receiver", "Ping", "1"});
    ASSERT_TRUE(NextJob().has_value());
    EXPECT_DOUBLE_EQ(*NextJob(), Now());
    Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.Ping(1)"), 1);
    EXPECT_FALSE(NextJob().has_value());
    EXPECT_TRUE(engine::JavaMessagePump::IsRunning());
}

// A tween that only sets a value has no moment of its own; callbacks, a sequence's included,
// do, and the clock can land on each in turn.
TEST_F(FrameJumpTest, OnlyTweensWithCallbacksHaveADueTime) {
    FloatTo(1, 0.5f);
    EXPECT_FALSE(NextCallback().has_value()) << "a plain value tween";
    EXPECT_TRUE(TweenManager::Instance().NextCompletionTime().has_value());

    int done = 0;
    Lines steps;
    FloatTo(2, 2).OnComplete([&] { ++done; });
    Sequence::Create()
        .Append(FloatTo(3, 0.25f))
        .AppendCallback([&] { steps.push_back("call"); })
        .Append(Tween::To<float>([] { return 0.0f; }, [](float) {}, 1, 1).OnComplete([&] {
            steps.push_back("child");
        }))
        .Append(FloatTo(4, 0.25f));
    ASSERT_TRUE(NextCallback().has_value());
    EXPECT_NEAR(*NextCallback(), 0.25, 1e-6) << "the sequence's callback";
    FrameAt(*NextCallback());
    EXPECT_EQ(steps, Lines({"call"}));
    EXPECT_NEAR(*NextCallback(), 1.25, 1e-6) << "the child's OnComplete";
    FrameAt(*NextCallback());
    EXPECT_EQ(steps, Lines({"call", "child"}));
    EXPECT_NEAR(*NextCallback(), 2, 1e-6) << "the last value tween of the sequence is plain";
    FrameAt(*NextCallback());
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(NextCallback().has_value());
    Frame();
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0) << "plain tweens end on the next frame";
}

// The frame loop stops calling components with no per-frame work, and keeps calling the others.
TEST_F(FrameJumpTest, ComponentsWithoutUpdateStartOnceAndUpdatingOnesRunEveryFrame) {
    int starts = 0;
    GameObject* go = GameObject::Create("mixed");
    go->AddComponent<Quiet>()->starts = &starts;
    Probe* busy = go->AddComponent<Probe>(nullptr, "busy");
    Frames(3);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(busy->updates, 3);
    go->SetActive(false);
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(busy->updates, 5);
    EXPECT_EQ(starts, 1);
}

}  // namespace
