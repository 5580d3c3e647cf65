/*
 * Evaluates keyframed curves and writes the results into the objects of a tree. Normalize has to
 * run before sampling if keys may be out of order, because Evaluate uses a binary search and takes
 * the first and last keys as the ends. SampleAt handles the curves in list order, so where two
 * drive the same property of one object, the later one wins.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float AnimationClip::Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than `time`. The two tests above ensure that it exists and has a
    // key before it, so both dereferences below are in range.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    // Active is a switch: it holds the earlier key's value until the next key is reached, with no
    // blending.
    if (property == Property::Active) return a.value;
    const float span = b.time - a.time;
    // With keys at 1 s and 3 s, a time of 1.5 s gives t = 0.25; values 10 and 20 then yield 12.5
    // if the easing leaves t as it is.
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    return Lerp(a.value, b.value, ease::Evaluate(ease, t));
}

void AnimationClip::Normalize() {
    for (Curve& c : curves) {
        // Stable, so keys with equal times keep their given order. Between other keys, two keys at
        // 1 s with values 0 and 5 make a jump, and sampling at exactly 1 s gives 5.
        std::stable_sort(c.keys.begin(), c.keys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
        // Length only grows: a clip of length 2 whose last key is at 1.5 s stays 2 long and holds
        // its last pose for the rest.
        if (!c.keys.empty()) length = std::max(length, c.keys.back().time);
    }
}

void AnimationClip::SampleAt(GameObject* root, float time) const {
    if (!root) return;
    for (const Curve& c : curves) {
        GameObject* target = root;
        if (!c.path.empty()) {
            Transform* t = root->GetTransform()->Find(c.path);
            if (!t) continue;
            target = t->GetGameObject();
        }
        const float v = c.Evaluate(time);
        Transform* t = target->GetTransform();
        auto* rect = dynamic_cast<RectTransform*>(t);
        switch (c.property) {
            case Property::PositionX:
            case Property::PositionY: {
                const bool x = c.property == Property::PositionX;
                if (rect) {
                    (x ? rect->anchoredPosition.x : rect->anchoredPosition.y) = v;
                } else {
                    Vector3 p = t->GetLocalPosition();
                    (x ? p.x : p.y) = v;
                    t->SetLocalPosition(p);
                }
                break;
            }
            case Property::ScaleX:
            case Property::ScaleY:
            case Property::Scale: {
                Vector3 s = t->GetLocalScale();
                // Scale passes both tests and sets x and y; ScaleX and ScaleY each fail one,
                // leaving the other axis as it was. The z scale is kept.
                if (c.property != Property::ScaleY) s.x = v;
                if (c.property != Property::ScaleX) s.y = v;
                t->SetLocalScale(s);
                break;
            }
            case Property::Rotation:
                t->SetLocalRotation(v);
                break;
            case Property::Alpha:
                if (auto* group = target->GetComponent<CanvasGroup>()) {
                    group->SetAlpha(v);
                } else if (auto* graphic = target->GetComponent<Graphic>()) {
                    graphic->color.a = Clamp01(v);
                }
                break;
            case Property::Active:
                target->SetActive(v > 0.5f);
                break;
        }
    }
}

bool AnimationClip::ParseProperty(std::string_view text, Property& out) {
    static constexpr std::pair<std::string_view, Property> kNames[] = {
        {"x", Property::PositionX},    {"y", Property::PositionY},    {"scale", Property::Scale},
        {"scale.x", Property::ScaleX}, {"scale.y", Property::ScaleY}, {"rotation", Property::Rotation},
        {"alpha", Property::Alpha},    {"active", Property::Active},
    };
    for (const auto& [name, property] : kNames) {
        if (name == text) {
            out = property;
            return true;
        }
    }
    // `out` has not been written here, so the caller's earlier value remains.
    return false;
}

}  // namespace engine::ui
