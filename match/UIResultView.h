#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}

/// The result screen at the end of a match. For now it shows its title.
class UIResultView : public engine::Cloneable<UIResultView, Framework::UIBase> {
  public:
    static constexpr const char* kTitle = "Results";

    engine::ui::Text* Title = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
