/*
 * Loads prefab layouts from the test asset tree and checks the object tree, the bound pointers and
 * the problem list that come back. The fixture registers a small pair of component classes with
 * the shared registry before each test, so that a layout can name them by string and the loader
 * can fill their members. The tests then go through a clean load, a clone, a layout full of
 * mistakes and inputs that yield no tree at all. Expected names, sizes and messages mirror the
 * layout files, so the two have to change together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/UITestSupport.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::prefab::ComponentRegistry;
using engine::prefab::PrefabLoader;
using engine::prefab::PrefabProblem;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {

/// Stands in for a screen base class: bindings every screen shares.
class ScreenBase : public engine::Component {
public:
    Button* CloseBtn = nullptr;
    RectTransform* AdaptationPanel = nullptr;
};

// The members cover the different ways a pointer or value gets filled: Title, Panel and Missing
// are bound to child objects by name, while the rest are read from the component's own data in the
// layout.
class TestScreen : public engine::Cloneable<TestScreen, ScreenBase> {
public:
    Text* Title = nullptr;
    GameObject* Panel = nullptr;
    Image* Missing = nullptr;
    std::shared_ptr<engine::Sprite> icon;
    std::vector<std::shared_ptr<engine::Sprite>> faces;
    Color tint;
    float speed = 0;
    Image* target = nullptr;
    std::vector<Transform*> slots;
    // Records what was already bound at the moment Awake ran, which a look at the pointers after
    // loading could not tell.
    bool boundInAwake = false;

    // Lets the registry walk the registered members and move the pointers of a clone from the
    // source's objects to the clone's own. ACopyBindsToItsOwnChildren depends on this.
    void RemapReferences(const engine::CloneMap& map) override {
        ComponentRegistry::Instance().RemapReferences(*this, map);
    }

protected:
    // One inherited and one own binding are tested, so both levels of the class must be filled
    // before Awake.
    void Awake() override { boundInAwake = CloseBtn && Title; }
};

const std::string kScreen = "Assets/AssetBundle/Prefabs/UITest/Screen.prefab";

class PrefabTest : public uitest::UITest {
protected:
    // The base class prepares the world and the asset path first. This runs before each test, so
    // the same type names are registered again every time.
    void SetUp() override {
        UITest::SetUp();
        ComponentRegistry& r = ComponentRegistry::Instance();
        // The shared bindings are declared once here and reach TestScreen through Inherit, so a
        // missing CloseBtn is reported under the derived name, as TestScreen.CloseBtn.
        r.RegisterAbstract<ScreenBase>("ScreenBase")
            .Bind("CloseBtn", &ScreenBase::CloseBtn)
            .BindOptional("AdaptationPanel", &ScreenBase::AdaptationPanel);
        // Bind demands a matching object and reports a missing one as a problem, BindOptional
        // leaves the pointer null without complaint, and Field takes its value from the
        // component's data.
        r.Register<TestScreen>("TestScreen")
            .Inherit<ScreenBase>()
            .Bind("Title", &TestScreen::Title)
            .Bind("Panel", &TestScreen::Panel)
            .BindOptional("Missing", &TestScreen::Missing)
            .Field("icon", &TestScreen::icon)
            .Field("faces", &TestScreen::faces)
            .Field("tint", &TestScreen::tint)
            .Field("speed", &TestScreen::speed)
            .Field("target", &TestScreen::target)
            .Field("slots", &TestScreen::slots);
    }

    // Looks for a fragment, not the whole message, so the wording around it may change. An empty
    // list gives false.
    static bool Has(const std::vector<PrefabProblem>& problems, const std::string& text) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const PrefabProblem& p) { return p.message.find(text) != std::string::npos; });
    }
};

TEST_F(PrefabTest, InstantiateBindsNamedChildrenAndReadsFields) {
    std::vector<PrefabProblem> problems;
    GameObject* canvas = MakeCanvas();
    GameObject* screen = PrefabLoader::Get().Instantiate(kScreen, canvas->GetTransform(), &problems);
    ASSERT_NE(screen, nullptr);
    // Turns each unexpected problem into its own failure with its text, which says more than a
    // check for an empty list.
    for (const auto& p : problems) ADD_FAILURE() << p.ToString();

    auto* view = screen->GetComponent<TestScreen>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->boundInAwake);
    EXPECT_EQ(view->CloseBtn->GetName(), "CloseBtn");
    EXPECT_EQ(view->Title->text, "Hello");
    EXPECT_EQ(view->Panel->GetName(), "Panel");
    EXPECT_EQ(view->AdaptationPanel->GetGameObject()->GetName(), "AdaptationPanel");
    // No object carries this name, yet the loop above saw no problem, because the binding is
    // optional.
    EXPECT_EQ(view->Missing, nullptr);
    EXPECT_EQ(view->target->GetName(), "Icon");
    ASSERT_TRUE(view->icon);
    EXPECT_EQ(view->icon->name, "icon_coin");
    ASSERT_EQ(view->faces.size(), 2u);
    EXPECT_EQ(view->faces[1]->name, "icon_cup");
    // An alpha of 128 out of 255 is about 0.502.
    EXPECT_NEAR(view->tint.a, 128 / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(view->speed, 2.5f);

    // Included rows: the second takes its own name and position over the included layout's.
    ASSERT_EQ(view->slots.size(), 2u);
    // The slots are declared as plain Transform pointers, so the cast also proves that the
    // included row was built with a rectangle.
    auto* row2 = dynamic_cast<RectTransform*>(view->slots[1]);
    ASSERT_NE(row2, nullptr);
    EXPECT_EQ(row2->GetGameObject()->GetName(), "Row2");
    EXPECT_EQ(row2->anchoredPosition, (Vector2{0, -200}));
    EXPECT_EQ(row2->sizeDelta, (Vector2{-80, 120}));
    // This fits a row stretched across the 1080-wide canvas: 1080 - 80 = 1000, while the height of
    // 120 comes from sizeDelta alone.
    EXPECT_EQ(row2->GetSize(), (Vector2{1000, 120}));

    auto* title = view->Title->GetTransformAs<RectTransform>();
    EXPECT_EQ(title->GetSize(), (Vector2{800, 100}));
    // The path lookup must reach an object that is itself switched off, while the screen above it
    // stays active.
    EXPECT_FALSE(screen->GetTransform()->Find("AdaptationPanel/Panel/Hidden")->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(screen->ActiveInHierarchy());
}

TEST_F(PrefabTest, ACopyBindsToItsOwnChildren) {
    GameObject* original = PrefabLoader::Get().Instantiate(kScreen);
    ASSERT_NE(original, nullptr);
    // The original stays alive, so a pointer still leading into it would look perfectly valid.
    // Only the ancestry checks below can tell the two trees apart.
    GameObject* copy = engine::Object::Instantiate(original);
    auto* view = copy->GetComponent<TestScreen>();
    ASSERT_NE(view->CloseBtn, nullptr);
    EXPECT_TRUE(view->CloseBtn->GetTransform()->IsChildOf(copy->GetTransform()));
    EXPECT_TRUE(view->target->GetTransform()->IsChildOf(copy->GetTransform()));
    EXPECT_TRUE(view->slots[0]->IsChildOf(copy->GetTransform()));
    EXPECT_TRUE(view->boundInAwake);
}

TEST_F(PrefabTest, ProblemsAreReportedAndTheRestStillBuilds) {
    std::vector<PrefabProblem> problems;
    auto tree = PrefabLoader::Get().Build("Assets/AssetBundle/Prefabs/UITest/Broken.prefab", &problems);
    ASSERT_NE(tree, nullptr);
    // Each entry is a fragment from a different kind of mistake, and their order in the problem
    // list does not matter.
    for (const char* expected : {
             "unknown node key 'colour'",
             "unknown anchor preset 'middle'",
             "unknown rect key 'width'",
             "field 'speed': expected a number",
             "TestScreen: unknown field 'unknownField'",
             "names 'Bogus', which is not one of its bindings",
             "missing binding TestScreen.Title: no object at 'Nowhere'",
             "missing binding TestScreen.CloseBtn: 'Broken/CloseBtn' has no Button",
             "unknown component type 'NoSuchComponent'",
             "sprite 'Common/no_such_sprite' not found",
             "'#zzz' is not a colour",
             "sprite sheet 'NoSheet' not found",
             "include cycle through 'Assets/AssetBundle/Prefabs/UITest/Cycle.prefab'",
         }) {
        EXPECT_TRUE(Has(problems, expected)) << expected;
    }
    // The layout does contain a good Panel, found below, so no message may mention that word.
    EXPECT_FALSE(Has(problems, "Panel"));
    // Even the cycle met in Cycle.prefab is charged to the prefab that was asked for.
    for (const auto& p : problems) EXPECT_EQ(p.prefab, "Assets/AssetBundle/Prefabs/UITest/Broken.prefab");
    // A bad entry costs only itself: the root keeps its Image and its Panel child.
    EXPECT_NE(tree->GetComponent<Image>(), nullptr);
    EXPECT_NE(tree->GetTransform()->Find("Panel"), nullptr);
}

TEST_F(PrefabTest, UnreadableLayoutsGiveNothing) {
    struct Case {
        const char* what;
        std::string json;
        const char* problem;
    };
    // The first text breaks off inside an array and fails to parse. The second parses well but has
    // an array where a node must be an object.
    const Case cases[] = {
        {"truncated", R"({"name": "x", "children": [)", "not valid JSON"},
        {"not an object", R"([1, 2])", "a node must be a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PrefabProblem> problems;
        EXPECT_EQ(PrefabLoader::Get().BuildFromText(c.json, "inline", &problems), nullptr);
        EXPECT_TRUE(Has(problems, c.problem));
    }
    std::vector<PrefabProblem> problems;
    // A path with no file behind it ends the same way as bad text: a null result plus a reported
    // problem, even with no parent given.
    EXPECT_EQ(PrefabLoader::Get().Instantiate("Assets/AssetBundle/Prefabs/UITest/Nothing.prefab", nullptr,
                                              &problems),
              nullptr);
    EXPECT_TRUE(Has(problems, "not found"));

    // The asset system's loader hook reaches the same builder.
    PrefabLoader::Get().Install(engine::AssetSystem::Get());
    EXPECT_NE(engine::AssetSystem::Get().InstantiatePrefab(kScreen), nullptr);
}

}  // namespace
