#pragma once

namespace engine {

/// What a tween animates. Subclass it for a property the ready-made tweens do not
/// cover and hand it to Tween::Create.
class TweenTarget {
  public:
    virtual ~TweenTarget() = default;
    /// Called once, when the tween starts (after its delay): read the start value here.
    virtual void Begin() {}
    /// Sets the value at eased progress `t`: 0 at the start, 1 at the end (an
    /// overshooting ease goes beyond both).
    virtual void Apply(float t) = 0;
};

}  // namespace engine
