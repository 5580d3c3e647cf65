#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}

/// The board screen, where a match is played. For now it shows its title.
class UIGameView : public engine::Cloneable<UIGameView, Framework::UIBase> {
  public:
    static constexpr const char* kTitle = "Match";

    engine::ui::Text* Title = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
