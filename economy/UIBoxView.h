#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}

/// The treasure box. For now it shows its title.
class UIBoxView : public engine::Cloneable<UIBoxView, Framework::UIBase> {
  public:
    static constexpr const char* kTitle = "Treasure Box";

    engine::ui::Text* Title = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
