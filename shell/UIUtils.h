#pragma once

#include <functional>
#include <vector>

#include "engine/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace Framework {

class MyButton;
class UIBase;

/// Button binding and the safe-area fit of screens.
class UIUtils {
public:
    /// Makes `func` the button's only click action (binding again replaces it) and keeps the button
    /// in buttonsCache. A missing button or action is logged as an error and nothing changes.
    static void ButtonAddListener(MyButton* btn, std::function<void()> func);
    /// The same with an action that receives the button.
    static void ButtonAddListener(MyButton* btn, std::function<void(MyButton*)> func);
    /// Removes every click listener of the button.
    static void ButtonRemoveListener(MyButton* btn);

    /// Every button bound so far (destroyed ones drop out).
    static std::vector<engine::Ref<MyButton>> buttonsCache;

    /// Fits the screen's AdaptationPanel, when it has one, to the device's safe area.
    static void ScreenAdaptation(UIBase* uiBase);
    /// Anchors the panel to the safe area (its bottom inset halved) with no offsets; the whole
    /// parent when the platform reports no safe area.
    static void FitToSafeArea(engine::ui::RectTransform* panel);
};

}  // namespace Framework
