/*
 * Checks the arithmetic of rectangle layout: how anchors, pivot, position and size give world
 * corners, how nesting and scale carry through, and how screen, world and canvas space map to each
 * other. Rectangles are built with the fixture's MakeCanvas and MakeRect and then changed through
 * their fields. The getters must give the new result at once, with no frame run in between. The
 * expected numbers rest on a canvas centred on the world origin.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasCamera.h"
#include "tests/ui/UITestSupport.h"

using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Canvas;
using engine::ui::CanvasCamera;
using engine::ui::RectTransform;

namespace {

class RectTransformTest : public uitest::UITest {};

RectTransform* RT(GameObject* go) {
    return go->GetTransformAs<RectTransform>();
}

// Leaves z out of the comparison, so callers may give two numbers.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangleInItsParent) {
    GameObject* canvas = MakeCanvas();
    GameObject* parent = MakeRect("parent", canvas, {400, 200});
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Vector2 worldMin, worldMax;  // expected world corners (the canvas centre is the origin)
    };
    // With margins, the anchors span the 400 by 200 parent, so the size is 400 - 20 = 380 by 200 -
    // 40 = 160 and the corners lie at 190 and 80 from the centre. In the top-left case the pivot
    // lands at (-200 + 5, 100 - 5) = (-195, 95), and the 50 by 30 rectangle extends right and down
    // from there.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-40, -5}, {60, 45}},
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100}, {200, 100}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80}, {190, 80}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {5, -5},
         {50, 30},
         {-195, 65},
         {-145, 95}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {60, 60}, {140, -100}, {200, -40}},
        {"top stretch band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {-200, 60}, {200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // MakeRect puts both anchors at the parent's centre, so the case's own anchors and pivot
        // are applied afterwards.
        GameObject* child = MakeRect(c.what, parent, c.size, c.pos);
        RectTransform* rt = RT(child);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        const auto corners = rt->GetWorldCorners();
        // Corner 0 is the lower left and corner 2 the upper right, which together fix a rectangle
        // that is not rotated.
        ExpectNear(corners[0], {c.worldMin.x, c.worldMin.y});
        ExpectNear(corners[2], {c.worldMax.x, c.worldMax.y});
    }
}

TEST_F(RectTransformTest, NestedStretchFollowsTheParentsSizeAndScale) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeRect("panel", canvas, {600, 400}, {100, 0});
    RT(panel)->SetLocalScale({0.5f, 0.5f, 1});
    GameObject* inner = MakeRect("inner", panel, {-100, -100});
    RT(inner)->anchorMin = {0, 0};
    RT(inner)->anchorMax = {1, 1};
    GameObject* leaf = MakeRect("leaf", inner, {10, 10}, {0, 0}, {1, 1});

    // Stretched with a sizeDelta of -100, the size is 600 - 100 by 400 - 100. The panel's scale of
    // 0.5 does not enter into it.
    EXPECT_EQ(RT(inner)->GetSize(), (Vector2{500, 300}));
    // The leaf is anchored to the inner rectangle's upper-right corner, 250 and 150 from its
    // centre. The panel's scale halves that and its position adds 100, giving (225, 75).
    ExpectNear(RT(leaf)->GetPosition(), {100 + 250 * 0.5f, 150 * 0.5f});
    // Growing the panel moves the anchored leaf with the inner rectangle's corner.
    RT(panel)->sizeDelta = {800, 400};
    // The inner width is now 700, so the corner lies 350 from the centre and x becomes 100 + 175 =
    // 275.
    ExpectNear(RT(leaf)->GetPosition(), {100 + 350 * 0.5f, 150 * 0.5f});
}

TEST_F(RectTransformTest, OffsetsAndLocalPositionRoundTrip) {
    GameObject* canvas = MakeCanvas();
    GameObject* parent = MakeRect("parent", canvas, {400, 200});
    RectTransform* rt = RT(MakeRect("child", parent, {100, 50}, {10, 0}));
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0.5f};
    rt->SetOffsetMin({20, 10});
    rt->SetOffsetMax({-30, -5});
    // Setting the upper offset second must not disturb the lower one.
    EXPECT_EQ(rt->GetOffsetMin(), (Vector2{20, 10}));
    EXPECT_EQ(rt->GetOffsetMax(), (Vector2{-30, -5}));
    // The anchors span 400 by 100 of the parent, and the offsets take away 20 + 30 and 10 + 5,
    // which leaves 350 by 85.
    EXPECT_EQ(rt->GetSize(), (Vector2{350, 85}));

    const Vector3 world = rt->GetPosition();
    // With true as the second argument the world position must survive, although the anchors now
    // refer to a rectangle of another size.
    rt->SetParent(canvas->GetTransform(), true);
    ExpectNear(rt->GetPosition(), world);

    // The anchors stretch horizontally, so 300 has to come out as the resulting width, not as the
    // sizeDelta.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_NEAR(rt->GetSize().x, 300, 1e-3f);
}

TEST_F(RectTransformTest, ScreenCanvasMatchesWidthAndProjectsBetweenScreenWorldAndCanvas) {
    engine::Platform::SetScreenSize(720, 1600);
    GameObject* canvas = MakeCanvas();
    Canvas* c = canvas->GetComponent<Canvas>();
    c->FitToScreen();
    // The width is fixed at 1080 and the height follows the screen's shape: 1600 * 1080 / 720 =
    // 2400.
    EXPECT_NEAR(c->GetCanvasSize().x, 1080, 1e-3f);
    EXPECT_NEAR(c->GetCanvasSize().y, 2400, 1e-3f);
    EXPECT_EQ(RT(canvas)->GetPosition(), (Vector3{0, 0, 0}));

    const CanvasCamera cam = c->GetCamera();
    EXPECT_NEAR(cam.PixelsPerUnit(), 720.0f / 1080.0f, 1e-6f);
    // The middle pixel maps to the world origin and pixel (0, 0) to half a canvas left and down,
    // so screen y grows upwards here.
    ExpectNear(cam.ScreenToWorld({360, 800}), {0, 0});
    ExpectNear(cam.ScreenToWorld({0, 0}), {-540, -1200});
    // Canvas space starts at the lower-left corner, so the far corner of the screen gives the full
    // canvas size.
    const Vector2 canvasPoint = cam.ScreenToCanvas({720, 1600});
    EXPECT_NEAR(canvasPoint.x, 1080, 1e-3f);
    EXPECT_NEAR(canvasPoint.y, 2400, 1e-3f);
    const Vector2 back = cam.WorldToScreen(cam.ScreenToWorld({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3f);
    EXPECT_NEAR(back.y, 456, 1e-3f);
}

}  // namespace
