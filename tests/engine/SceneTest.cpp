/*
 * These tests drive scenes and game objects through loading, lookup and copying, and check mainly
 * the order in which components are called. `Probe` components append entries such as "a1.Update"
 * to the fixture's shared `log`, which the tests compare as a whole, so a missing, extra or
 * misplaced call fails. The fixture registers two scenes whose objects are created when the scene
 * is loaded. Tests clear the log before the step they examine to leave out the entries of the
 * setup.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"

using engine::Application;
using engine::GameObject;
using engine::Object;
using engine::ObjectRef;
using engine::SceneManager;
using enginetest::Probe;
using Lines = std::vector<std::string>;

namespace {

class SceneTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        // The base fixture is set up first, before the scenes are registered with the scene
        // manager.
        EngineTest::SetUp();
        SceneManager& scenes = SceneManager::Instance();
        scenes.RegisterScene(0, "Loading", [this](engine::Scene&) {
            GameObject* a = GameObject::Create("A");
            Probe* first = a->AddComponent<Probe>(&log, "a1");
            a->AddComponent<Probe>(&log, "a2");
            // Awake comes after the whole scene is built, so it may look at later components.
            first->onAwake = [this](Probe& self) {
                sawSibling = self.GetGameObject()->GetComponents<Probe>().size() == 2;
            };
        });
        scenes.RegisterScene(
            1, "Game", [this](engine::Scene&) { GameObject::Create("B")->AddComponent<Probe>(&log, "b"); });
    }
    Lines log;
    bool sawSibling = false;
};

TEST_F(SceneTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    SceneManager& scenes = SceneManager::Instance();
    scenes.LoadSceneNow(0);
    EXPECT_EQ(scenes.GetActiveSceneIndex(), 0);
    EXPECT_TRUE(sawSibling);

    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Probe>(&log, "k");
    // Passing the component here must keep the whole "Keeper" object, which is found again by the
    // same pointer after the load.
    Object::DontDestroyOnLoad(keeper->GetComponent<Probe>());  // a component keeps its root object
    GameObject* nested = GameObject::Create("Nested", GameObject::Find("A")->GetTransform());
    Object::DontDestroyOnLoad(nested);  // only roots can be kept; logged and ignored
    ObjectRef nestedRef(nested);

    // One frame runs before the log is cleared, so that entries from loading and from the objects'
    // first frame do not mix with those of the scene change.
    Application::Instance().RunFrames(1);
    log.clear();
    scenes.LoadScene(1);
    EXPECT_EQ(scenes.GetActiveSceneIndex(), 0) << "the load waits for the end of a frame";
    Application::Instance().RunFrames(1);

    EXPECT_EQ(scenes.GetActiveSceneIndex(), 1);
    EXPECT_EQ(scenes.GetActiveScene().GetName(), "Game");
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_FALSE(nestedRef.IsAlive());
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_NE(GameObject::Find("B"), nullptr);
    // The old scene still gets its full Update in the frame of the change. Then its components are
    // disabled, both before the first is destroyed, and the new scene wakes last. "k" has no
    // OnDisable or OnDestroy because its object survives, and "b" has no Update yet because it
    // arrived after that pass.
    Lines expected{"a1.Update",    "a2.Update",    "k.Update", "a1.OnDisable", "a2.OnDisable",
                   "a1.OnDestroy", "a2.OnDestroy", "b.Awake",  "b.OnEnable"};
    EXPECT_EQ(log, expected);

    scenes.LoadScene(7);  // unknown: logged, nothing changes
    Application::Instance().RunFrames(1);
    EXPECT_EQ(scenes.GetActiveSceneIndex(), 1);
}

TEST_F(SceneTest, FindSendMessageAndFindObjectOfTypeSeeOnlyActiveObjects) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->GetTransform());
    GameObject* leaf = GameObject::Create("Receiver", mid->GetTransform());
    Probe* probe = leaf->AddComponent<Probe>(&log, "r");

    EXPECT_EQ(GameObject::Find("Receiver"), leaf);
    // Without a leading slash a path may start below a root: "Mid" is a child of "Root".
    EXPECT_EQ(GameObject::Find("Mid/Receiver"), leaf);
    EXPECT_EQ(GameObject::Find("/Root/Mid/Receiver"), leaf);
    EXPECT_EQ(GameObject::Find("/Mid/Receiver"), nullptr) << "a leading slash starts at a root";
    EXPECT_EQ(Object::FindObjectOfType<Probe>(), probe);

    log.clear();
    EXPECT_TRUE(GameObject::Find("Receiver")->SendMessage("Ping", "42"));
    // The result tells whether a component handled the message; an unhandled one adds nothing to
    // the log.
    EXPECT_FALSE(leaf->SendMessage("Unknown"));
    EXPECT_EQ(log, (Lines{"r.Ping(42)"}));

    // Only the parent is switched off. The leaf's own flag stays set, so the lookups below must go
    // by the state of the whole chain of parents.
    mid->SetActive(false);
    EXPECT_EQ(GameObject::Find("Receiver"), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Probe>(true), probe);
    EXPECT_EQ(root->GetTransform()->Find("Mid/Receiver"), leaf->GetTransform())
        << "Transform::Find sees inactive";
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), probe);
}

TEST_F(SceneTest, InstantiateCopiesTheTreeAndWakesTheCopyAfterwards) {
    auto prefab = GameObject::CreateDetached("Card");
    GameObject* face = GameObject::Create("Face", prefab->GetTransform());
    GameObject* back = GameObject::Create("Back", prefab->GetTransform());
    back->SetActive(false);
    face->GetTransform()->SetLocalPosition({3, 4, 0});
    Probe* p = prefab->AddComponent<Probe>(&log, "card");
    // `buddy` points at an object inside the template, which lets the test tell a remapped
    // reference from one copied as it stands.
    p->buddy = face;
    face->AddComponent<Probe>(&log, "face");
    EXPECT_FALSE(prefab->ActiveInHierarchy());
    EXPECT_TRUE(log.empty()) << "a detached template never wakes";

    GameObject* parent = GameObject::Create("Hand");
    parent->GetTransform()->SetLocalPosition({100, 0, 0});
    bool faceCopiedBeforeAwake = false;
    // Set on the template, yet run by the copy: `self` is the copied probe, and the flag turns
    // true only if the copied child already has its own probe by then.
    p->onAwake = [&](Probe& self) {
        faceCopiedBeforeAwake =
            self.GetTransform()->Find("Face")->GetGameObject()->GetComponent<Probe>() != nullptr;
    };
    // Instantiating a component copies its whole object with the children and returns the matching
    // component of the copy.
    Probe* copyProbe = Object::Instantiate(p, parent->GetTransform());

    ASSERT_NE(copyProbe, nullptr);
    GameObject* copy = copyProbe->GetGameObject();
    EXPECT_EQ(copy->GetName(), "Card(Clone)");
    EXPECT_EQ(copy->GetTransform()->GetParent(), parent->GetTransform());
    EXPECT_TRUE(faceCopiedBeforeAwake);
    EXPECT_EQ(log, (Lines{"card.Awake", "card.OnEnable", "face.Awake", "face.OnEnable"}));
    GameObject* copyFace = copy->GetTransform()->Find("Face")->GetGameObject();
    EXPECT_EQ(copyProbe->buddy, copyFace) << "references inside the tree point at the copy";
    EXPECT_EQ(p->buddy, face);
    // The copy keeps its local position under the new parent: 100 + 3 on x, 0 + 4 on y.
    EXPECT_EQ(copyFace->GetTransform()->GetPosition(), (engine::Vector3{103, 4, 0}));
    EXPECT_FALSE(copy->GetTransform()->Find("Back")->GetGameObject()->ActiveSelf());
    EXPECT_EQ(prefab->GetTransform()->GetChildCount(), 2);
}

}  // namespace
