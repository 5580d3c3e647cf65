/*
 * Builds tweens for UI components from a getter, a setter, an end value and a duration, then ties
 * each one to the component's game object with SetOwner. Every function checks its target first
 * and returns an empty tween with a logged warning when there is nothing to animate. Graphics,
 * canvas groups, images and labels are held in the callbacks by weak reference, while rect
 * transforms are looked up again through their game object on each call. A getter whose component
 * has gone returns a zero or default value, and its setter does nothing.
 */
#include "engine/ui/UITweens.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// The tweens reach the component through a weak reference, so one destroyed on its own (not with
// its object) is left alone.
template <typename T>
bool Usable(T* target, const char* what) {
    // The null test must come first, since the second test calls through the pointer. A component
    // without a game object is refused too, because the tween would have no owner to end it.
    if (target && target->GetGameObject()) return true;
    Debug::LogWarning(std::string(what) + ": no target; tween not created");
    return false;
}

// A RectTransform is reached through its game object, since a transform has no liveness of its own.
RectTransform* RectOf(GameObject* go) {
    // Callers test the result for null before using it.
    return go->GetTransformAs<RectTransform>();
}

}  // namespace

Tween DOColor(Graphic* graphic, Color endValue, float duration) {
    if (!Usable(graphic, "DOColor")) return {};
    Ref<Graphic> ref(graphic);
    // The whole colour is written on each step, alpha included. A DOFade running on the same
    // graphic therefore competes with this tween for the alpha, and the later write in a frame
    // wins.
    return Tween::To<Color>([ref] { return ref ? ref->color : Color{}; },
                            [ref](Color c) {
                                if (ref) ref->color = c;
                            },
                            endValue, duration)
        .SetOwner(graphic->GetGameObject());
}

Tween DOFade(Graphic* graphic, float endAlpha, float duration) {
    if (!Usable(graphic, "DOFade")) return {};
    Ref<Graphic> ref(graphic);
    return Tween::To<float>([ref] { return ref ? ref->color.a : 0.0f; },
                            [ref](float a) {
                                // Touches the alpha alone, so the red, green and blue set
                                // elsewhere in the meantime are kept.
                                if (ref) ref->color.a = a;
                            },
                            endAlpha, duration)
        .SetOwner(graphic->GetGameObject());
}

Tween DOFade(CanvasGroup* group, float endAlpha, float duration) {
    if (!Usable(group, "DOFade")) return {};
    Ref<CanvasGroup> ref(group);
    return Tween::To<float>([ref] { return ref ? ref->alpha : 0.0f; },
                            [ref](float a) {
                                // Reads the field but writes through SetAlpha, so whatever the
                                // group does on a change still happens at each step.
                                if (ref) ref->SetAlpha(a);
                            },
                            endAlpha, duration)
        .SetOwner(group->GetGameObject());
}

Tween DOFillAmount(Image* image, float endValue, float duration) {
    if (!Usable(image, "DOFillAmount")) return {};
    Ref<Image> ref(image);
    return Tween::To<float>([ref] { return ref ? ref->fillAmount : 0.0f; },
                            [ref](float v) {
                                if (ref) ref->SetFillAmount(v);
                            },
                            endValue, duration)
        .SetOwner(image->GetGameObject());
}

Tween DOSizeDelta(RectTransform* rect, Vector2 endValue, float duration) {
    GameObject* go = rect ? rect->GetGameObject() : nullptr;
    if (!go) {
        Debug::LogWarning("DOSizeDelta: no target; tween not created");
        return {};
    }
    // The callbacks hold the game object as a plain pointer, which is valid only as long as the
    // object lives. SetOwner below is what keeps this sound: the tween is killed with its object,
    // so the callbacks must not be used without it.
    return Tween::To<Vector2>([go] { return RectOf(go) ? RectOf(go)->sizeDelta : Vector2{}; },
                              [go](Vector2 v) {
                                  if (RectTransform* r = RectOf(go)) r->sizeDelta = v;
                              },
                              endValue, duration)
        .SetOwner(go);
}

Tween DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration) {
    GameObject* go = rect ? rect->GetGameObject() : nullptr;
    if (!go) {
        Debug::LogWarning("DOAnchorPos: no target; tween not created");
        return {};
    }
    // Same scheme as DOSizeDelta: the plain object pointer relies on the owner set below, and the
    // rect is looked up on every read and write.
    return Tween::To<Vector2>([go] { return RectOf(go) ? RectOf(go)->anchoredPosition : Vector2{}; },
                              [go](Vector2 v) {
                                  if (RectTransform* r = RectOf(go)) r->anchoredPosition = v;
                              },
                              endValue, duration)
        .SetOwner(go);
}

Tween DOText(Text* label, std::string text, float duration, bool richText) {
    if (!Usable(label, "DOText")) return {};
    Ref<Text> ref(label);
    // Takes no getter, because the text always builds up from empty and whatever the label showed
    // before is overwritten.
    return Tween::Text(
               [ref](const std::string& s) {
                   if (ref) ref->text = s;
               },
               std::move(text), duration, richText)
        .SetOwner(label->GetGameObject());
}

Tween DOCounter(Text* label, int from, int to, float duration, bool groupSeparators) {
    if (!Usable(label, "DOCounter")) return {};
    Ref<Text> ref(label);
    // The getter returns the fixed start value instead of parsing the label, so the count ignores
    // what the label shows when the tween begins. From 0 to 1500 it ends on "1,500" with
    // separators in a culture that groups by commas, or on "1500" without.
    return Tween::To<int>([from] { return from; },
                          [ref, groupSeparators](int v) {
                              if (!ref) return;
                              ref->text =
                                  groupSeparators ? Platform::FormatNumber(v, "N0") : std::to_string(v);
                          },
                          to, duration)
        .SetOwner(label->GetGameObject());
}

}  // namespace engine::ui
