#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}

/// The mode screen: number of players and colour. For now it shows its title.
class UIModeSelectView : public engine::Cloneable<UIModeSelectView, Framework::UIBase> {
  public:
    static constexpr const char* kTitle = "Game Setup";

    engine::ui::Text* Title = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
