#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}

/// The rules screen of the classic and quick modes. For now it shows its title.
class UITutorialView : public engine::Cloneable<UITutorialView, Framework::UIBase> {
  public:
    static constexpr const char* kTitle = "How to Play";

    engine::ui::Text* Title = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
