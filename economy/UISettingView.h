#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}

/// The settings screen: music and sound switches, privacy and terms. For now it shows its title.
class UISettingView : public engine::Cloneable<UISettingView, Framework::UIBase> {
  public:
    static constexpr const char* kTitle = "Settings";

    engine::ui::Text* Title = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
