#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}

/// The single scratch-card screen. For now it shows its title.
class SarnScratchCardView : public engine::Cloneable<SarnScratchCardView, Framework::UIBase> {
public:
    static constexpr const char* kTitle = "Scratch Card";

    engine::ui::Text* Title = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
