#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}

/// The scratch-card screen. For now it shows its title.
class UIScratchCardView : public engine::Cloneable<UIScratchCardView, Framework::UIBase> {
public:
    static constexpr const char* kTitle = "Scratch Cards";

    engine::ui::Text* Title = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
