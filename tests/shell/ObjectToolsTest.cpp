/*
 * Exercises helpers that work on live engine objects: a component singleton, delayed callbacks,
 * slider tweens and transform utilities. The fixtures start from an empty world, and time moves
 * only when a test runs application frames. Delays and tweens therefore finish after a countable
 * number of frames, and deferred destruction takes effect at the end of one. The singleton keeps
 * static state beyond the world, so its fixture resets that separately.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "shell/DelayTools.h"
#include "shell/MonoSingleton.h"
#include "shell/SliderTools.h"
#include "shell/TransformTools.h"

namespace {

class SoundProbe : public Framework::MonoSingleton<SoundProbe> {
  public:
    int awakes = 0;

  protected:
    void Awake() override {
        // This override replaces the base version, so without the forwarded call the singleton's
        // own Awake step would not run.
        MonoSingleton::Awake();
        ++awakes;
    }
};

class MonoSingletonTest : public shelltest::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Emptying the world destroys the component, after which the singleton refuses to create
        // another. The reset lifts that, and it comes second so that the destruction cannot set
        // the state again.
        SoundProbe::ResetInstance();
    }
    void TearDown() override {
        WorldTest::TearDown();
        SoundProbe::ResetInstance();
    }
};

TEST_F(MonoSingletonTest, InstanceIsCreatedOnceAndSurvivesSceneLoads) {
    EXPECT_FALSE(SoundProbe::HasInstance());
    // Neither HasInstance nor TryGetInstance creates anything. They have to be asked before
    // Instance, which does.
    EXPECT_EQ(SoundProbe::TryGetInstance(), nullptr);
    SoundProbe* probe = SoundProbe::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(SoundProbe::Instance(), probe);
    EXPECT_EQ(probe->GetGameObject()->GetName(), "SoundProbe");
    EXPECT_EQ(probe->GetGameObject()->GetScene(), &engine::SceneManager::Instance().GetPersistentScene());
    EXPECT_EQ(probe->awakes, 1);
}

TEST_F(MonoSingletonTest, AnExistingComponentIsFound) {
    engine::GameObject* holder = engine::GameObject::Create("Placed");
    // No Instance call has happened yet, so the later lookup has to return this placed component
    // and not build a second object.
    SoundProbe* placed = holder->AddComponent<SoundProbe>();
    EXPECT_EQ(SoundProbe::Instance(), placed);
}

TEST_F(MonoSingletonTest, ASecondComponentDestroysItself) {
    SoundProbe* first = SoundProbe::Instance();
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<SoundProbe>();
    // The duplicate's whole object is marked at once but stays in the world until the frame ends,
    // hence the frame before Find.
    EXPECT_TRUE(other->IsDestroying());
    engine::Application::Instance().Frame();
    EXPECT_EQ(engine::GameObject::Find("Other"), nullptr);
    EXPECT_EQ(SoundProbe::Instance(), first);
    EXPECT_FALSE(first->GetGameObject()->IsDestroying());
}

TEST_F(MonoSingletonTest, NoInstanceOnceItIsDestroyedOrTheAppQuits) {
    SoundProbe* probe = SoundProbe::Instance();
    engine::Object::DestroyImmediate(probe->GetGameObject());
    EXPECT_FALSE(SoundProbe::HasInstance());
    // Once destroyed, the singleton stays null instead of being recreated, which keeps late
    // callers during shutdown from bringing it back. Only ResetInstance makes it available again.
    EXPECT_EQ(SoundProbe::Instance(), nullptr);

    SoundProbe::ResetInstance();
    ASSERT_NE(SoundProbe::Instance(), nullptr);
    engine::Application::Instance().Quit();
    EXPECT_EQ(SoundProbe::Instance(), nullptr);
}

class DelayToolsTest : public shelltest::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The clock moves 0.1 seconds per frame, whatever the real time.
        clock = std::make_shared<engine::ManualClock>(0.1);
        engine::Clock::SetCurrent(clock);
    }
    void TearDown() override {
        WorldTest::TearDown();
        engine::Clock::SetCurrent(nullptr);
    }
    std::shared_ptr<engine::ManualClock> clock;
};

TEST_F(DelayToolsTest, RunsAfterTheGameTimeAndNeverInsideTheCall) {
    int calls = 0;
    // After three frames at most 0.3 seconds have passed, so the callback is still waiting; after
    // five at least 0.4 have, so it has run. Adding 1 here and 10 below shows which of the two
    // ran.
    Framework::DelayTools::DelayAction(0.35f, [&] { ++calls; });
    // A zero delay still waits for the next frame, so the caller can finish its own work before
    // the callback runs.
    Framework::DelayTools::DelayAction(0, [&] { calls += 10; });
    EXPECT_EQ(calls, 0);
    engine::Application::Instance().Frame();
    EXPECT_EQ(calls, 10);
    engine::Application::Instance().RunFrames(2);
    EXPECT_EQ(calls, 10);
    engine::Application::Instance().RunFrames(2);
    EXPECT_EQ(calls, 11);
}

TEST_F(DelayToolsTest, StoppedOrOwnerlessCallbacksDoNotRun) {
    int calls = 0;
    engine::JobHandle job = Framework::DelayTools::DelayAction(0.1f, [&] { ++calls; });
    job.Stop();
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    Framework::DelayTools::DelayAction(
        0.1f, [&] { ++calls; }, owner);
    // The owner is gone before the delay ends, which cancels the callback tied to it.
    engine::Object::DestroyImmediate(owner);
    // A null action is accepted and must not be called when its time comes.
    Framework::DelayTools::DelayAction(0.1f, nullptr);
    engine::Application::Instance().RunFrames(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayToolsTest, SliderBarTweensToItsShareOfTheParent) {
    engine::Vector2 size{300, 40};
    float fill = 0;
    Framework::SliderBar bar{[&] { return size; }, [&](engine::Vector2 v) { size = v; },
                             [] { return 600.0f; }};
    Framework::SliderFill round{[&] { return fill; }, [&](float v) { fill = v; }};
    int done = 0;
    // The bar's share is capped at 1, so 1.7 of a 600 wide parent ends at 600, not 1020. The
    // height stays as it was.
    Framework::SliderTools::SetSliderProgress(bar, 1.7f, 0.5f, [&] { ++done; });
    // The round fill is not capped: 1.25 arrives unchanged.
    Framework::SliderTools::SetSliderProgress360Fill(round, 1.25f, 0.5f, [&] { ++done; });
    // Half a second takes about five frames at 0.1 each; eight leave room for the start and for
    // rounding.
    engine::Application::Instance().RunFrames(8);
    EXPECT_FLOAT_EQ(size.x, 600);
    EXPECT_FLOAT_EQ(size.y, 40);
    EXPECT_FLOAT_EQ(fill, 1.25f);
    EXPECT_EQ(done, 2);

    // An empty bar is made slightly negative so that no sliver shows.
    Framework::SliderTools::SetSliderProgress(bar, 0, 0.2f);
    engine::Application::Instance().RunFrames(5);
    EXPECT_NEAR(size.x, -0.1f, 1e-3f);

    // A bar without accessors has nothing to read or write, so no job is started and the returned
    // handle is empty.
    EXPECT_TRUE(Framework::SliderTools::SetSliderProgress({}, 0.5f, 0.2f).IsNone());
}

class TransformToolsTest : public shelltest::WorldTest {};

TEST_F(TransformToolsTest, ResetAndReparent) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->GetTransform()->SetLocalPosition({100, 0, 0});
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->GetTransform()->SetLocalPosition({5, 6, 7});
    child->GetTransform()->SetLocalRotation(30);
    child->GetTransform()->SetLocalScale({2, 2, 2});

    // Passing true keeps the world position: the child stays at x 5 below a parent at x 100, so
    // its local x becomes 5 - 100 = -95.
    Framework::TransformTools::TransSetParent(child->GetTransform(), parent->GetTransform(), true);
    EXPECT_EQ(child->GetTransform()->GetParent(), parent->GetTransform());
    EXPECT_NEAR(child->GetTransform()->GetLocalPosition().x, -95, 1e-4f);

    Framework::TransformTools::TransformReset(child);
    EXPECT_EQ(child->GetTransform()->GetLocalPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(child->GetTransform()->GetLocalRotation(), 0);
    EXPECT_EQ(child->GetTransform()->GetLocalScale(), engine::Vector3(1, 1, 1));
}

TEST_F(TransformToolsTest, MissingTransformIsLoggedAndNothingChanges) {
    std::vector<std::string> errors;
    const int hook =
        engine::Debug::AddThreadedHook([&](const std::string& t, const std::string&, engine::LogSeverity s) {
            if (s == engine::LogSeverity::Error) errors.push_back(t);
        });
    engine::GameObject* obj = engine::GameObject::Create("Lonely");
    // Either missing argument gives the same error, and the object keeps having no parent.
    Framework::TransformTools::TransSetParent(obj->GetTransform(), nullptr, false);
    Framework::TransformTools::TransSetParent(nullptr, obj->GetTransform(), false);
    engine::Debug::RemoveHook(hook);
    EXPECT_EQ(errors, (std::vector<std::string>{"trans or target is null!! please check",
                                                "trans or target is null!! please check"}));
    EXPECT_EQ(obj->GetTransform()->GetParent(), nullptr);
}

TEST_F(TransformToolsTest, ClearAllChildrenDetachesAtOnceAndDestroysAtFrameEnd) {
    engine::GameObject* list = engine::GameObject::Create("List");
    for (const char* name : {"A", "B", "C"}) engine::GameObject::Create(name, list->GetTransform());
    // The children leave the parent immediately although they are destroyed only at the end of the
    // frame. A list can thus be refilled in the same frame, with D as child 0 and the old entries
    // no longer counted.
    Framework::TransformTools::ClearAllChildren(list->GetTransform());
    EXPECT_EQ(list->GetTransform()->GetChildCount(), 0);
    engine::GameObject::Create("D", list->GetTransform());
    engine::Application::Instance().Frame();
    EXPECT_EQ(engine::GameObject::Find("A"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("C"), nullptr);
    ASSERT_EQ(list->GetTransform()->GetChildCount(), 1);
    EXPECT_EQ(list->GetTransform()->GetChild(0)->GetGameObject()->GetName(), "D");
    Framework::TransformTools::ClearAllChildren(nullptr);
}

}  // namespace
