#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}

/// The season ranking. For now it shows its title.
class UISeaSonView : public engine::Cloneable<UISeaSonView, Framework::UIBase> {
  public:
    static constexpr const char* kTitle = "Season Ranking";

    engine::ui::Text* Title = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
