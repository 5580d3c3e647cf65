#include <cinttypes>
#include <cstdio>
#include <memory>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "shell/MyLog.h"

namespace {

/// Counts the frames it is updated in, to show the loop runs.
class FrameCounter : public engine::Cloneable<FrameCounter> {
  public:
    int updates = 0;

  protected:
    void Update() override { ++updates; }
};

}  // namespace

int main() {
    Framework::MyLog::Log("Quadrace: engine starting");
    auto clock = std::make_shared<engine::ManualClock>(1.0 / 60.0);
    engine::Clock::SetCurrent(clock);
    engine::Application& app = engine::Application::Instance();

    auto* counter = engine::GameObject::Create("FrameCounter")->AddComponent<FrameCounter>();
    int64_t frames = app.RunHeadless(120);
    std::printf("Quadrace: ran %" PRId64
                " frames headless (%.1f s game time, %d updates); "
                "the game's screens are not built yet.\n",
                frames, clock->GetTime(), counter->updates);
    app.Quit();
    return 0;
}
