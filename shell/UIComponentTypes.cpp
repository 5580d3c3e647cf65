/*
 * Ties the component and field names found in prefab data to the shell's C++ classes, so that a
 * prefab build can create a component by name and fill in its members. Registration is one pass
 * over the shared registry, reached either from the static initialiser below or from an explicit
 * call, and it must come before a prefab naming these types is built. Each entry pairs a name in
 * the data with a member, so renaming a string here breaks existing prefabs while renaming the
 * member does not.
 */
#include "shell/UIComponentTypes.h"

#include <vector>

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/AvatarManager.h"
#include "shell/MyButton.h"
#include "shell/MyScrollView.h"
#include "shell/OnPointClickEvent.h"
#include "shell/PoolManager.h"
#include "shell/TipsManager.h"
#include "shell/UIBase.h"
#include "shell/UIRoot.h"

namespace Framework {

using engine::prefab::ComponentRegistry;
using engine::prefab::FieldRead;
using engine::prefab::Json;
using engine::prefab::PrefabContext;

namespace {

// Programs that link the shell library whole (the prefab preview, the prefab checks) get the types
// without calling Register themselves.
const bool kRegisteredAtStart = (UIComponentTypes::Register(), true);

}  // namespace

// The local flag makes a second call return at once, so the static initialiser and UIManager::Init
// can both call this without registering a type twice.
void UIComponentTypes::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry& registry = ComponentRegistry::Instance();

    registry.Register<engine::ui::ScrollRect>("ScrollRect")
        .Field("content", &engine::ui::ScrollRect::content)
        .Field("viewport", &engine::ui::ScrollRect::viewport)
        .Field("horizontal", &engine::ui::ScrollRect::horizontal)
        .Field("vertical", &engine::ui::ScrollRect::vertical)
        .Field("inertia", &engine::ui::ScrollRect::inertia)
        .Field("decelerationRate", &engine::ui::ScrollRect::decelerationRate);

    // Screen kinds are matched by name, not by number, so a new UIBaseType value needs an entry
    // here before a prefab can use it. Both bindings are optional because a screen may lack them;
    // ScreenAdaptation, for one, does nothing without an AdaptationPanel.
    registry.RegisterAbstract<UIBase>("UIBase")
        .Enum("uiBaseType", &UIBase::uiBaseType,
              {{"Normal", UIBaseType::Normal},
               {"Game", UIBaseType::Game},
               {"Menu", UIBaseType::Menu},
               {"PopUp", UIBaseType::PopUp},
               {"Effect", UIBaseType::Effect}})
        .BindOptional("AdaptationPanel", &UIBase::AdaptationPanel)
        .BindOptional("CloseBtn", &UIBase::CloseBtn);

    registry.Register<MyButton>("MyButton").Inherit<engine::ui::Button>();
    registry.Register<OnPointClickEvent>("OnPointClickEvent");

    // Only the scaler is optional: UIRoot::Awake looks for one on its own object, and
    // ReferenceWidth falls back to 1080 without it.
    registry.Register<UIRoot>("UIRoot")
        .BindOptional("MainCanvasScaler", &UIRoot::MainCanvasScaler)
        .Bind("Normal", &UIRoot::Normal)
        .Bind("Game", &UIRoot::Game)
        .Bind("Menu", &UIRoot::Menu)
        .Bind("PopUp", &UIRoot::PopUp)
        .Bind("Effect", &UIRoot::Effect)
        .Bind("OpenMask", &UIRoot::OpenMask)
        .Bind("popMask", &UIRoot::popMask);

    registry.Register<PoolManager>("PoolManager")
        .Custom(
            "pool",
            [](PoolManager& pool, const Json& j, PrefabContext& ctx) {
                const FieldRead read{ctx, pool.GetGameObject(), "pool"};
                // Checked before the clear, so a value of the wrong shape is reported and leaves
                // the pool as it was.
                if (!j.is_array()) {
                    read.Fail("expected an array of object paths");
                    return;
                }
                // Cleared first so that the prefab's list replaces the pool instead of adding to
                // it.
                pool.pool.clear();
                for (const Json& item : j) {
                    // A path that gives no object is left out, so later entries move up: if the
                    // second of three fails, the third lands at index 1.
                    if (engine::GameObject* obj = engine::prefab::ReadObjectPath(item, read)) {
                        pool.pool.emplace_back(obj);
                    }
                }
            },
            true);

    registry.Register<TipsManager>("TipsManager")
        .Bind("MessageGroup", &TipsManager::MessageGroup)
        .Bind("MessageText", &TipsManager::MessageText);

    registry.Register<AvatarManager>("AvatarManager").Field("AvatarList", &AvatarManager::AvatarList);

    // Registered as MyScrollViewBase, which differs from the class name; prefab data has to use
    // the registered name.
    registry.RegisterAbstract<MyScrollView>("MyScrollViewBase")
        .Enum("MyScrollType", &MyScrollView::MyScrollType,
              {{"Horizontal", MyScrollType::Horizontal}, {"Vertical", MyScrollType::Vertical}})
        .Enum("MyAlignment", &MyScrollView::MyAlignment,
              {{"Left", MyAlignment::Left}, {"Middle", MyAlignment::Middle}, {"Right", MyAlignment::Right}})
        .Enum("MyViewType", &MyScrollView::MyViewType,
              {{"Normal", MyViewType::Normal}, {"Page", MyViewType::Page}})
        .BindOptional("PageCell", &MyScrollView::PageCell)
        .BindOptional("ItemCell", &MyScrollView::ItemCell)
        .BindOptional("TitleCell", &MyScrollView::TitleCell)
        .Field("isUsingTitle", &MyScrollView::isUsingTitle)
        .Field("DelayLoadTime", &MyScrollView::DelayLoadTime)
        .Field("EachColCount", &MyScrollView::EachColCount)
        .Field("Spacing", &MyScrollView::Spacing);
}

}  // namespace Framework
