#pragma once

#include "shell/UIBase.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine
namespace Framework {
class MyButton;
}

/// The rules screen, opened with a bool: true shows the classic rules page, false the quick one.
/// A second page explains what the board shows (reward tokens and the collection, the box ring,
/// the wheel, cups, the reward pool, the turn timer and time-out points); the page button turns
/// between the two, and every opening starts on the rules.
class UITutorialView : public engine::Cloneable<UITutorialView, Framework::UIBase> {
public:
    static constexpr const char* kMoreLabel = "MORE ▶";
    static constexpr const char* kBackLabel = "◀ BACK";

    engine::GameObject* View_Classic = nullptr;
    engine::GameObject* View_Quick = nullptr;
    /// The board page; may be absent (then the page button is hidden).
    engine::GameObject* View_Board = nullptr;
    Framework::MyButton* PageBtn = nullptr;
    engine::ui::Text* PageLabel = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    /// Turns to the other page.
    void OnPageBtnClick();
    bool IsBoardPage() const { return _boardPage; }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void ShowPage(bool boardPage);

    bool _isClassic = true;
    bool _boardPage = false;
};
