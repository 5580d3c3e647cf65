#pragma once

#include <vector>

#include "shell/UIBase.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine
namespace Framework {
class MyButton;
}

/// The avatar choice: button i stands for avatar index i + 1; the marker sits on the player's.
class UISelectAvatarView : public engine::Cloneable<UISelectAvatarView, Framework::UIBase> {
public:
    static constexpr const char* kTitle = "Choose Avatar";

    engine::ui::Text* Title = nullptr;
    std::vector<Framework::MyButton*> AllAvatarList;
    engine::Transform* SelectImg = nullptr;

    static void RegisterType();

    void Refresh() override;
    /// Moves the marker onto the player's avatar.
    void UpdateAvatar();
    /// Stores avatar index `index` + 1 and tells the game the avatar changed.
    void OnAvatarBtnClick(int index);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
};
