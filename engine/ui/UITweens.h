#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Text;

// Tweens of UI components, bound to the component's game object: destroying the object kills them
// without completing. A null component gives an empty tween (every operation on it does nothing).

/// Tweens the colour (alpha included) of an image, a text or any graphic.
Tween DOColor(Graphic* graphic, Color endValue, float duration);
/// Tweens only the alpha of a graphic's colour.
Tween DOFade(Graphic* graphic, float endAlpha, float duration);
Tween DOFade(CanvasGroup* group, float endAlpha, float duration);
Tween DOFillAmount(Image* image, float endValue, float duration);
Tween DOSizeDelta(RectTransform* rect, Vector2 endValue, float duration);
Tween DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration);
/// Types `text` in from empty (rich-text tags appear whole).
Tween DOText(Text* label, std::string text, float duration, bool richText = true);
/// Counts the label up (or down) from `from` to `to` in whole numbers, written in the culture's
/// "N0" format (with group separators) or as plain digits.
Tween DOCounter(Text* label, int from, int to, float duration, bool groupSeparators = true);

}  // namespace engine::ui
