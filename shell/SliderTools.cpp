/*
 * Animates progress bars by building engine tweens over the accessor functions a bar supplies, so
 * it never touches a concrete widget. Both entry points check the accessors, compute a target,
 * bind the tween to the bar's owner and hand back the running tween.
 */
#include "shell/SliderTools.h"

#include <algorithm>
#include <utility>

#include "shell/MyLog.h"

namespace Framework {
namespace {

// Wraps a possibly empty function, since calling an empty std::function throws
// std::bad_function_call. The completion hook can then be installed unconditionally.
std::function<void()> CallIfSet(std::function<void()> callBack) {
    return [callBack = std::move(callBack)] {
        if (callBack) callBack();
    };
}

}  // namespace

engine::Tween SliderTools::SetSliderProgress(const SliderBar& bar, float progress, float aniTime,
                                             std::function<void()> callBack) {
    if (!bar.GetSize || !bar.SetSize || !bar.GetParentWidth) {
        MyLog::LogError("SetSliderProgress: bar is null");
        return {};
    }
    float width = std::clamp(progress, 0.0f, 1.0f) * bar.GetParentWidth();
    // A parent of zero width ends up here too, not just zero progress. Otherwise 0.25 of a 400
    // wide parent gives 100.
    if (width <= 0) width = -0.1f;
    const engine::Vector2 target(width, bar.GetSize().y);
    return engine::Tween::To<engine::Vector2>(bar.GetSize, bar.SetSize, target, aniTime)
        .SetOwner(bar.owner)
        .OnComplete(CallIfSet(std::move(callBack)));
}

engine::Tween SliderTools::SetSliderProgress360Fill(const SliderFill& bar, float progress, float aniTime,
                                                    std::function<void()> callBack) {
    if (!bar.GetFillAmount || !bar.SetFillAmount) {
        MyLog::LogError("SetSliderProgress360Fill: bar is null");
        return {};
    }
    return engine::Tween::To<float>(bar.GetFillAmount, bar.SetFillAmount, progress, aniTime)
        .SetOwner(bar.owner)
        .OnComplete(CallIfSet(std::move(callBack)));
}

}  // namespace Framework
