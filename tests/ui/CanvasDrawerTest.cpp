/*
 * Draws small canvases through CanvasDrawer into a recording renderer and checks what was
 * recorded: the order, colours, clip rectangles and places. The fixture supplies the tiles, the
 * drawing pass and a short form of the recorded list, and the tests change the objects between
 * passes to see the next one follow. Two further tests check rich text parsing and number
 * formatting without drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RichText.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/ui/UITestSupport.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Canvas;
using engine::ui::CanvasDrawer;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using engine::ui::Text;

namespace {

class CanvasDrawerTest : public uitest::UITest {
protected:
    GameObject* Tile(const std::string& name, GameObject* parent, Vector2 pos = {},
                     Vector2 size = {100, 100}) {
        GameObject* go = MakeRect(name, parent, size, pos);
        go->AddComponent<Image>();
        return go;
    }
    /// What was drawn, as "<object name or text>" for sprites and texts and "push"/"pop" for clips.
    std::vector<std::string> Order() const {
        // Texts are listed by their content, which is why the order test gives each label its own
        // name as text; other draws show only their kind.
        std::vector<std::string> out;
        for (const auto& d : renderer.draws) out.push_back(d.kind == "text" ? d.text : d.kind);
        return out;
    }
    void Draw() {
        // Each pass starts from the scene's loaded roots, so changes made since the last one are
        // picked up. The tests expect the renderer to hold the draws of the latest pass only.
        CanvasDrawer drawer(renderer);
        drawer.Draw(engine::SceneManager::Instance().GetLoadedRoots());
    }

    uitest::RecordingRenderer renderer;
};

TEST_F(CanvasDrawerTest, DrawsParentsBeforeChildrenInSiblingOrderAndSkipsInactive) {
    GameObject* canvas = MakeCanvas();
    auto label = [&](const std::string& name, GameObject* parent) {
        GameObject* go = MakeRect(name, parent, {100, 40});
        go->AddComponent<Text>()->text = name;
        return go;
    };
    GameObject* a = label("a", canvas);
    label("a1", a);
    label("a2", a);
    GameObject* b = label("b", canvas);
    label("b1", b)->SetActive(false);
    GameObject* c = label("c", canvas);
    // Deactivating c hides c1 with it, while disabling only d's Text below leaves d1 visible.
    c->SetActive(false);
    label("c1", c);
    GameObject* d = label("d", canvas);
    d->GetComponent<Text>()->SetEnabled(false);
    label("d1", d);

    Draw();
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "a1", "a2", "b", "d1"}));

    // Moving an object to the end of its siblings draws it on top.
    a->GetTransform()->SetAsLastSibling();
    Draw();
    EXPECT_EQ(Order(), (std::vector<std::string>{"b", "d1", "a", "a1", "a2"}));
}

TEST_F(CanvasDrawerTest, CanvasesDrawBySortingOrderAndGroupAlphaMultipliesDown) {
    GameObject* top = MakeCanvas("top");
    // The higher sorting order puts this canvas last, although it was made first.
    top->GetComponent<Canvas>()->sortingOrder = 5;
    Tile("onTop", top)->GetComponent<Image>()->color = {1, 0, 0, 1};
    GameObject* bottom = MakeCanvas("bottom");
    GameObject* outer = Tile("outer", bottom);
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = Tile("inner", outer);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    inner->GetComponent<Image>()->color = {1, 1, 1, 0.8f};
    GameObject* independent = Tile("independent", inner);
    auto* own = independent->AddComponent<CanvasGroup>();
    own->alpha = 0.9f;
    own->ignoreParentGroups = true;

    Draw();
    ASSERT_EQ(renderer.draws.size(), 4u);
    // Outer has 0.5; inner has 0.5 × 0.5 from the groups times its own 0.8, so 0.2; the
    // independent group drops both parents and keeps 0.9.
    EXPECT_NEAR(renderer.draws[0].color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(renderer.draws[1].color.a, 0.2f, 1e-5f);
    EXPECT_NEAR(renderer.draws[2].color.a, 0.9f, 1e-5f);
    EXPECT_EQ(renderer.draws[3].color, (Color{1, 0, 0, 1}));

    // A group faded out draws nothing below it.
    outer->GetComponent<CanvasGroup>()->alpha = 0;
    // With the parents no longer ignored, the zero reaches the independent tile too, and only the
    // tile on the other canvas is left.
    own->ignoreParentGroups = false;
    Draw();
    EXPECT_EQ(renderer.draws.size(), 1u);
}

TEST_F(CanvasDrawerTest, MasksClipTheirChildrenAndPlacesFollowTheCanvas) {
    GameObject* canvas = MakeCanvas();
    GameObject* viewport = Tile("viewport", canvas, {0, 100}, {400, 300});
    viewport->AddComponent<engine::ui::RectMask>();
    Tile("row", viewport, {0, -50});
    Tile("after", canvas);

    Draw();
    // The viewport's own sprite comes before the push, so the mask clips its children but not
    // itself; the pop comes before the next sibling.
    EXPECT_EQ(Order(), (std::vector<std::string>{"sprite", "push", "sprite", "pop", "sprite"}));
    const auto& push = renderer.draws[1];
    // The viewport's centre is (540, 960 + 100), so its corner is (540 - 200, 1060 - 150) = (340,
    // 910). The row sits 50 above that centre, at y 1010, and reaches 50 each way.
    EXPECT_EQ(push.clip, (engine::Rect{340, 910, 400, 300}));
    const auto& row = renderer.draws[2];
    EXPECT_EQ(row.min, (Vector2{490, 960}));
    EXPECT_EQ(row.max, (Vector2{590, 1060}));

    // A taller screen keeps the width and grows the canvas; the renderer's canvas then fits it in.
    engine::Platform::SetScreenSize(1080, 2400);
    Draw();
    const auto& fitted = renderer.draws[0];
    // The canvas is now 2400 high and is fitted into 1920, a factor of 0.8, so the 300 high
    // viewport is drawn 240 high.
    EXPECT_NEAR(fitted.max.y - fitted.min.y, 300 * 1920.0f / 2400.0f, 1e-3f);
}

TEST_F(CanvasDrawerTest, RichTextTagsColourRunsAndStayLiteralWhenUnknown) {
    const Color base{1, 1, 1, 0.5f};
    const auto runs =
        engine::RichText::Parse("Win <color=#ffd700>+500</color> <b>now</b> <size=3>x</size>", base);
    // Stops the test here if there are too few runs, as the lines below index into them.
    ASSERT_GE(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Win ");
    EXPECT_EQ(runs[1].text, "+500");
    EXPECT_NEAR(runs[1].color.r, 1.0f, 1e-3f);
    EXPECT_NEAR(runs[1].color.g, 0xd7 / 255.0f, 1e-3f);
    // The tag names no alpha, so the run keeps the 0.5 of the base colour.
    EXPECT_NEAR(runs[1].color.a, 0.5f, 1e-3f);
    std::string all;
    bool sawBold = false;
    for (const auto& r : runs) {
        all += r.text;
        sawBold = sawBold || (r.bold && r.text == "now");
    }
    EXPECT_TRUE(sawBold);
    // Joining the runs leaves open how the unknown size tag is split among them; what counts is
    // that its characters survive while the known tags vanish.
    EXPECT_EQ(all, "Win +500 now <size=3>x</size>");
    EXPECT_EQ(engine::RichText::ParseColor("red"), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(engine::RichText::ParseColor("#12345"));
}

TEST_F(CanvasDrawerTest, TextShowsNumbersInTheCulture) {
    GameObject* canvas = MakeCanvas();
    Text* t = MakeRect("t", canvas, {300, 60})->AddComponent<Text>();
    t->SetNumber(1234567, "N0");
    EXPECT_EQ(t->GetText(), "1,234,567");
    t->SetNumber(12.345, "N2");
    EXPECT_EQ(t->GetText(), "12.35");
    ASSERT_TRUE(engine::Platform::SetCulture("de-DE"));
    // Set again after the switch, so that the number is formatted with the German separators.
    t->SetNumber(1234.5, "N2");
    EXPECT_EQ(t->GetText(), "1.234,50");
}

}  // namespace
