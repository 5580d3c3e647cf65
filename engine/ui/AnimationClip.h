#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

/// A named animation: keyframed curves on objects of a tree, each object addressed by its path from
/// the animated object ("" for the object itself, "Panel/Title" for a descendant).
class AnimationClip {
public:
    /// What a curve drives. Position is the anchored position of a RectTransform (the local
    /// position otherwise); alpha is the object's CanvasGroup alpha, else its Graphic's colour alpha;
    /// active switches the object on for values above 0.5.
    enum class Property { PositionX, PositionY, ScaleX, ScaleY, Scale, Rotation, Alpha, Active };

    struct Key {
        float time = 0;
        float value = 0;
    };
    struct Curve {
        std::string path;
        Property property = Property::Scale;
        /// Sorted by time.
        std::vector<Key> keys;
        /// The easing between two neighbouring keys.
        Ease ease = Ease::Linear;

        /// The value at `time`; the first or last key's value outside their span.
        float Evaluate(float time) const;
    };

    std::string name;
    /// Seconds; at least the time of the last key.
    float length = 0;
    bool loop = false;
    std::vector<Curve> curves;

    /// Sorts the keys of every curve and raises `length` to the last key time.
    void Normalize();
    /// Applies the pose at `time` to the tree below `root` (curves whose path is missing are skipped).
    void SampleAt(GameObject* root, float time) const;

    /// A property by its layout name ("x", "y", "scale", "scale.x", "scale.y", "rotation", "alpha",
    /// "active"); false when unknown.
    static bool ParseProperty(std::string_view text, Property& out);
};

}  // namespace engine::ui
