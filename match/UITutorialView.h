#pragma once

#include "shell/UIBase.h"

namespace engine {
class GameObject;
}

/// The rules screen, opened with a bool: true shows the classic rules page, false the quick one.
class UITutorialView : public engine::Cloneable<UITutorialView, Framework::UIBase> {
public:
    engine::GameObject* View_Classic = nullptr;
    engine::GameObject* View_Quick = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
