/*
 * These tests check when coroutine jobs, delayed actions and timers run, and when their frames are
 * freed. Time comes from a manual clock: `Frame` and `Frames` move it in steps of 1/60 second and
 * `FrameAt` jumps to a given time, so results are exact and nothing really waits. `StartJob` runs
 * a job up to its first wait, and later frames carry it on. Jobs write to counters and logs owned
 * by the test through pointers, while `Tracker` shows how many coroutine frames are still alive.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Job.h"
#include "engine/Scheduler.h"
#include "engine/Timer.h"
#include "tests/engine/ManualClockFixture.h"

using engine::Clock;
using engine::DelayAction;
using engine::GameObject;
using engine::Job;
using engine::JobBinding;
using engine::JobHandle;
using engine::NextFrame;
using engine::Object;
using engine::Scheduler;
using engine::StartJob;
using engine::Timer;
using engine::Wait;
using engine::WaitRealtime;
using engine::WaitUntil;
using enginetest::Probe;
using Lines = std::vector<std::string>;

namespace {

/// Counts the live copies of itself; a coroutine parameter lives exactly as long as the frame.
struct Tracker {
    explicit Tracker(int* live_) : live(live_) { ++*live; }
    // Declaring the copy constructor leaves the type without an implicit move, so moving a tracker
    // into a coroutine frame also counts up, and the source counts down when it is destroyed. The
    // total stays balanced.
    Tracker(const Tracker& o) : live(o.live) { ++*live; }
    ~Tracker() { --*live; }
    int* live;
};

// Writes the game time at which the wait ended. Callers preset the target to -1, so a negative
// value means the job has not resumed.
Job WaitThenMark(double seconds, double* resumedAt) {
    co_await Wait(seconds);
    *resumedAt = Clock::Current().GetTime();
}

// The wait comes before the count, so `steps` is still 0 after `StartJob` and then grows by one
// for each frame in which the job is resumed.
Job Forever(Tracker, int* steps) {
    for (;;) {
        co_await NextFrame();
        ++*steps;
    }
}

// `name` is taken by value so that the frame owns its text; the body runs long after the caller's
// temporary string has gone.
Job Logged(Tracker, std::string name, Lines* log) {
    log->push_back(name);
    for (;;) co_await NextFrame();
}

class SchedulerTest : public enginetest::ManualClockTest {};

TEST_F(SchedulerTest, ThreeSecondWaitResumesOnTheFirstFrameAtOrAfterItsDueTime) {
    double resumedAt = -1;
    StartJob(nullptr, WaitThenMark(3, &resumedAt));
    double before = 0;
    int frames = 0;
    // `before` ends up as the time just ahead of the frame that resumed the job, which proves that
    // no earlier frame had reached 3 seconds. The limit of 1000 ends the loop if the job is not
    // resumed.
    while (resumedAt < 0 && frames < 1000) {
        before = Now();
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 180);
    EXPECT_LT(before, 3.0);
    EXPECT_NEAR(resumedAt, 3.0, 1e-9);
}

TEST_F(SchedulerTest, ThreeSecondWaitResumesInOneFrameWhenTheClockJumpsToTheDueTime) {
    double resumedAt = -1;
    // 7 frames put the start at 7/60 second, so the due time must be counted from there and not
    // from zero.
    Frames(7);  // the wait starts off a whole second
    const double start = Now();
    StartJob(nullptr, WaitThenMark(3, &resumedAt));
    auto due = Scheduler::Instance().NextDueTime();
    ASSERT_TRUE(due.has_value());
    EXPECT_DOUBLE_EQ(*due, start + 3);

    FrameAt(*due - 0.001);
    EXPECT_LT(resumedAt, 0) << "not yet due";
    FrameAt(*Scheduler::Instance().NextDueTime());
    EXPECT_NEAR(resumedAt, start + 3, 1e-9);
    EXPECT_FALSE(Scheduler::Instance().NextDueTime().has_value()) << "no job left";
}

TEST_F(SchedulerTest, FirstStepRunsAtOnceAndLaterStepsNeverInTheFrameThatRanTheLastOne) {
    Lines log;
    auto steps = [](Lines* out) -> Job {
        out->push_back("first");
        co_await NextFrame();
        out->push_back("second");
        // A wait of zero seconds still gives up the rest of the frame, just as `NextFrame` does;
        // otherwise "third" would appear together with "second".
        co_await Wait(0);
        out->push_back("third");
    };
    JobHandle h = StartJob(nullptr, steps(&log));
    EXPECT_EQ(log, Lines{"first"});
    Scheduler::Instance().Tick();
    EXPECT_EQ(log, Lines{"first"}) << "a second tick in the same frame resumes nothing";
    Frame();
    EXPECT_EQ(log, (Lines{"first", "second"}));
    Frame();
    EXPECT_EQ(log, (Lines{"first", "second", "third"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(SchedulerTest, ZeroDelayFromUpdateRunsOnceOnTheNextFrame) {
    int calls = 0;
    GameObject* go = GameObject::Create("button");
    Probe* probe = go->AddComponent<Probe>(nullptr, "p");
    probe->onUpdate = [&](Probe& self) {
        // The request is made in the first Update only, so a second call would have to come from
        // the scheduler repeating the action.
        if (self.updates == 1) DelayAction(&self, 0, [&] { ++calls; });
    };
    Frame();
    EXPECT_EQ(calls, 0) << "the frame that asked for it has its job pass after Update";
    Frame();
    EXPECT_EQ(calls, 1);
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, StoppingTheHandleOrDestroyingTheOwnerEndsTheJobAndFreesItsFrame) {
    int live = 0, stoppedSteps = 0, ownedSteps = 0, componentSteps = 0;
    GameObject* go = GameObject::Create("owner");
    Probe* comp = go->AddComponent<Probe>(nullptr, "p");
    JobHandle stopped = StartJob(go, Forever(Tracker(&live), &stoppedSteps));
    JobHandle owned = StartJob(go, Forever(Tracker(&live), &ownedSteps));
    JobHandle byComponent = StartJob(comp, Forever(Tracker(&live), &componentSteps));
    Frames(3);
    EXPECT_EQ(live, 3);
    EXPECT_EQ(stoppedSteps, 3);

    stopped.Stop();
    EXPECT_FALSE(stopped.IsRunning());
    EXPECT_EQ(live, 2) << "the frame is destroyed at once";
    // Stopping a job twice has no effect.
    stopped.Stop();

    int otherSteps = 0;
    JobHandle other = StartJob(nullptr, Forever(Tracker(&live), &otherSteps));  // may reuse the slot
    stopped.Stop();
    EXPECT_TRUE(other.IsRunning()) << "a stale handle never reaches the job in its old slot";

    // `Destroy` takes effect during the next frame, after the jobs have had one more step. That is
    // why the owned jobs end at 4 steps, 3 before and 1 in that frame, and stay there for the two
    // frames that follow.
    Object::Destroy(go);
    Frame();
    EXPECT_FALSE(owned.IsRunning());
    EXPECT_FALSE(byComponent.IsRunning());
    EXPECT_EQ(live, 1);
    Frames(2);
    EXPECT_EQ(ownedSteps, 4);
    EXPECT_EQ(componentSteps, 4);
    EXPECT_EQ(stoppedSteps, 3);
    // 1 frame during the destruction and 2 after it; a job without an owner is not touched.
    EXPECT_EQ(otherSteps, 3);
}

TEST_F(SchedulerTest, DeactivatingTheOwnerStopsItsJobsButNotItsDelayedActions) {
    int live = 0, steps = 0;
    bool delayed = false;
    GameObject* go = GameObject::Create("reel");
    Probe* comp = go->AddComponent<Probe>(nullptr, "p");
    JobHandle loop = StartJob(comp, Forever(Tracker(&live), &steps));
    // With `OwnerLifetime` the job outlasts deactivation of its owner, while the default binding
    // used for `loop` does not.
    JobHandle kept = StartJob(comp, Forever(Tracker(&live), &steps), JobBinding::OwnerLifetime);
    DelayAction(comp, 1, [&] { delayed = true; });
    Frame();

    go->SetActive(false);
    EXPECT_FALSE(loop.IsRunning());
    EXPECT_TRUE(kept.IsRunning());
    EXPECT_EQ(live, 1);

    JobHandle refused = StartJob(comp, Forever(Tracker(&live), &steps));
    EXPECT_FALSE(refused.IsRunning()) << "a job of an inactive owner is refused";
    // The refused job's frame is freed as well, so only the one behind `kept` still counts.
    EXPECT_EQ(live, 1);

    // The delay was requested at time 0, so it is due exactly here although its owner is inactive.
    FrameAt(1.0);
    EXPECT_TRUE(delayed);
}

TEST_F(SchedulerTest, JobsKeptInAVectorSurviveMovesAndRunOnceStarted) {
    int live = 0;
    Lines log;
    std::vector<Job> jobs;
    // Creating the coroutine already builds its frame and copies the parameters into it, so the
    // trackers count before a single line of the body has run.
    for (const char* name : {"a", "b", "c"}) jobs.push_back(Logged(Tracker(&live), name, &log));
    EXPECT_EQ(live, 3);
    EXPECT_TRUE(log.empty()) << "a job does nothing until started";

    jobs.erase(jobs.begin());  // move-assigns b and c down, destroying a
    EXPECT_EQ(live, 2);
    Job moved;
    // Moving hands the frame over without copying it. The element left in the vector is empty, so
    // `pop_back` frees nothing.
    moved = std::move(jobs.back());
    jobs.pop_back();
    EXPECT_FALSE(jobs.empty() || !jobs.front().IsValid());

    JobHandle c = StartJob(nullptr, std::move(moved));
    JobHandle b = StartJob(nullptr, std::move(jobs.front()));
    // The order follows the calls to `StartJob`, not the order in which the jobs were created.
    EXPECT_EQ(log, (Lines{"c", "b"}));
    EXPECT_FALSE(jobs.front().IsValid());
    Frames(2);
    EXPECT_TRUE(b.IsRunning() && c.IsRunning());
    // `Reset` destroys the frames of jobs that are still waiting, which the tracker count
    // confirms.
    Scheduler::Instance().Reset();
    EXPECT_EQ(live, 0);
}

TEST_F(SchedulerTest, NestedJobRunsInsideItsParentAndDiesWithIt) {
    int live = 0;
    Lines log;
    auto child = [](int* frames, Lines* out) -> Job {
        // The guard is a local and not a parameter, so it counts only once the body has started
        // and goes when the frame ends or is destroyed.
        Tracker guard(frames);
        out->push_back("child start");
        co_await Wait(1);
        out->push_back("child end");
    };
    // The captured `child` lives in this lambda object and not in the coroutine frame, so `parent`
    // must outlive the jobs started from it.
    auto parent = [child](int* frames, Lines* out) -> Job {
        Tracker guard(frames);
        out->push_back("parent start");
        co_await child(frames, out);
        out->push_back("parent resumes");
        co_await Wait(1);
        out->push_back("parent end");
    };
    JobHandle h = StartJob(nullptr, parent(&live, &log));
    EXPECT_EQ(log, (Lines{"parent start", "child start"}));
    EXPECT_EQ(live, 2);
    // The child's wait ends at 1, and the parent goes on in the same frame. Its own one-second
    // wait therefore starts at 1 and ends at 2.
    FrameAt(1);
    EXPECT_EQ(log, (Lines{"parent start", "child start", "child end", "parent resumes"}));
    EXPECT_EQ(live, 1);
    FrameAt(2);
    EXPECT_EQ(log.back(), "parent end");
    EXPECT_FALSE(h.IsRunning());

    JobHandle stopped = StartJob(nullptr, parent(&live, &log));
    EXPECT_EQ(live, 2);
    stopped.Stop();
    EXPECT_EQ(live, 0) << "stopping the parent frees the nested frame too";
}

TEST_F(SchedulerTest, ConditionsRealTimeAndExceptions) {
    Lines log, errors;
    int hook = engine::Debug::AddMainThreadHook(
        [&](const std::string& m, const std::string&, engine::LogSeverity s) {
            if (s == engine::LogSeverity::Exception) errors.push_back(m);
        });
    bool ready = false;
    auto flow = [](bool* flag, Lines* out) -> Job {
        co_await WaitUntil([flag] { return *flag; });
        out->push_back("ready");
        co_await WaitRealtime(1);
        out->push_back("real");
        throw std::runtime_error("boom");
    };
    double gameResumed = -1;
    JobHandle h = StartJob(nullptr, flow(&ready, &log));
    StartJob(nullptr, WaitThenMark(0.5, &gameResumed));
    // The flag is set after the job has begun to wait, and even an extra tick in the same frame
    // does not look at it.
    ready = true;
    Scheduler::Instance().Tick();
    EXPECT_TRUE(log.empty()) << "a condition is first checked on the next frame";
    Frame();
    EXPECT_EQ(log, Lines{"ready"});

    clock->SetTimeScale(0);
    // 61 steps of 1/60 second pass the one-second real-time wait with one step to spare, while
    // game time stands still short of the 0.5 that the other job needs.
    Frames(61);
    EXPECT_EQ(log, (Lines{"ready", "real"})) << "a real-time wait runs on a frozen clock";
    EXPECT_LT(gameResumed, 0) << "a game-time wait does not";
    // An exception that leaves the job ends it and reaches the log hook with severity Exception,
    // its text included, instead of escaping through the frame call.
    EXPECT_FALSE(h.IsRunning());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    engine::Debug::RemoveHook(hook);
}

TEST_F(SchedulerTest, JobStoppingItselfEndsAtItsNextWait) {
    Lines log;
    JobHandle self;
    auto job = [](JobHandle* me, Lines* out) -> Job {
        // The first wait gives `StartJob` time to return, so `self` already holds the handle when
        // the job uses it to stop itself.
        co_await NextFrame();
        // A running coroutine cannot be destroyed in the middle of its own step, so the step goes
        // on to the next wait and the job ends there.
        me->Stop();
        out->push_back("after stop");
        co_await NextFrame();
        out->push_back("never");
    };
    self = StartJob(nullptr, job(&self, &log));
    Frames(3);
    EXPECT_EQ(log, Lines{"after stop"});
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(SchedulerTest, TimerTicksEverySecondAndCompletesOnce) {
    std::vector<float> ticks;
    int completions = 0;
    Timer timer = Timer::Attach(
        nullptr, 3, [&] { ++completions; }, [&](float elapsed) { ticks.push_back(elapsed); }, false, false,
        1);
    Frames(100);
    // 100 frames are about 1.667 seconds, which leaves about 1.333 of the 3.
    EXPECT_NEAR(timer.GetTimeRemaining(), 3 - 100 / 60.0, 1e-4);
    Frames(100);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_NEAR(ticks[0], 1, 1e-4);
    EXPECT_NEAR(ticks[1], 2, 1e-4);
    // The last tick reports the full duration exactly, even though the clock has run on to about
    // 3.33 seconds.
    EXPECT_FLOAT_EQ(ticks[2], 3);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(timer.IsDone());
}

TEST_F(SchedulerTest, LoopedTimerRunsUntilCancelledAndDiesWithItsOwner) {
    int loops = 0;
    Timer looped;
    // `looped` is declared before it is assigned so that the callback can capture it by reference
    // and cancel the timer from inside its own completion.
    looped = Timer::Attach(
        nullptr, 1,
        [&] {
            if (++loops == 2) looped.Cancel();
        },
        {}, true);
    Frames(300);
    // 300 frames are 5 seconds, enough for five rounds, so stopping at 2 is the work of `Cancel`.
    EXPECT_EQ(loops, 2);
    EXPECT_TRUE(looped.IsDone());

    int calls = 0;
    GameObject* go = GameObject::Create("owner");
    Timer owned = Timer::Attach(
        go, 1, [&] { ++calls; }, [&](float) { ++calls; }, false, true);
    Object::DestroyImmediate(go);
    // 120 frames are 2 seconds, twice the timer's length. Neither the update nor the completion
    // callback may run once the owner is gone.
    Frames(120);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(owned.IsDone());
}

}  // namespace
