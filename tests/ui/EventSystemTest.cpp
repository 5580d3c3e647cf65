/*
 * Feeds pointer presses, moves and releases to an EventSystem and checks which object receives
 * them. The tests lay out overlapping rectangles around the canvas centre, send input at offsets
 * from it, and read the outcome from click counters or from a shared log that probes write to in
 * order of arrival. They cover blocking, clicks, drags, canvas groups, masks and button tints. One
 * test compares the quick single-hit search with the full hit list, and another sends its input
 * through the application's frame instead.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/PointerInputSource.h"
#include "engine/ui/RectMask.h"
#include "tests/ui/UITestSupport.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using engine::ui::EventSystem;
using engine::ui::Image;
using engine::ui::PointerEventData;

namespace {

/// Records every pointer event it is sent as "<tag>.<event>".
class PointerProbe : public engine::Cloneable<PointerProbe>,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler,
                     public engine::ui::IPointerClickHandler,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
public:
    // A probe made this way has no log and records nothing.
    PointerProbe() = default;
    // Keeps only the pointer, so the log has to outlive the events sent to the probe.
    PointerProbe(std::vector<std::string>* log, std::string tag) : _log(log), _tag(std::move(tag)) {}

    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData& e) override {
        // Records the horizontal step since the previous move, cut to a whole number; a purely
        // vertical drag therefore reads "drag(0)".
        Note("drag(" + std::to_string(static_cast<int>(e.delta.x)) + ")");
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

private:
    void Note(const std::string& what) {
        if (_log) _log->push_back(_tag + "." + what);
    }
    std::vector<std::string>* _log = nullptr;
    std::string _tag;
};

class EventSystemTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }

    /// A button with an image at canvas-centre offset `pos`, counting its clicks.
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 pos, int* clicks) {
        GameObject* go = MakeRect(name, parent, {200, 100}, pos);
        // The image is what the pointer hits; the button on the same object then gets the press.
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        // The listener keeps the raw pointer, so the counter must live as long as the button can
        // be clicked.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    /// Screen pixels of a canvas-centre offset (the default screen is 1080 × 1920).
    static Vector2 At(Vector2 offset) { return {540 + offset.x, 960 + offset.y}; }
    void Tap(Vector2 offset) {
        events.PointerDown(At(offset));
        events.PointerUp(At(offset));
    }

    GameObject* canvas = nullptr;
    EventSystem events;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, HitsTopDownAndBlockersSwallowWhatLiesUnder) {
    int lowerClicks = 0, upperClicks = 0;
    MakeButton("lower", canvas, {0, 0}, &lowerClicks);
    GameObject* blocker = MakeRect("blocker", canvas, {1080, 1920});
    auto* blockerImage = blocker->AddComponent<Image>();
    // Fully transparent, yet it still catches the pointer: being hit depends on raycastTarget, not
    // on the alpha.
    blockerImage->color = {0, 0, 0, 0};

    ASSERT_EQ(events.RaycastAll(At({0, 0})).size(), 2u);
    EXPECT_EQ(events.Raycast(At({0, 0})), blocker);
    Tap({0, 0});
    EXPECT_EQ(lowerClicks, 0);

    blockerImage->raycastTarget = false;
    Tap({0, 0});
    EXPECT_EQ(lowerClicks, 1);

    // A button that cannot be pressed still takes the click, so it never falls through.
    Button* upper = MakeButton("upper", canvas, {50, 0}, &upperClicks);
    upper->interactable = false;
    Tap({50, 0});
    EXPECT_EQ(upperClicks, 0);
    EXPECT_EQ(lowerClicks, 1);
    upper->interactable = true;
    Tap({50, 0});
    EXPECT_EQ(upperClicks, 1);

    // Unlike a button that is not interactable, an inactive one is not hit, and the tap reaches
    // the lower button.
    upper->GetGameObject()->SetActive(false);
    Tap({50, 0});
    EXPECT_EQ(lowerClicks, 2);
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameTarget) {
    GameObject* a = MakeRect("a", canvas, {200, 100}, {-300, 0});
    a->AddComponent<Image>();
    a->AddComponent<PointerProbe>(&log, "a");
    GameObject* b = MakeRect("b", canvas, {200, 100}, {300, 0});
    b->AddComponent<Image>();
    b->AddComponent<PointerProbe>(&log, "b");
    // The label on top has no handler: its hit reaches the probe above it.
    GameObject* label = MakeRect("label", a, {50, 50});
    label->AddComponent<Image>();

    // Pressed on a and released on b: the release still goes to a, b hears nothing and there is no
    // click.
    events.PointerDown(At({-300, 0}));
    events.PointerUp(At({300, 0}));
    events.PointerDown(At({-300, 0}));
    events.PointerUp(At({0, 500}));
    // Leaving and coming back before the release still counts as a click. The steps are 300 out
    // and -290 back, and the drag ends after the click.
    events.PointerDown(At({-300, 0}));
    events.PointerMove(At({0, 500}));
    events.PointerMove(At({-290, 0}));
    events.PointerUp(At({-290, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"a.down", "a.up", "a.down", "a.up", "a.down", "a.begin",
                                             "a.drag(300)", "a.drag(-290)", "a.up", "a.click", "a.end"}));
}

TEST_F(EventSystemTest, DragBeginsAtTheThresholdAndCancelsAClickTakenElsewhere) {
    GameObject* scroll = MakeRect("scroll", canvas, {800, 800});
    scroll->AddComponent<Image>();
    scroll->AddComponent<PointerProbe>(&log, "scroll");
    int clicks = 0;
    MakeButton("item", scroll, {0, 0}, &clicks);

    // On the scroll area itself: 9 pixels is still a press, 10 begins the drag.
    events.PointerDown(At({0, 300}));
    events.PointerMove(At({9, 300}));
    EXPECT_EQ(log, (std::vector<std::string>{"scroll.down"}));
    // The step is counted from the last move, at 9, not from the press, so the first drag reports
    // 1.
    events.PointerMove(At({10, 300}));
    events.PointerMove(At({40, 300}));
    events.PointerUp(At({40, 300}));
    // The same object took both the press and the drag, so the release over it still clicks.
    EXPECT_EQ(log, (std::vector<std::string>{"scroll.down", "scroll.begin", "scroll.drag(1)",
                                             "scroll.drag(30)", "scroll.up", "scroll.click", "scroll.end"}));

    // On the button: the scroll area takes the drag, the button's press ends without a click.
    log.clear();
    events.PointerDown(At({0, 0}));
    // The button takes the press, so no "scroll.down" is logged; the 25 pixels, over the
    // threshold, then hand the drag to the nearest drag handler above it. The release on the
    // button comes too late for a click.
    events.PointerMove(At({0, 25}));
    events.PointerMove(At({0, 0}));
    events.PointerUp(At({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log,
              (std::vector<std::string>{"scroll.begin", "scroll.drag(0)", "scroll.drag(0)", "scroll.end"}));

    // A short wobble stays a click.
    events.PointerDown(At({0, 0}));
    // 3 across and 4 down is a distance of 5, below the threshold of 10.
    events.PointerMove(At({3, 4}));
    events.PointerUp(At({3, 4}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, CanvasGroupsPassThroughOrDisableTheirSubtree) {
    int lowerClicks = 0, upperClicks = 0;
    MakeButton("lower", canvas, {0, 0}, &lowerClicks);
    GameObject* panel = MakeRect("panel", canvas, {600, 600});
    auto* group = panel->AddComponent<CanvasGroup>();
    MakeButton("upper", panel, {0, 0}, &upperClicks);

    // Switching off interactable keeps the button in the way: it takes the tap without clicking,
    // so the lower button gets nothing either.
    group->interactable = false;
    Tap({0, 0});
    EXPECT_EQ(upperClicks, 0);
    EXPECT_EQ(lowerClicks, 0);

    // Now the panel's subtree is no longer hit, and the same tap falls through to the lower
    // button.
    group->blocksRaycasts = false;
    Tap({0, 0});
    EXPECT_EQ(lowerClicks, 1);

    group->interactable = group->blocksRaycasts = true;
    Tap({0, 0});
    EXPECT_EQ(upperClicks, 1);
}

TEST_F(EventSystemTest, MasksClipHitsAndInputArrivesThroughTheFrameLoop) {
    GameObject* viewport = MakeRect("viewport", canvas, {400, 200});
    viewport->AddComponent<engine::ui::RectMask>();
    int clicks = 0;
    MakeButton("inside", viewport, {0, 0}, &clicks);
    int hidden = 0;
    // The mask reaches 100 above and below the centre, while this button spans 250 to 350, so it
    // lies wholly outside.
    MakeButton("outside", viewport, {0, 300}, &hidden);

    auto input = std::make_shared<engine::ui::PointerInputSource>();
    engine::Application::Instance().SetInputSource(input);
    using Phase = engine::ui::PointerInputSource::Phase;
    for (Vector2 offset : {Vector2{0, 0}, Vector2{0, 300}}) {
        input->Push(Phase::Down, At(offset));
        input->Push(Phase::Up, At(offset));
    }
    // Push only queues the events; they are handled when the frame runs, where one frame takes
    // both taps.
    EXPECT_EQ(clicks, 0);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hidden, 0);
}

TEST_F(EventSystemTest, TheTopmostHitIsTheFirstOfAllHitsOverCrowdedOverlappingLayouts) {
    // Nested, turned, scaled and masked rectangles, some hidden, some passing the pointer through;
    // the one-hit test must pick what the full list puts first at every point.
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<GameObject*> nodes{canvas};
    for (int i = 0; i < 60; ++i) {
        // Any earlier node can become the parent, so the nesting grows deep and a turned, masked
        // or hidden node affects the ones below it.
        GameObject* parent = nodes[std::uniform_int_distribution<size_t>(0, nodes.size() - 1)(random)];
        GameObject* go = MakeRect("n" + std::to_string(i), parent, {uniform(40, 500), uniform(40, 500)},
                                  {uniform(-300, 300), uniform(-300, 300)});
        auto* rt = go->GetTransformAs<engine::ui::RectTransform>();
        if (i % 5 == 0) rt->SetLocalRotation(uniform(-60, 60));
        if (i % 7 == 0) rt->SetLocalScale({uniform(0.5f, 1.5f), uniform(0.5f, 1.5f), 1});
        if (i % 3 != 2) {
            auto* image = go->AddComponent<Image>();
            // An image on an index divisible by 11 lets the pointer through. Some objects get a
            // second image below: number 33 has one that ignores the pointer and one that takes
            // it.
            image->raycastTarget = i % 11 != 0;
        }
        if (i % 4 == 1) go->AddComponent<Image>();
        if (i % 13 == 0) go->AddComponent<engine::ui::RectMask>();
        if (i % 17 == 3) go->AddComponent<CanvasGroup>()->blocksRaycasts = false;
        if (i % 19 == 5) go->SetActive(false);
        nodes.push_back(go);
    }
    int withHits = 0;
    // 41 columns by 57 rows give 2337 points; steps of 25 are exact in float, so both edges are
    // included.
    for (float x = -500; x <= 500; x += 25) {
        for (float y = -700; y <= 700; y += 25) {
            const std::vector<EventSystem::Hit> all = events.RaycastAll(At({x, y}));
            GameObject* expected = all.empty() ? nullptr : all.front().gameObject;
            // Asserting ends the test at the first mismatch and names the point, rather than
            // repeating the failure across the grid.
            ASSERT_EQ(events.Raycast(At({x, y})), expected) << "at " << x << ", " << y;
            withHits += expected != nullptr;
        }
    }
    // Without this the comparison could pass on empty hits alone.
    EXPECT_GT(withHits, 100) << "the layout covers much of the screen";
}

TEST_F(EventSystemTest, TheTintFollowsTheButtonsOwnGraphicAcrossReplacementAndCopies) {
    int clicks = 0;
    Button* button = MakeButton("button", canvas, {0, 0}, &clicks);
    GameObject* go = button->GetGameObject();
    button->SetInteractable(false);
    EXPECT_EQ(go->GetComponent<Image>()->GetTint(), button->disabledColor);

    // The graphic goes and another takes its place: the tint moves to the new one.
    engine::Object::DestroyImmediate(go->GetComponent<Image>());
    button->SetInteractable(true);  // no graphic at the moment: nothing to tint, nothing breaks
    auto* replacement = go->AddComponent<Image>();
    button->SetInteractable(false);
    EXPECT_EQ(replacement->GetTint(), button->disabledColor);

    // A copy tints its own graphic, never the original's.
    button->SetInteractable(true);
    GameObject* copy = engine::Object::Instantiate(go, canvas->GetTransform());
    copy->GetComponent<Button>()->SetInteractable(false);
    EXPECT_EQ(copy->GetComponent<Image>()->GetTint(), button->disabledColor);
    EXPECT_EQ(replacement->GetTint(), button->normalColor);
}

}  // namespace
