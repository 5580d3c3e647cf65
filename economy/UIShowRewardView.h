#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}

/// The reward pop-up. For now it shows its title.
class UIShowRewardView : public engine::Cloneable<UIShowRewardView, Framework::UIBase> {
  public:
    static constexpr const char* kTitle = "Reward";

    engine::ui::Text* Title = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
