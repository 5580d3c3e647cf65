#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}

/// The avatar choice screen. For now it shows its title.
class UISelectAvatarView : public engine::Cloneable<UISelectAvatarView, Framework::UIBase> {
  public:
    static constexpr const char* kTitle = "Choose Avatar";

    engine::ui::Text* Title = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
