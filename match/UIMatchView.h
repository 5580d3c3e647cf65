#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}

/// The matchmaking screen of the online modes. For now it shows its title.
class UIMatchView : public engine::Cloneable<UIMatchView, Framework::UIBase> {
  public:
    static constexpr const char* kTitle = "Finding Players";

    engine::ui::Text* Title = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
