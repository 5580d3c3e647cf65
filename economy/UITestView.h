#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}

/// A screen for trying the screen manager by hand. For now it shows its title.
class UITestView : public engine::Cloneable<UITestView, Framework::UIBase> {
  public:
    static constexpr const char* kTitle = "Test Screen";

    engine::ui::Text* Title = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
