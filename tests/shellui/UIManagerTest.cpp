#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <string>

#include "engine/GameObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/ui/Animation.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "shell/MyButton.h"
#include "shell/UIBase.h"
#include "shell/UIComponentTypes.h"
#include "shell/UIManager.h"
#include "shell/UIRoot.h"
#include "tests/shellui/ShellUiTestSupport.h"

using engine::GameObject;
using engine::LogSeverity;
using Framework::UIBase;
using Framework::UIBaseType;
using Framework::UIManager;
using Framework::UIRoot;

namespace shelluitest {

/// A screen that counts its lifecycle calls and notes the data it was refreshed with.
class ProbeScreen : public UIBase {
public:
    int refreshes = 0;
    int showed = 0;
    int exited = 0;
    // -1 means "refreshed without data" or "not refreshed yet", so tests pass non-negative numbers
    // to keep the cases apart.
    int refreshedWith = -1;

    void Refresh() override {
        ++refreshes;
        // any_cast throws std::bad_any_cast for any type other than int, so a probe screen must be
        // shown with an int or with no data.
        refreshedWith = data.has_value() ? std::any_cast<int>(data) : -1;
    }
    void OnShowed() override {
        ++showed;
        UIBase::OnShowed();
    }
    void OnExited() override {
        ++exited;
        UIBase::OnExited();
    }
    // Reads the data held now, while refreshedWith keeps what the last Refresh saw. They differ
    // when a screen that is already shown gets new data: after showing 8 and then 9, Data() is 9
    // and refreshedWith stays 8.
    int Data() const { return data.has_value() ? std::any_cast<int>(data) : -1; }
};

// Separate types let the templated show and close calls address each screen on its own, while the
// counters come from the shared ProbeScreen base. Each class name is also the component name used
// in the layouts.
class PopA : public engine::Cloneable<PopA, ProbeScreen> {};
class PopB : public engine::Cloneable<PopB, ProbeScreen> {};
class PopC : public engine::Cloneable<PopC, ProbeScreen> {};
class HomeView : public engine::Cloneable<HomeView, ProbeScreen> {};
class BareView : public engine::Cloneable<BareView, ProbeScreen> {};

}  // namespace shelluitest

namespace {

using shelluitest::BareView;
using shelluitest::HomeView;
using shelluitest::PopA;
using shelluitest::PopB;
using shelluitest::PopC;
using shelluitest::ProbeScreen;

// These repeat the clip lengths written in Layout() and must change with them. Tests add 0.05 s to
// land just past a clip's end.
constexpr float kOpen = 0.5f;
constexpr float kClose = 0.3f;

// A screen layout: full-screen, of `type`, with open/close clips unless `clips` is false, and a
// close button in its middle.
std::string Layout(const std::string& cls, const std::string& type, bool clips = true) {
    // The fragment ends with a comma because it is spliced in front of the CanvasGroup entry. With
    // `clips` false it is empty, and the component array is still valid JSON.
    std::string anim = clips ? R"({"type": "Animation", "clips": [
        {"name": "UI_Open", "length": 0.5, "curves": [{"property": "scale", "keys": [[0, 0.8], [0.5, 1]]}]},
        {"name": "UI_Close", "length": 0.3, "curves": [{"property": "alpha", "keys": [[0, 1], [0.3, 0]]}]}]},)"
                             : "";
    // `cls` serves as both object name and component type, so it must be one of the names
    // registered in SetUp.
    return R"({"name": ")" + cls + R"(", "rect": {"anchor": "stretch"}, "components": [)" + anim +
           R"({"type": "CanvasGroup"}, {"type": ")" + cls + R"(", "uiBaseType": ")" + type + R"("}],
        "children": [
          {"name": "SafePanel", "rect": {"anchor": "stretch"}},
          {"name": "CloseBtn", "rect": {"anchor": "center", "size": [200, 200]},
           "components": [{"type": "Image"}, {"type": "MyButton"}]}]})";
}

class UIManagerTest : public shelluitest::ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        engine::Platform::SetScreenSize(1080, 1920);
        // Component types are registered before any screen is shown, because the layouts refer to
        // them by name.
        Framework::UIComponentTypes::Register();
        auto& registry = engine::prefab::ComponentRegistry::Instance();
        registry.Register<PopA>("PopA").Inherit<UIBase>();
        registry.Register<PopB>("PopB").Inherit<UIBase>();
        registry.Register<PopC>("PopC").Inherit<UIBase>();
        // Of the probe screens only HomeView binds its SafePanel child, which is why the safe-area
        // test uses it.
        registry.Register<HomeView>("HomeView")
            .Inherit<UIBase>()
            .BindOptional("SafePanel", &UIBase::AdaptationPanel);
        registry.Register<BareView>("BareView").Inherit<UIBase>();
        // BareView has no clips, for the test of screens without animation. NoScreen holds just an
        // Image, so it builds as an object but has no screen component to find.
        layouts = {{"Test/PopA.prefab", Layout("PopA", "PopUp")},
                   {"Test/PopB.prefab", Layout("PopB", "PopUp")},
                   {"Test/PopC.prefab", Layout("PopC", "PopUp")},
                   {"Test/HomeView.prefab", Layout("HomeView", "Normal")},
                   {"Test/BareView.prefab", Layout("BareView", "Game", false)},
                   {"Test/NoScreen.prefab", R"({"name": "NoScreen", "components": [{"type": "Image"}]})"}};
        engine::prefab::PrefabLoader::Get().Install(engine::AssetSystem::Get());
        // Paths found in `layouts` are built from their text, and all others go on to the regular
        // prefab loader. The lambda captures the fixture, so it must not be called after the
        // fixture is gone.
        engine::AssetSystem::Get().SetPrefabLoader([this](std::string_view path) -> GameObject* {
            auto it = layouts.find(std::string(path));
            if (it == layouts.end()) return engine::prefab::PrefabLoader::Get().Instantiate(path);
            return GameObject::Attach(
                engine::prefab::PrefabLoader::Get().BuildFromText(it->second, it->first));
        });
        manager().Init();
        // Assigned after Init so that it replaces whatever table Init set up. "Broken" leads to a
        // path that has no layout, and "Later" is left out so that its lookup fails.
        manager().UIPathDic = {{"PopA", "Test/PopA.prefab"},         {"PopB", "Test/PopB.prefab"},
                               {"PopC", "Test/PopC.prefab"},         {"HomeView", "Test/HomeView.prefab"},
                               {"BareView", "Test/BareView.prefab"}, {"NoScreen", "Test/NoScreen.prefab"},
                               {"Broken", "Test/Missing.prefab"}};
        root = UIRoot::Current();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use `root`
        // without checking it.
        ASSERT_NE(root, nullptr);
    }

    static UIManager& manager() { return UIManager::Instance(); }
    template <class T>
    T* Show(int data, bool forceOpen = false) {
        // The value is wrapped as an int, the type ProbeScreen casts back to.
        return manager().ShowUIForm<T>(forceOpen, std::any(data));
    }
    // Looks at the screen's own flag, not at whether its parents are active.
    static bool Active(const UIBase* ui) { return ui->GetGameObject()->ActiveSelf(); }
    static int Sibling(const UIBase* ui) { return ui->GetTransform()->GetSiblingIndex(); }
    int MaskSibling() const { return root->popMask->GetTransform()->GetSiblingIndex(); }

    std::map<std::string, std::string> layouts;
    UIRoot* root = nullptr;
};

// The second pop-up is created at once but stays inactive and unrefreshed. It gets its data only
// when it reaches the front of the queue, after the first one's close animation.
TEST_F(UIManagerTest, QueuedPopUpWaitsForTheFrontOneToFinishClosing) {
    PopA* a = Show<PopA>(1);
    PopB* b = Show<PopB>(2);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(Active(a));
    EXPECT_FALSE(Active(b));
    EXPECT_EQ(a->refreshedWith, 1);
    EXPECT_TRUE(a->isOpening);
    EXPECT_TRUE(root->OpenMask->ActiveSelf()) << "input is blocked while a screen opens";
    EXPECT_EQ(a->GetTransform()->GetParent(), root->PopUp);
    EXPECT_TRUE(root->popMask->ActiveSelf());
    EXPECT_LT(MaskSibling(), Sibling(a));

    Advance(kOpen + 0.05);
    EXPECT_FALSE(a->isOpening);
    EXPECT_EQ(a->showed, 1);
    EXPECT_FALSE(root->OpenMask->ActiveSelf());

    a->CloseUIBase();
    EXPECT_TRUE(a->isClosing);
    a->CloseUIBase();
    EXPECT_EQ(log.Count("UIPopA正在关闭...", LogSeverity::Info), 1)
        << "a second close while closing is ignored";
    // 0.2 s into the 0.3 s close clip. The next step brings it to 0.35 s, so the handover from `a`
    // to `b` happens between the two groups of checks.
    Advance(kClose - 0.1);
    EXPECT_TRUE(Active(a));
    EXPECT_FALSE(Active(b)) << "the next pop-up waits for the close animation";
    Advance(0.15);
    EXPECT_FALSE(Active(a));
    EXPECT_EQ(a->exited, 1);
    EXPECT_TRUE(Active(b));
    EXPECT_EQ(b->refreshedWith, 2);
    EXPECT_EQ(manager().PopupQueue(), std::vector<UIBase*>{b});
    EXPECT_LT(MaskSibling(), Sibling(b));

    // With the last pop-up gone, the mask is switched off and moved back to sibling index 0, and
    // both queues end up empty together.
    manager().CloseUIForm<PopB>();
    Advance(kClose + 0.05);
    EXPECT_FALSE(Active(b));
    EXPECT_FALSE(root->popMask->ActiveSelf());
    EXPECT_EQ(MaskSibling(), 0);
    EXPECT_TRUE(manager().PopupQueue().empty());
    EXPECT_TRUE(manager().PopupDataQueue().empty());
}

// A forced pop-up enters at the front of the queue instead of the back, giving {b, a}. The mask
// moves between the two, so the sibling order is a, mask, b.
TEST_F(UIManagerTest, ForcedPopUpShowsOnTopAndClosingItBringsTheEarlierOneBack) {
    PopA* a = Show<PopA>(1);
    Advance(kOpen + 0.05);
    PopB* b = Show<PopB>(2, true);
    EXPECT_TRUE(Active(b));
    EXPECT_TRUE(Active(a)) << "the earlier pop-up stays visible underneath";
    EXPECT_EQ(b->refreshedWith, 2);
    EXPECT_EQ(manager().PopupQueue(), (std::vector<UIBase*>{b, a}));
    EXPECT_LT(Sibling(a), MaskSibling());
    EXPECT_LT(MaskSibling(), Sibling(b));

    Advance(kOpen + 0.05);
    b->CloseUIBase();
    Advance(kClose + 0.05);
    EXPECT_FALSE(Active(b));
    EXPECT_TRUE(Active(a));
    // Coming back to the front runs OnShowed again, hence a count of 2, but neither Refresh nor
    // the open clip, since `a` was never hidden.
    EXPECT_EQ(a->refreshes, 1) << "no second open animation";
    EXPECT_FALSE(a->Animation->IsPlaying());
    EXPECT_EQ(a->showed, 2);
    EXPECT_EQ(a->Data(), 1);
    EXPECT_LT(MaskSibling(), Sibling(a));
}

// Screens and their data sit in two parallel queues. Removing PopB turns {a, b, c} with {1, 2, 3}
// into {a, c} with {1, 3}. If only the screen were dropped, index 1 would still hold 2 and `c`
// would open with the wrong data.
TEST_F(UIManagerTest, ClosingAWaitingPopUpDropsItAndItsDataTogether) {
    PopA* a = Show<PopA>(1);
    PopB* b = Show<PopB>(2);
    PopC* c = Show<PopC>(3);
    Advance(kOpen + 0.05);
    manager().CloseUIForm("PopB");
    EXPECT_EQ(manager().PopupQueue(), (std::vector<UIBase*>{a, c}));
    ASSERT_EQ(manager().PopupDataQueue().size(), 2u);
    EXPECT_EQ(std::any_cast<int>(manager().PopupDataQueue()[1]), 3);
    Advance(kClose + 0.05);
    EXPECT_FALSE(Active(b));
    // `b` never reached the front, so it was closed without ever being refreshed.
    EXPECT_EQ(b->refreshes, 0);
    EXPECT_EQ(a->Data(), 1) << "the front pop-up keeps its data";
    EXPECT_EQ(a->showed, 2) << "the hidden pop-up's exit re-evaluates the queue";

    manager().CloseUIForm("PopA");
    Advance(kClose + 0.05);
    EXPECT_TRUE(Active(c));
    EXPECT_EQ(c->refreshedWith, 3);
    // PopA has already left the queue, so this call must not raise its exit count again.
    manager().CloseUIForm("PopA");
    EXPECT_EQ(a->exited, 1) << "closing a pop-up that is not queued does nothing";
}

// A normal screen lives under its own parent and is not part of the pop-up queue, yet its exit
// makes the manager look at the queue again. That gives the front pop-up a second OnShowed without
// a second Refresh.
TEST_F(UIManagerTest, ClosingANormalScreenReShowsTheFrontPopUp) {
    HomeView* home = Show<HomeView>(7);
    PopA* a = Show<PopA>(1);
    Advance(kOpen + 0.05);
    EXPECT_EQ(home->GetTransform()->GetParent(), root->Normal);
    EXPECT_TRUE(manager().IsShown("HomeView"));
    EXPECT_EQ(a->showed, 1);

    manager().CloseUIForm<HomeView>();
    EXPECT_FALSE(manager().IsShown("HomeView"));
    Advance(kClose + 0.05);
    EXPECT_FALSE(Active(home));
    EXPECT_EQ(a->showed, 2);
    EXPECT_EQ(a->refreshes, 1);
    manager().CloseUIForm<HomeView>();
    EXPECT_EQ(home->exited, 1) << "closing a screen that is not shown does nothing";

    // Showing a shown screen again only hands it the data and runs OnShowed.
    Show<HomeView>(8);
    Advance(kOpen + 0.05);
    Show<HomeView>(9);
    // Refresh ran for 7 and 8 only, because 9 arrived while the screen was already shown. OnShowed
    // ran all three times.
    EXPECT_EQ(home->refreshes, 2);
    EXPECT_EQ(home->Data(), 9);
    EXPECT_EQ(home->showed, 3);
    EXPECT_EQ(home->GetTransform()->GetSiblingIndex(), root->Normal->GetChildCount() - 1);
}

// Without clips there is no animation to wait for, but opening and closing still finish on the
// next frame and not inside the call. Callers can therefore attach callbacks right after asking
// for the screen, as this test does.
TEST_F(UIManagerTest, ScreenWithoutClipsOpensAndClosesOnALaterFrame) {
    BareView* bare = Show<BareView>(1);
    int entered = 0, closed = 0;
    bare->OnEnteredCallBack = [&] { ++entered; };
    EXPECT_TRUE(bare->isOpening);
    EXPECT_EQ(bare->showed, 0) << "never inside the show request";
    Frame();
    EXPECT_EQ(bare->showed, 1);
    EXPECT_FALSE(bare->isOpening);
    EXPECT_EQ(entered, 1);

    bare->OnClosedCallBack = [&] { ++closed; };
    manager().CloseUIForm<BareView>();
    EXPECT_TRUE(Active(bare));
    Frame();
    EXPECT_FALSE(Active(bare));
    EXPECT_EQ(closed, 1);
    // A second full round with no callbacks attached: both counters staying at 1 shows the earlier
    // ones were dropped after use.
    Show<BareView>(2);
    Frame();
    manager().CloseUIForm<BareView>();
    Frame();
    EXPECT_EQ(entered, 1) << "the hooks run once and are cleared";
    EXPECT_EQ(closed, 1);
}

TEST_F(UIManagerTest, ShowingAScreenAgainWhileItClosesReopensIt) {
    HomeView* home = Show<HomeView>(1);
    Advance(kOpen + 0.05);
    manager().CloseUIForm<HomeView>();
    // Stops at 0.15 s, halfway through the close clip, so the close is still pending when the
    // screen is asked for again.
    Advance(kClose / 2);
    Show<HomeView>(2);
    EXPECT_FALSE(home->isClosing);
    // 0.8 s is well past the 0.15 s the old close had left. Had it not been cancelled, it would
    // have hidden the screen and raised `exited` by now.
    Advance(kOpen + kClose);
    EXPECT_TRUE(Active(home));
    EXPECT_TRUE(manager().IsShown("HomeView"));
    EXPECT_EQ(home->refreshedWith, 2);
    EXPECT_EQ(home->exited, 0);
}

// Covers three ways to fail, each with its own message: no path for the name, a path with no
// prefab, and a prefab with no screen component.
TEST_F(UIManagerTest, FailedLoadsAreLoggedAndRetriedOnTheNextRequest) {
    EXPECT_EQ(manager().ShowUIForm("Later"), nullptr);
    EXPECT_EQ(log.Count("加载的UI路径为空  UIName:Later", LogSeverity::Error), 1);
    EXPECT_EQ(log.CountRed("加载的UI不存在 请检查:Later"), 1);

    EXPECT_EQ(manager().ShowUIForm("Broken"), nullptr);
    EXPECT_EQ(
        log.Count("UIPrefab is null PrefabName:Test/Missing.prefab  UIBaseName:Broken", LogSeverity::Error),
        1);
    EXPECT_EQ(manager().ShowUIForm("NoScreen"), nullptr);
    EXPECT_EQ(log.CountRed("资源中未配置UI 请检查:NoScreen"), 1);

    EXPECT_EQ(manager().GetUIForm<PopA>(), nullptr) << "GetUIForm never loads";
    EXPECT_EQ(log.CountRed("UI查找失败 请检查:PopA"), 1);

    // Once the path exists the same name loads, so the earlier failure was not remembered. The
    // screen is then found under the requested name "Later", although its own uiName is "PopA".
    manager().UIPathDic["Later"] = "Test/PopA.prefab";
    UIBase* later = manager().ShowUIForm("Later", false, std::any(5));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->uiName, "PopA");
    EXPECT_EQ(manager().GetUIBase("Later"), later);
}

TEST_F(UIManagerTest, SafeAreaFitHalvesTheBottomInset) {
    engine::Platform::SetScreenSize(1080, 2400);
    // The bottom inset of 40 is halved to 20 and the height of 2300 is kept, so the panel runs
    // from 20 to 2320 of 2400. Both values are set before the first show, since the panel is
    // already fitted when ShowUIForm returns.
    engine::Platform::SetSafeArea({0, 40, 1080, 2300});
    HomeView* home = manager().ShowUIForm<HomeView>();
    ASSERT_NE(home->AdaptationPanel, nullptr);
    EXPECT_FLOAT_EQ(home->AdaptationPanel->anchorMin.x, 0);
    EXPECT_FLOAT_EQ(home->AdaptationPanel->anchorMin.y, 20.0f / 2400);
    EXPECT_FLOAT_EQ(home->AdaptationPanel->anchorMax.x, 1);
    EXPECT_FLOAT_EQ(home->AdaptationPanel->anchorMax.y, 2320.0f / 2400);
    EXPECT_EQ(home->AdaptationPanel->sizeDelta, (engine::Vector2{0, 0}));

    auto* panel =
        GameObject::Create<engine::ui::RectTransform>("Panel")->GetTransformAs<engine::ui::RectTransform>();
    panel->anchoredPosition = {5, 5};
    // An empty safe area falls back to the whole parent: anchors from 0 to 1, with the earlier
    // offset of (5, 5) cleared.
    engine::Platform::SetSafeArea({0, 0, 0, 0});
    Framework::UIUtils::FitToSafeArea(panel);
    EXPECT_EQ(panel->anchorMin, (engine::Vector2{0, 0}));
    EXPECT_EQ(panel->anchorMax, (engine::Vector2{1, 1}));
    EXPECT_EQ(panel->anchoredPosition, (engine::Vector2{0, 0}));
}

TEST_F(UIManagerTest, ClickSoundPlaysOnEveryClickEvenWhenTheButtonIsNotInteractable) {
    Framework::AudioManager::Instance()->Init({{"bgm", "Assets/AssetBundle/Audio/bgm.ogg"},
                                               {"btn_click", "Assets/AssetBundle/Audio/btn_click.wav"}});
    HomeView* home = Show<HomeView>(1);
    Advance(kOpen + 0.05);
    ASSERT_NE(home->CloseBtn, nullptr);
    engine::ui::EventSystem events;
    const engine::Vector2 centre{540, 960};
    auto clicks = [&] {
        int n = 0;
        for (const auto& r : audio->Played()) n += r.clip == "btn_click" ? 1 : 0;
        return n;
    };

    home->CloseBtn->interactable = false;
    events.PointerDown(centre);
    events.PointerUp(centre);
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(home->isClosing);

    home->CloseBtn->interactable = true;
    events.PointerDown(centre);
    events.PointerUp(centre);
    EXPECT_EQ(clicks(), 2);
    EXPECT_TRUE(home->isClosing) << "the close button closes its screen";
}

// Binding keeps one action per button: the second call replaces the first, whether or not the
// callback takes the button as an argument.
TEST_F(UIManagerTest, BindingAButtonAgainReplacesItsAction) {
    HomeView* home = Show<HomeView>(1);
    Framework::MyButton* btn = home->CloseBtn;
    int first = 0, second = 0;
    Framework::MyButton* seen = nullptr;
    Framework::UIUtils::ButtonAddListener(btn, [&] { ++first; });
    Framework::UIUtils::ButtonAddListener(btn, [&](Framework::MyButton* b) {
        ++second;
        seen = b;
    });
    btn->Press();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(seen, btn);
    // The stored action can also be called directly, without Press(), and reaches the same
    // callback.
    ASSERT_TRUE(btn->clickAction);
    btn->clickAction();
    EXPECT_EQ(second, 2);
    // Two bindings of one button must leave a single cache entry.
    EXPECT_EQ(std::count(Framework::UIUtils::buttonsCache.begin(), Framework::UIUtils::buttonsCache.end(),
                         engine::Ref<Framework::MyButton>(btn)),
              1);

    // An empty function and a null button are both refused with the same message, hence the count
    // of 2.
    Framework::UIUtils::ButtonAddListener(btn, std::function<void()>{});
    Framework::UIUtils::ButtonAddListener(nullptr, [] {});
    EXPECT_EQ(log.Count("btn or func is null!!", LogSeverity::Error), 2);
    btn->Press();
    EXPECT_EQ(second, 3) << "a refused binding keeps the earlier action";
    // After removal Press() no longer reaches the callback, so `second` stays at 3. The null call
    // only logs an error.
    Framework::UIUtils::ButtonRemoveListener(btn);
    Framework::UIUtils::ButtonRemoveListener(nullptr);
    EXPECT_EQ(log.Count("btn is null!!", LogSeverity::Error), 1);
    btn->Press();
    EXPECT_EQ(second, 3);
}

TEST_F(UIManagerTest, InitReportsAMissingOrEmptyConfiguration) {
    engine::AssetSystem::Get().SetRoot(dataDir);
    // Dropping the instance makes manager() return a new one, whose Init runs from the start. The
    // log is cleared so that lines from SetUp's own Init do not count towards the expected totals.
    UIManager::ResetInstance();
    log.Clear();
    manager().Init();
    EXPECT_EQ(log.Count("初始化UIManager", LogSeverity::Info), 1);
    EXPECT_EQ(
        log.Count("json串为空 请检查 jsonPath:Assets/AssetBundle/UIConfig/UIConfig.json", LogSeverity::Error),
        1);
    EXPECT_EQ(log.Count("UIConfig.json加载有误 请检查!!", LogSeverity::Error), 1);
    EXPECT_TRUE(manager().UIPathDic.empty());
    EXPECT_EQ(UIRoot::Current(), root) << "the canvas is made once";
}

}  // namespace
