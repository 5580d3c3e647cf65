#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}

/// The leave-match confirmation. For now it shows its title.
class UICloseGameView : public engine::Cloneable<UICloseGameView, Framework::UIBase> {
  public:
    static constexpr const char* kTitle = "Leave Match?";

    engine::ui::Text* Title = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
