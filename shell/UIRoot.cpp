/*
 * Holds the canvas that screens are parented to and hands out the layer for each screen kind.
 * Awake settles which instance counts before the masks and scaler are touched.
 */
#include "shell/UIRoot.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace Framework {

engine::Transform* UIRoot::GetLayer(UIBaseType type) const {
    switch (type) {
        case UIBaseType::Normal:
            return Normal;
        case UIBaseType::Game:
            return Game;
        case UIBaseType::Menu:
            return Menu;
        case UIBaseType::PopUp:
            return PopUp;
        case UIBaseType::Effect:
            return Effect;
    }
    // Reached only by a number cast to the enumeration; with no default case, compilers can warn
    // about a kind left out.
    return nullptr;
}

float UIRoot::ReferenceWidth() const {
    return MainCanvasScaler ? MainCanvasScaler->referenceResolution.x : 1080.0f;
}

// A pointer member missing here would still refer to the source object's parts after cloning.
void UIRoot::RemapReferences(const engine::CloneMap& map) {
    MainCanvasScaler = map.Remap(MainCanvasScaler);
    Normal = map.Remap(Normal);
    Game = map.Remap(Game);
    Menu = map.Remap(Menu);
    PopUp = map.Remap(PopUp);
    Effect = map.Remap(Effect);
    OpenMask = map.Remap(OpenMask);
    popMask = map.Remap(popMask);
}

void UIRoot::Awake() {
    MonoSingleton<UIRoot>::Awake();
    // A duplicate canvas stops here, before it is made persistent.
    if (TryGetInstance() != this) return;
    engine::Object::DontDestroyOnLoad(GetGameObject());
    if (!MainCanvasScaler) MainCanvasScaler = GetComponent<engine::ui::CanvasScaler>();
    if (OpenMask) OpenMask->SetActive(false);
    if (popMask) popMask->SetActive(false);
}

}  // namespace Framework
