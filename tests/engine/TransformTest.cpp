/*
 * Checks how transforms place, order and enable their objects within a parent-child hierarchy. The
 * tests build a few objects, change a local value, a parent or a sibling index, and compare the
 * outcome with world positions, child orders or callback lists worked out by hand. Positions are
 * compared with a small tolerance because rotation brings in float rounding. The last test swaps
 * in a transform subclass to show that world placement goes through the overridden getter and that
 * instantiating an object keeps the subclass.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using enginetest::Probe;

namespace {

class TransformTest : public enginetest::EngineTest {
  protected:
    std::vector<std::string> log;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    Transform* parent = GameObject::Create("parent")->GetTransform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 1});

    Transform* kept = GameObject::Create("kept")->GetTransform();
    kept->SetLocalPosition({10, 6, 0});
    kept->SetLocalRotation(30);
    // Keeping the world placement means solving the local one backwards: (10, 6) minus the
    // parent's (10, 0) is (0, 6), turned by -90 degrees it is (6, 0), and divided by the scale 2
    // it is (3, 0).
    kept->SetParent(parent, true);
    ExpectNear(kept->GetPosition(), {10, 6, 0});
    ExpectNear(kept->GetLocalPosition(), {3, 0, 0});
    EXPECT_NEAR(kept->GetRotation(), 30, 1e-4f);
    ExpectNear(kept->GetLossyScale(), {1, 1, 1});

    Transform* local = GameObject::Create("local")->GetTransform();
    local->SetLocalPosition({1, 0, 0});
    local->SetParent(parent, false);
    ExpectNear(local->GetLocalPosition(), {1, 0, 0});
    // The forward direction: (1, 0) scaled by 2 and turned by 90 degrees is (0, 2), then the
    // parent's (10, 0) is added.
    ExpectNear(local->GetPosition(), {10, 2, 0});
    ExpectNear(parent->InverseTransformPoint(local->GetPosition()), {1, 0, 0});

    local->SetPosition({0, 0, 0});
    ExpectNear(local->GetPosition(), {0, 0, 0});
    local->SetParent(nullptr, true);
    EXPECT_EQ(local->GetParent(), nullptr);
    ExpectNear(local->GetLocalPosition(), {0, 0, 0});

    parent->SetParent(kept, true);  // under its own child: refused
    EXPECT_EQ(parent->GetParent(), nullptr);
    EXPECT_EQ(kept->GetParent(), parent);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* obj = GameObject::Create("obj");
    obj->AddComponent<Probe>(&log, "o");
    obj->GetTransform()->SetParent(hidden->GetTransform(), false);
    obj->GetTransform()->SetParent(nullptr, false);
    // Awake runs once; the moves after it only switch the component off and on with the state of
    // the new parent.
    EXPECT_EQ(log, (std::vector<std::string>{"o.Awake", "o.OnEnable", "o.OnDisable", "o.OnEnable"}));
}

TEST_F(TransformTest, SiblingOrder) {
    Transform* layer = GameObject::Create("layer")->GetTransform();
    for (const char* n : {"a", "b", "c", "d"}) GameObject::Create(n, layer);
    auto order = [&] {
        std::string s;
        for (int i = 0; i < layer->GetChildCount(); ++i) s += layer->GetChild(i)->GetGameObject()->GetName();
        return s;
    };
    layer->Find("a")->SetAsLastSibling();
    EXPECT_EQ(order(), "bcda");
    layer->Find("d")->SetAsFirstSibling();
    EXPECT_EQ(order(), "dbca");
    // Taking a out of "dbca" leaves "dbc", and it goes back in at index 1. The 99 further down is
    // past the end and is clamped to the last place.
    layer->Find("a")->SetSiblingIndex(1);
    EXPECT_EQ(order(), "dabc");
    layer->Find("d")->SetSiblingIndex(99);
    EXPECT_EQ(order(), "abcd");
    EXPECT_EQ(layer->Find("c")->GetSiblingIndex(), 2);
    EXPECT_EQ(layer->GetChild(4), nullptr);

    GameObject::Create("e", layer)->GetTransform()->SetParent(layer->Find("a"), false);
    EXPECT_EQ(order(), "abcd");
    EXPECT_NE(layer->Find("a/e"), nullptr);
    EXPECT_EQ(layer->Find("a/x"), nullptr);
}

}  // namespace

namespace {

/// A transform that places its object by an offset from the parent, as a layout-driven subclass does.
class OffsetTransform : public Transform {
  public:
    engine::Vector3 offset{5, 0, 0};
    engine::Vector3 GetLocalPosition() const override { return Transform::GetLocalPosition() + offset; }
    // The copy constructor carries the offset along and keeps the subclass type, which the checks
    // after Instantiate depend on.
    std::unique_ptr<Transform> Clone() const override {
        return std::unique_ptr<Transform>(new OffsetTransform(*this));
    }
};

TEST_F(TransformTest, SubclassedTransformDrivesWorldPlacementAndSurvivesInstantiate) {
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetLocalScale({2, 2, 1});
    GameObject* ui = GameObject::Create<OffsetTransform>("ui", parent->GetTransform());
    ui->GetTransform()->SetLocalPosition({1, 1, 0});
    // Local (1, 1) plus the offset (5, 0) is (6, 1), doubled by the parent's scale.
    ExpectNear(ui->GetTransform()->GetPosition(), {12, 2, 0});

    GameObject* copy = engine::Object::Instantiate(ui, parent->GetTransform());
    auto* copied = copy->GetTransformAs<OffsetTransform>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetGameObject(), copy);
    ExpectNear(copied->GetPosition(), {12, 2, 0});
}

}  // namespace
