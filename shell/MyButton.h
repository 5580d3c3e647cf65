#pragma once

#include <functional>

#include "engine/ui/Button.h"

namespace Framework {

/// The game's push button: every pointer click on it plays "btn_click", also when it is not
/// interactable and its action does not run.
class MyButton : public engine::Cloneable<MyButton, engine::ui::Button> {
public:
    static constexpr const char* kClickSound = "btn_click";

    /// The action last bound through UIUtils::ButtonAddListener.
    std::function<void()> clickAction;

    MyButton() = default;
    /// A copy is a fresh button: no bound action.
    MyButton(const MyButton& other) : engine::Cloneable<MyButton, engine::ui::Button>(other) {}

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
};

}  // namespace Framework
