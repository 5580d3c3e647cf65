#pragma once

#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {

class Transform;

// Tweens of a transform, bound to its game object: destroying the object kills them
// without completing. A null transform gives an empty tween (every operation on it
// does nothing).

/// Moves to a world position.
Tween DOMove(Transform* transform, Vector3 endValue, float duration);
Tween DOLocalMove(Transform* transform, Vector3 endValue, float duration);
/// Hops to a world position: `numJumps` hops whose tops lie `jumpPower` above the straight path.
Tween DOJump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration);
Tween DOScale(Transform* transform, Vector3 endValue, float duration);
/// Scales every axis to `endValue`.
Tween DOScale(Transform* transform, float endValue, float duration);
/// Turns the local rotation about z to `degrees`, the long way round if that is the way the numbers go.
Tween DOLocalRotateZ(Transform* transform, float degrees, float duration);

}  // namespace engine
