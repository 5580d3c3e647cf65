/*
 * Runs the UI tweens, a particle burst and a trail on a canvas by stepping frames, and checks them
 * midway and after their time is up. The tweens are read back from the components they change; the
 * burst and the trail are also drawn into a recording renderer to count their pieces. Frame counts
 * stand for durations, at 1/60 s a frame.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "engine/ui/Trail.h"
#include "engine/ui/UITweens.h"
#include "tests/ui/UITestSupport.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {

class EffectsAndTweensTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    GameObject* canvas = nullptr;
};

TEST_F(EffectsAndTweensTest, UITweensReachTheirEndValues) {
    GameObject* go = MakeRect("box", canvas, {100, 100});
    auto* image = go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    auto* text = go->AddComponent<Text>();
    auto* rect = go->GetTransformAs<RectTransform>();
    // Starts the fill empty, so that the tween has a distance to cover.
    image->fillAmount = 0;

    engine::ui::DOColor(image, {1, 0, 0, 1}, 0.5f);
    engine::ui::DOFade(group, 0.25f, 0.5f);
    engine::ui::DOFillAmount(image, 0.75f, 0.5f);
    engine::ui::DOSizeDelta(rect, {300, 50}, 0.5f);
    engine::ui::DOAnchorPos(rect, {10, -20}, 0.5f).SetEase(engine::Ease::Linear);
    engine::ui::DOCounter(text, 0, 12500, 0.5f);
    // 16 frames are about 0.27 s of the 0.5 s: the linear move is near x = 5.3, inside the
    // tolerance, and the fill is past half of 0.75.
    Frames(16);
    EXPECT_NEAR(rect->anchoredPosition.x, 5, 0.4f);
    EXPECT_GT(image->fillAmount, 0.375f);
    // 36 frames in all make 0.6 s, so the tweens have ended and must show their exact targets.
    Frames(20);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.75f);
    EXPECT_EQ(rect->sizeDelta, (Vector2{300, 50}));
    EXPECT_EQ(rect->anchoredPosition, (Vector2{10, -20}));
    EXPECT_EQ(text->text, "12,500");

    engine::ui::DOText(text, "<color=#ff0000>Big</color> win", 0.4f).SetEase(engine::Ease::Linear);
    Frames(8);
    // The full string has 30 characters. After a third of the time some letters are still missing,
    // yet both tags must be whole, or raw markup would show up while typing.
    EXPECT_LT(text->text.size(), 30u);
    EXPECT_EQ(text->text.rfind("<color=#ff0000>", 0), 0u);
    EXPECT_NE(text->text.find("</color>"), std::string::npos);
    Frames(20);
    EXPECT_EQ(text->text, "<color=#ff0000>Big</color> win");

    // Destroying the object ends its tweens; null targets give empty tweens.
    engine::ui::DOFade(image, 0, 1);
    engine::Object::Destroy(go);
    Frames(2);
    // The cast chooses the Image overload; a bare nullptr would fit the CanvasGroup one just as
    // well.
    EXPECT_TRUE(engine::ui::DOFade(static_cast<Image*>(nullptr), 0, 1).IsNone());
}

TEST_F(EffectsAndTweensTest, BurstParticlesFlyAndDieAndTrailsFade) {
    GameObject* go = MakeRect("fx", canvas, {10, 10}, {100, 0});
    auto* burst = go->AddComponent<engine::ui::ParticleBurst>();
    // A fixed seed keeps the burst the same from run to run.
    engine::Random random(7);
    burst->SetRandom(&random);
    burst->count = 12;
    burst->lifetime = 0.5f;
    burst->Play();
    EXPECT_EQ(burst->GetParticleCount(), 12);
    // 20 frames are 0.33 s, within the lifetime of 0.5, so the 12 particles are still there and
    // draw one piece each. The 11 frames further down bring it to 0.52 s.
    Frames(20);
    EXPECT_EQ(burst->GetParticleCount(), 12);

    uitest::RecordingRenderer renderer;
    engine::ui::CanvasDrawer drawer(renderer);
    drawer.Draw(engine::SceneManager::Instance().GetLoadedRoots());
    EXPECT_EQ(renderer.draws.size(), 12u);
    Frames(11);
    EXPECT_FALSE(burst->IsPlaying());

    auto* trail = go->AddComponent<engine::ui::Trail>();
    trail->time = 0.2f;
    auto* rect = go->GetTransformAs<RectTransform>();
    for (int i = 0; i < 6; ++i) {
        rect->anchoredPosition.x += 30;
        Frame();
    }
    // Six frames last 0.1 s, less than the trail's 0.2, so no point has expired yet.
    EXPECT_EQ(trail->GetPointCount(), 6);
    drawer.Draw(engine::SceneManager::Instance().GetLoadedRoots());
    // The newest point is where the object is, so six points draw five pieces.
    EXPECT_EQ(renderer.draws.size(), 5u);
    trail->emitting = false;
    // 15 frames are 0.25 s, longer than a point lives, and with emitting off no new ones replace
    // them.
    Frames(15);
    EXPECT_EQ(trail->GetPointCount(), 0);
}

}  // namespace
