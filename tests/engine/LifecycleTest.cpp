/*
 * Checks when components wake, enable, start, update and get destroyed, and in what order. Probes
 * append lines such as "p1.Awake" to the fixture's log, which the tests compare with an expected
 * list. SetActive, SetEnabled and AddComponent log their callbacks at once, while Start, Update
 * and the end of a destroy need RunFrames. The log is cleared or emptied between steps, or the
 * lines of an earlier step would show up in the next comparison.
 */
#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "engine/ObjectLifetime.h"
#include "tests/engine/EngineTestSupport.h"

using engine::Application;
using engine::GameObject;
using engine::Object;
using engine::ObjectRef;
using enginetest::Probe;
using Lines = std::vector<std::string>;

namespace {

class LifecycleTest : public enginetest::EngineTest {
  protected:
    // Probes are given the address of this log, so it must outlive them; as a fixture member it
    // lasts until TearDown has finished.
    Lines log;
};

TEST_F(LifecycleTest, ActivationWakesParentsBeforeChildrenAndComponentsInOrder) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    GameObject* hidden = GameObject::Create("hidden", parent->GetTransform());
    hidden->SetActive(false);
    parent->AddComponent<Probe>(&log, "p1");
    parent->AddComponent<Probe>(&log, "p2");
    child->AddComponent<Probe>(&log, "c");
    hidden->AddComponent<Probe>(&log, "h");
    EXPECT_TRUE(log.empty()) << "nothing wakes on an inactive object";

    parent->SetActive(true);
    // Each component gets Awake and OnEnable as a pair before the next one's turn, and the
    // parent's components finish before the child's begin. hidden stays silent because its own
    // flag is off.
    EXPECT_EQ(log, (Lines{"p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "c.Awake", "c.OnEnable"}));
    EXPECT_FALSE(hidden->ActiveInHierarchy());
    EXPECT_TRUE(hidden->GetTransform()->GetParent() == parent->GetTransform());

    log.clear();
    parent->SetActive(false);
    EXPECT_EQ(log, (Lines{"p1.OnDisable", "p2.OnDisable", "c.OnDisable"}));
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    log.clear();
    parent->SetActive(true);
    EXPECT_EQ(log, (Lines{"p1.OnEnable", "p2.OnEnable", "c.OnEnable"})) << "Awake runs only once";

    log.clear();
    hidden->SetActive(true);
    EXPECT_EQ(log, (Lines{"h.Awake", "h.OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateAndOnlyWhileEnabled) {
    GameObject* obj = GameObject::Create("obj");
    Probe* a = obj->AddComponent<Probe>(&log, "a");
    Probe* b = obj->AddComponent<Probe>(&log, "b");
    // b has already woken and been enabled on being added, so disabling it logs OnDisable; its
    // Start stays pending until it is enabled again.
    b->SetEnabled(false);
    EXPECT_EQ(log, (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "b.OnDisable"}));

    log.clear();
    Application::Instance().RunFrames(2);
    EXPECT_EQ(log, (Lines{"a.Start", "a.Update", "a.Update"}));

    log.clear();
    b->SetEnabled(true);
    Application::Instance().RunFrames(1);
    // b.OnEnable comes from SetEnabled itself, before the frame. Within the frame b.Start runs
    // ahead of a.Update although a was added first.
    EXPECT_EQ(log, (Lines{"b.OnEnable", "b.Start", "a.Update", "b.Update"}))
        << "Starts of a frame precede its Updates";
    EXPECT_EQ(a->updates, 3);

    log.clear();
    obj->SetActive(false);
    obj->SetActive(true);
    Application::Instance().RunFrames(1);
    EXPECT_EQ(log, (Lines{"a.OnDisable", "b.OnDisable", "a.OnEnable", "b.OnEnable", "a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
    GameObject* obj = GameObject::Create("obj");
    Probe* spawner = obj->AddComponent<Probe>(&log, "s");
    spawner->onUpdate = [&](Probe& self) {
        // The counter already includes the running call, so 1 means the first Update and a single
        // n is added.
        if (self.updates == 1) self.GetGameObject()->AddComponent<Probe>(&log, "n");
    };
    Application::Instance().RunFrames(1);
    EXPECT_EQ(log, (Lines{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "n.Awake", "n.OnEnable"}));
    log.clear();
    Application::Instance().RunFrames(1);
    EXPECT_EQ(log, (Lines{"n.Start", "s.Update", "n.Update"}));
}

TEST_F(LifecycleTest, UpdateOrderFollowsTreeChangesMadeBetweenSteadyFrames) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Probe>(&log, "a");
    Probe* pb = b->AddComponent<Probe>(&log, "b");
    GameObject* c = GameObject::Create("c", b->GetTransform());
    c->AddComponent<Probe>(&log, "c");
    Application::Instance().RunFrames(3);
    log.clear();
    // What the change before it and the next frame log.
    auto frame = [&] {
        Application::Instance().RunFrames(1);
        // The exchange hands over the lines and leaves the log empty, so a call returns just what
        // was logged since the previous one.
        return std::exchange(log, {});
    };
    EXPECT_EQ(frame(), (Lines{"a.Update", "b.Update", "c.Update"}));
    a->GetTransform()->SetParent(c->GetTransform(), false);
    EXPECT_EQ(frame(), (Lines{"b.Update", "c.Update", "a.Update"})) << "moved under c";
    c->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(frame(), (Lines{"b.Update", "c.Update", "a.Update"})) << "c is b's only child";
    pb->SetEnabled(false);
    EXPECT_EQ(frame(), (Lines{"b.OnDisable", "c.Update", "a.Update"}));
    c->SetActive(false);
    EXPECT_EQ(frame(), (Lines{"c.OnDisable", "a.OnDisable"}));
    c->SetActive(true);
    pb->SetEnabled(true);
    b->AddComponent<Probe>(&log, "b2");
    EXPECT_EQ(frame(), (Lines{"c.OnEnable", "a.OnEnable", "b.OnEnable", "b2.Awake", "b2.OnEnable", "b2.Start",
                              "b.Update", "b2.Update", "c.Update", "a.Update"}));
    Object::Destroy(c);
    // The frame in which the destroy takes effect still logs lines of the dying subtree, so its
    // result is dropped and the next frame is compared.
    frame();
    EXPECT_EQ(frame(), (Lines{"b.Update", "b2.Update"})) << "a destroyed subtree drops out";
}

// GetLiveComponents gives the expected order just before each of the 300 frames, and the log gives
// the actual one. The fixed seed repeats the same changes on every run with the same standard
// library, so a failing step can be reproduced.
TEST_F(LifecycleTest, UpdateOrderMatchesAWalkOfTheTreeAfterEveryMixOfChanges) {
    // Moves, sibling swaps, activations, enables, added and destroyed components and objects, a few
    // at a time between frames: each frame's updates must come in the order a walk of the tree gives.
    std::mt19937 random(11);
    // Both bounds of the distribution are inclusive, hence n - 1; n must be at least 1, as 0 would
    // wrap round to the largest size_t.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    std::vector<ObjectRef> objects;
    int made = 0;
    auto make = [&](GameObject* parent) {
        GameObject* go =
            GameObject::Create("o" + std::to_string(made), parent ? parent->GetTransform() : nullptr);
        go->AddComponent<Probe>(&log, "o" + std::to_string(made));
        ++made;
        objects.emplace_back(go);
    };
    // The first object has no possible parent, and testing i == 0 first keeps pick from being
    // called with 0. Of the others about one in four becomes a root.
    for (int i = 0; i < 16; ++i) make(i == 0 || pick(4) == 0 ? nullptr : objects[pick(objects.size())].Get());
    auto any = [&]() -> GameObject* {
        // Dead objects and those awaiting destruction are removed first, so the pick falls on a
        // usable one.
        std::erase_if(objects, [](const ObjectRef& r) { return !r || r->IsDestroying(); });
        return objects.empty() ? nullptr : objects[pick(objects.size())].Get();
    };
    for (int step = 0; step < 300; ++step) {
        for (int change = 0, n = static_cast<int>(pick(4)); change < n; ++change) {
            GameObject* a = any();
            GameObject* b = any();
            // This leaves the loop over the changes, so the frame still runs and is compared.
            if (!a || !b) break;
            switch (pick(9)) {
                case 0:
                    // Moving a under its own descendant would make a cycle.
                    if (!b->GetTransform()->IsChildOf(a->GetTransform()))
                        a->GetTransform()->SetParent(b->GetTransform());
                    break;
                case 1:
                    a->GetTransform()->SetParent(nullptr);
                    break;
                case 2:
                    a->GetTransform()->SetSiblingIndex(static_cast<int>(pick(4)));
                    break;
                case 3:
                    a->SetActive(!a->ActiveSelf());
                    break;
                case 4: {
                    std::vector<Probe*> probes = a->GetComponents<Probe>();
                    if (!probes.empty()) probes[pick(probes.size())]->SetEnabled(pick(2) == 0);
                    break;
                }
                case 5:
                    a->AddComponent<Probe>(&log, a->GetName() + "+");
                    break;
                case 6:
                    // Destroying takes the whole subtree along, so the guard slows the loss of
                    // objects but sets no firm minimum: with nine left, destroying the root of all
                    // nine leaves none.
                    if (objects.size() > 8) Object::Destroy(a);
                    break;
                case 7:
                    make(a);
                    break;
                default: {
                    std::vector<Probe*> probes = a->GetComponents<Probe>();
                    if (probes.size() > 1) Object::Destroy(probes.back());
                    break;
                }
            }
        }
        Lines expected;
        // The list must be taken before the frame: components marked for destruction still update
        // in it and are gone afterwards.
        for (const engine::Ref<engine::Component>& c : engine::SceneManager::Instance().GetLiveComponents())
            if (auto* p = dynamic_cast<Probe*>(c.Get())) expected.push_back(p->tag + ".Update");
        log.clear();
        Application::Instance().RunFrames(1);
        Lines updates;
        for (const std::string& line : log)
            if (line.ends_with(".Update")) updates.push_back(line);
        ASSERT_EQ(updates, expected) << "after step " << step;
    }
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndRunsOnDestroyOnce) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->GetTransform());
    root->AddComponent<Probe>(&log, "r");
    child->AddComponent<Probe>(&log, "c");
    GameObject* killer = GameObject::Create("killer");
    Probe* k = killer->AddComponent<Probe>(&log, "k");
    // The raw pointers dangle once the objects are gone at the end of the frame, so the later
    // checks use these refs and the ids saved below.
    ObjectRef rootRef(root), childRef(child);
    std::vector<uint64_t> reported;
    int listener = engine::ObjectLifetime::AddDestroyListener(
        [&](const Object* o) { reported.push_back(o->GetInstanceID()); });
    const uint64_t rootId = root->GetInstanceID(), childId = child->GetInstanceID();

    bool stillThere = false;
    k->onUpdate = [&](Probe& self) {
        if (self.updates != 1) return;
        Object::Destroy(root);
        Object::Destroy(root);
        stillThere = rootRef.IsAlive() && GameObject::Find("root/child") == child && root->IsDestroying();
    };
    Application::Instance().RunFrames(1);
    // The listener writes to a local vector, so it has to be removed before the test returns.
    engine::ObjectLifetime::RemoveListener(listener);

    EXPECT_TRUE(stillThere);
    EXPECT_FALSE(rootRef.IsAlive());
    EXPECT_FALSE(childRef.IsAlive());
    EXPECT_EQ(GameObject::Find("root"), nullptr);
    Lines expected{"r.OnDisable", "c.OnDisable", "c.OnDestroy", "r.OnDestroy"};
    Lines tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, expected) << "disable down the tree, then destroy children first";
    // The tail shows just the last four lines; counting over the whole log proves that the second
    // Destroy call added no second OnDestroy.
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.OnDestroy"), 1);
    // Every component and object of the tree is reported, the child's first.
    ASSERT_EQ(reported.size(), 4u);
    EXPECT_EQ(reported[1], childId);
    EXPECT_EQ(reported[3], rootId);
}

TEST_F(LifecycleTest, NeverWokenComponentGetsNoOnDestroyAndComponentsCanBeDestroyedAlone) {
    GameObject* sleeping = GameObject::Create("sleeping");
    sleeping->SetActive(false);
    sleeping->AddComponent<Probe>(&log, "z");
    GameObject* obj = GameObject::Create("obj");
    Probe* a = obj->AddComponent<Probe>(&log, "a");
    obj->AddComponent<Probe>(&log, "b");
    log.clear();

    Object::Destroy(sleeping);
    Object::Destroy(a);
    EXPECT_EQ(obj->GetComponents<Probe>().size(), 2u);
    Application::Instance().RunFrames(1);
    // z appears nowhere: it had not woken, so its destruction logs nothing, while a gets its Start
    // and Update before it is torn down.
    EXPECT_EQ(log, (Lines{"a.Start", "b.Start", "a.Update", "b.Update", "a.OnDisable", "a.OnDestroy"}))
        << "a destroyed component still runs until the end of the frame";
    ASSERT_EQ(obj->GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(obj->GetComponent<Probe>()->tag, "b");
}

}  // namespace
