#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}

/// The cash-out help page. For now it shows its title.
class UICashOutHelpView : public engine::Cloneable<UICashOutHelpView, Framework::UIBase> {
  public:
    static constexpr const char* kTitle = "Cash-Out Help";

    engine::ui::Text* Title = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
