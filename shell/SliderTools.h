#pragma once

#include <functional>

#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {
class Object;
}

namespace Framework {

/// The filled part of a progress bar as SliderTools sees it: a rectangle whose size it changes,
/// inside a parent rectangle whose width is the full bar.
struct SliderBar {
    std::function<engine::Vector2()> GetSize;
    std::function<void(engine::Vector2)> SetSize;
    std::function<float()> GetParentWidth;
    /// Destroying it kills the bar's tween without completing it.
    const engine::Object* owner = nullptr;
};

/// A radially filled bar image.
struct SliderFill {
    std::function<float()> GetFillAmount;
    std::function<void(float)> SetFillAmount;
    const engine::Object* owner = nullptr;
};

/// Progress-bar tweens.
class SliderTools {
  public:
    /// Tweens the bar's width to clamp(progress, 0, 1) of its parent's width (an empty bar
    /// becomes -0.1 wide, so that no sliver shows) over `aniTime`, keeping its height; then
    /// calls `callBack` when set. A bar without accessors is logged and gives an empty tween.
    static engine::Tween SetSliderProgress(const SliderBar& bar, float progress, float aniTime,
                                           std::function<void()> callBack = {});
    /// Tweens the fill amount to `progress` (not clamped) over `aniTime`; then calls `callBack` when set.
    static engine::Tween SetSliderProgress360Fill(const SliderFill& bar, float progress, float aniTime,
                                                  std::function<void()> callBack = {});
};

}  // namespace Framework
