#pragma once

#include <memory>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/World.h"

namespace enginetest {

/// An empty world on a manual clock (1/60 s a frame) with no jobs or tweens left over.
class ManualClockTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock = testsupport::StartManualClock();
        engine::Scheduler::Instance().Reset();
        engine::TweenManager::Instance().Reset();
    }
    void TearDown() override {
        engine::Scheduler::Instance().Reset();
        engine::TweenManager::Instance().Reset();
        EngineTest::TearDown();
        engine::Clock::SetCurrent(nullptr);
    }

    /// One whole frame of the application (jobs, tweens, deferred destroys).
    void Frame() { engine::Application::Instance().Frame(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    /// One frame that lands at game time `t`.
    void FrameAt(double t) {
        clock->SetNextTime(t);
        Frame();
    }
    double Now() const { return clock->GetTime(); }

    std::shared_ptr<engine::ManualClock> clock;
};

}  // namespace enginetest
