#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "tests/engine/EngineTestSupport.h"

using engine::Application;
using engine::GameObject;
using engine::Object;
using engine::ObjectRef;
using enginetest::Probe;
using Lines = std::vector<std::string>;

namespace {

class ApplicationTest : public enginetest::EngineTest {
  protected:
    Lines log;
};

struct RecordingDrawer : engine::IFrameDrawer {
    std::vector<size_t> rootCounts;
    void Draw(const std::vector<GameObject*>& roots) override { rootCounts.push_back(roots.size()); }
};

struct ScriptedInput : engine::IInputSource {
    std::function<void()> onPoll;
    void Poll() override {
        if (onPoll) onPoll();
    }
};

TEST_F(ApplicationTest, FramePollsInputThenUpdatesThenDestroysThenDraws) {
    auto input = std::make_shared<ScriptedInput>();
    auto drawer = std::make_shared<RecordingDrawer>();
    Application& app = Application::Instance();
    app.SetInputSource(input);
    app.SetFrameDrawer(drawer);
    GameObject* obj = GameObject::Create("obj");
    obj->AddComponent<Probe>(&log, "p");
    GameObject* doomed = GameObject::Create("doomed");
    input->onPoll = [&] {
        log.push_back("input");
        // The frame count is still 0 during the first poll, so Destroy runs once; by the second
        // frame the pointer is no longer valid.
        if (app.FrameCount() == 0) Object::Destroy(doomed);
    };
    log.clear();
    app.RunFrames(2);
    // Start comes once, just before the first Update and in the same frame.
    EXPECT_EQ(log, (Lines{"input", "p.Start", "p.Update", "input", "p.Update"}));
    EXPECT_EQ(drawer->rootCounts, (std::vector<size_t>{1, 1})) << "the destroyed root is gone before drawing";
    EXPECT_EQ(app.FrameCount(), 2);
}

TEST_F(ApplicationTest, FocusPauseAndQuitReachLiveComponentsAndQuitTearsDown) {
    namespace fs = std::filesystem;
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / ("quadrace-app-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    fs::remove_all(dir);
    engine::Platform::SetPersistentDataPath(dir.string());
    engine::Preferences::ResetInstance();

    GameObject* live = GameObject::Create("live");
    live->AddComponent<Probe>(&log, "l");
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Probe>(&log, "o");
    off->SetActive(false);
    log.clear();

    Application& app = Application::Instance();
    engine::Preferences::Instance().SetInt("clipVolume", 0);
    app.SendFocus(false);
    EXPECT_TRUE(fs::exists(dir / "Preferences.json")) << "a focus loss saves the preferences";
    engine::Preferences::Instance().SetInt("musicVolume", 0);
    app.SendPause(true);
    EXPECT_EQ(engine::Preferences(dir / "Preferences.json").GetInt("musicVolume", 1), 0)
        << "a pause saves the preferences";
    app.SendPause(false);
    app.SendFocus(true);

    live->GetComponent<Probe>()->onUpdate = [&](Probe&) { app.Quit(); };
    ObjectRef liveRef(live);
    EXPECT_EQ(app.RunHeadless(100), 1);
    EXPECT_TRUE(app.HasQuit());
    EXPECT_FALSE(liveRef.IsAlive());
    Lines expected{"l.FocusLost", "l.Pause", "l.Resume",    "l.Focus",     "l.Start",
                   "l.Update",    "l.Quit",  "l.OnDisable", "l.OnDestroy", "o.OnDestroy"};
    EXPECT_EQ(log, expected) << "the inactive object hears only its OnDestroy, being awoken before";

    engine::Preferences::ResetInstance();
    engine::Platform::Reset();
    fs::remove_all(dir);
}

}  // namespace
