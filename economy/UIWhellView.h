#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}

/// The lucky wheel. For now it shows its title.
class UIWhellView : public engine::Cloneable<UIWhellView, Framework::UIBase> {
  public:
    static constexpr const char* kTitle = "Lucky Wheel";

    engine::ui::Text* Title = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
