/*
 * Builds a small popup from JSON text and checks how its Animation component poses it. The fixture
 * loads the layout and keeps pointers into it; the tests then start or sample a clip by name, set
 * the clock's step and read alpha, scale, position and rotation back. The expected numbers follow
 * from straight-line interpolation between the layout's keys.
 */
#include <gtest/gtest.h>

#include "engine/prefab/PrefabLoader.h"
#include "engine/ui/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/ui/UITestSupport.h"

using engine::GameObject;
using engine::Vector2;
using engine::prefab::PrefabLoader;
using engine::prefab::PrefabProblem;
using engine::ui::Animation;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {

// A curve without "path" acts on the popup itself, the others on the child they name. "pulse"
// gives no length, so it lasts until its last key at 1 s. The third entry is an asset path whose
// clip is found as "UI_Close".
const char* kLayout = R"({
  "name": "Popup",
  "components": [
    {"type": "CanvasGroup"},
    {"type": "Animation", "clips": [
      {"name": "UI_Open", "length": 0.5, "curves": [
        {"property": "alpha", "keys": [[0, 0], [0.3, 1]]},
        {"path": "Panel", "property": "scale", "keys": [[0, 0.5], [0.2, 1.1], [0.3, 1]]},
        {"path": "Panel", "property": "position", "keys": [[0, [0, -100]], [0.3, [0, 0]]]}
      ]},
      {"name": "pulse", "loop": true, "curves": [
        {"path": "Panel/Dot", "property": "rotation", "keys": [[0, 0], [1, 90]]},
        {"path": "Panel/Dot", "property": "alpha", "keys": [[0, 1], [0.5, 0.2], [1, 1]]}
      ]},
      "Assets/AssetBundle/Prefabs/UITest/Fade.clip"
    ]}
  ],
  "children": [
    {"name": "Panel", "children": [{"name": "Dot", "components": [{"type": "Image"}]}]}
  ]
})";

class AnimationTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        std::vector<PrefabProblem> problems;
        popup = GameObject::Attach(PrefabLoader::Get().BuildFromText(kLayout, "popup", &problems));
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(problems.empty());
        anim = popup->GetComponent<Animation>();
        panel = popup->GetTransform()->Find("Panel")->GetGameObject()->GetTransformAs<RectTransform>();
        dot = popup->GetTransform()->Find("Panel/Dot")->GetGameObject();
    }
    float Alpha() const { return popup->GetComponent<CanvasGroup>()->alpha; }

    GameObject* popup = nullptr;
    Animation* anim = nullptr;
    RectTransform* panel = nullptr;
    GameObject* dot = nullptr;
};

TEST_F(AnimationTest, ClipsHaveNamesAndLengths) {
    ASSERT_EQ(anim->GetClipCount(), 3);
    EXPECT_FLOAT_EQ(anim->GetClip("UI_Open")->length, 0.5f);
    EXPECT_FLOAT_EQ(anim->GetClip("pulse")->length, 1.0f);
    EXPECT_FLOAT_EQ(anim->GetClip("UI_Close")->length, 0.25f);
    EXPECT_EQ(anim->GetClip("UI_Missing"), nullptr);
    EXPECT_FALSE(anim->Play("UI_Missing"));
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimationTest, PlayingSamplesFromTheFirstPoseToTheLastAndStops) {
    ASSERT_TRUE(anim->Play("UI_Open"));
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FLOAT_EQ(panel->GetLocalScale().x, 0.5f);
    EXPECT_EQ(panel->anchoredPosition, (Vector2{0, -100}));

    // At 0.1 s alpha is a third of the way to its key at 0.3, and the scale is halfway from 0.5 to
    // 1.1, so 0.8.
    clock->SetStep(0.1);
    Frame();
    EXPECT_NEAR(Alpha(), 1.0f / 3, 1e-4f);
    EXPECT_NEAR(panel->GetLocalScale().y, 0.8f, 1e-4f);
    Frame();
    EXPECT_NEAR(panel->GetLocalScale().x, 1.1f, 1e-4f);
    EXPECT_TRUE(anim->IsPlaying("UI_Open"));
    // Six frames make 0.6 s, past the length of 0.5, so the clip ends on its last pose.
    Frames(4);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(panel->GetLocalScale().x, 1);
    EXPECT_EQ(panel->anchoredPosition, (Vector2{0, 0}));
}

TEST_F(AnimationTest, LoopedClipsWrapAndAlphaFallsBackToTheGraphic) {
    ASSERT_TRUE(anim->Play("pulse"));
    clock->SetStep(0.25);
    // 6 × 0.25 = 1.5 s wraps to 0.5 in the one-second loop: half of the 90 degrees, and the alpha
    // key of 0.2. Dot has no CanvasGroup, so alpha lands in its Image's colour.
    Frames(6);
    EXPECT_TRUE(anim->IsPlaying("pulse"));
    EXPECT_NEAR(anim->GetTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(dot->GetTransform()->GetLocalRotation(), 45, 1e-3f);
    EXPECT_NEAR(dot->GetComponent<Image>()->color.a, 0.2f, 1e-4f);
    anim->Stop();
    Frame();
    EXPECT_NEAR(dot->GetTransform()->GetLocalRotation(), 45, 1e-3f);

    // Sampling poses the popup without Play: halfway through 0.25 s.
    anim->Sample("UI_Close", 0.125f);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
}

}  // namespace
