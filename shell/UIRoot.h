#pragma once

#include "shell/MonoSingleton.h"
#include "shell/UIBaseType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class CanvasScaler;
}

namespace Framework {

/// The one canvas of the screens: a layer per screen kind, drawn in the canvas asset's order, an
/// input blocker shown while a screen opens and a backdrop behind the front pop-up. It survives
/// scene loads.
class UIRoot : public MonoSingleton<UIRoot> {
public:
    engine::ui::CanvasScaler* MainCanvasScaler = nullptr;
    engine::Transform* Normal = nullptr;
    engine::Transform* Game = nullptr;
    engine::Transform* Menu = nullptr;
    engine::Transform* PopUp = nullptr;
    engine::Transform* Effect = nullptr;
    engine::GameObject* OpenMask = nullptr;
    engine::GameObject* popMask = nullptr;

    /// The canvas when one exists; never creates one.
    static UIRoot* Current() { return TryGetInstance(); }

    /// The layer container of a screen kind; null for a value outside the enumeration.
    engine::Transform* GetLayer(UIBaseType type) const;
    /// The canvas reference width that screen-to-canvas conversions use (1080 without a scaler).
    float ReferenceWidth() const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    /// Becomes the instance, survives scene loads and hides both masks; the scaler defaults to the
    /// one on the canvas object.
    void Awake() override;
};

}  // namespace Framework
