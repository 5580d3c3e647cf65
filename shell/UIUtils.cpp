/*
 * Binds click actions to buttons and fits screen panels to the usable part of the display. Both
 * binding overloads end in the one without arguments, which also records the button in a shared
 * cache.
 */
#include "shell/UIUtils.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Platform.h"
#include "engine/ui/RectTransform.h"
#include "shell/MyButton.h"
#include "shell/UIBase.h"

namespace Framework {

std::vector<engine::Ref<MyButton>> UIUtils::buttonsCache;

void UIUtils::ButtonAddListener(MyButton* btn, std::function<void()> func) {
    if (!btn || !func) {
        engine::Debug::LogError("btn or func is null!!");
        return;
    }
    // Copied here because the listener below takes the original by move; the other order would
    // store an empty action.
    btn->clickAction = func;
    btn->onClick.RemoveAllListeners();
    btn->onClick.AddListener(std::move(func));
    // Dead references are dropped on each binding, which keeps the cache from growing as screens
    // come and go.
    std::erase_if(buttonsCache, [](const engine::Ref<MyButton>& b) { return !b.IsAlive(); });
    const engine::Ref<MyButton> ref(btn);
    if (std::find(buttonsCache.begin(), buttonsCache.end(), ref) == buttonsCache.end())
        buttonsCache.push_back(ref);
}

void UIUtils::ButtonAddListener(MyButton* btn, std::function<void(MyButton*)> func) {
    if (!btn || !func) {
        engine::Debug::LogError("btn or func is null!!");
        return;
    }
    // The action is stored in the button itself, so it holds a Ref instead of a raw pointer and
    // does nothing once the button is gone.
    ButtonAddListener(btn, std::function<void()>([ref = engine::Ref<MyButton>(btn), func = std::move(func)] {
                          if (MyButton* b = ref.Get()) func(b);
                      }));
}

void UIUtils::ButtonRemoveListener(MyButton* btn) {
    if (!btn) {
        engine::Debug::LogError("btn is null!!");
        return;
    }
    // clickAction and the cache entry are left in place.
    btn->onClick.RemoveAllListeners();
}

void UIUtils::ScreenAdaptation(UIBase* uiBase) {
    if (uiBase && uiBase->AdaptationPanel) FitToSafeArea(uiBase->AdaptationPanel);
}

void UIUtils::FitToSafeArea(engine::ui::RectTransform* panel) {
    if (!panel) return;
    // Full stretch is the fallback when the sizes below are unusable.
    panel->anchorMin = {0, 0};
    panel->anchorMax = {1, 1};
    engine::Rect safe = engine::Platform::SafeArea();
    const float screenW = static_cast<float>(engine::Platform::ScreenWidth());
    const float screenH = static_cast<float>(engine::Platform::ScreenHeight());
    if (safe.width > 0 && safe.height > 0 && screenW > 0 && screenH > 0) {
        // Only half the bottom inset is kept clear: the content may reach into the lower system bar.
        if (safe.y > 0) safe.y /= 2;
        // Anchors are fractions of the screen: a safe height of 2280 from y = 0 on a 2400 pixel
        // screen gives 0 to 0.95.
        panel->anchorMin = {safe.x / screenW, safe.y / screenH};
        panel->anchorMax = {(safe.x + safe.width) / screenW, (safe.y + safe.height) / screenH};
    }
    panel->anchoredPosition = {0, 0};
    panel->sizeDelta = {0, 0};
}

}  // namespace Framework
