/*
 * Builds tweens that drive a transform's position, scale or z rotation through getter and setter
 * lambdas. The game object is resolved first, its raw pointer is captured, and Bind then ties the
 * tween to that object. The capture depends on this tie, since the manager checks the owner before
 * it evaluates a tween.
 */
#include "engine/TransformTweens.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// The tweens reach the transform through its game object on every step, so a
// transform swapped for another (a RectTransform) is still the one animated.
GameObject* OwnerOf(Transform* transform, const char* what) {
    // A null transform and one not attached to a game object end the same way: a warning naming
    // the caller, and null.
    GameObject* go = transform ? transform->GetGameObject() : nullptr;
    if (!go) Debug::LogWarning(std::string(what) + ": no transform; tween not created");
    return go;
}

Tween Bind(Tween tween, GameObject* go) {
    return tween.SetOwner(go);
}

}  // namespace

Tween DOMove(Transform* transform, Vector3 endValue, float duration) {
    GameObject* go = OwnerOf(transform, "DOMove");
    if (!go) return {};
    // Nothing is read yet: the getter runs when the tween starts, so a move made during a delay
    // changes the starting point.
    return Bind(
        Tween::To<Vector3>([go] { return go->GetTransform()->GetPosition(); },
                           [go](Vector3 p) { go->GetTransform()->SetPosition(p); }, endValue, duration),
        go);
}

Tween DOLocalMove(Transform* transform, Vector3 endValue, float duration) {
    GameObject* go = OwnerOf(transform, "DOLocalMove");
    if (!go) return {};
    return Bind(
        Tween::To<Vector3>([go] { return go->GetTransform()->GetLocalPosition(); },
                           [go](Vector3 p) { go->GetTransform()->SetLocalPosition(p); }, endValue, duration),
        go);
}

Tween DOJump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration) {
    GameObject* go = OwnerOf(transform, "DOJump");
    if (!go) return {};
    return Bind(Tween::Jump([go] { return go->GetTransform()->GetPosition(); },
                            [go](Vector3 p) { go->GetTransform()->SetPosition(p); }, endValue, jumpPower,
                            numJumps, duration),
                go);
}

Tween DOLocalJump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration) {
    GameObject* go = OwnerOf(transform, "DOLocalJump");
    if (!go) return {};
    // The hops rise along y of the parent's space, so under a rotated parent they lean with it.
    return Bind(Tween::Jump([go] { return go->GetTransform()->GetLocalPosition(); },
                            [go](Vector3 p) { go->GetTransform()->SetLocalPosition(p); }, endValue, jumpPower,
                            numJumps, duration),
                go);
}

Tween DOScale(Transform* transform, Vector3 endValue, float duration) {
    GameObject* go = OwnerOf(transform, "DOScale");
    if (!go) return {};
    return Bind(
        Tween::To<Vector3>([go] { return go->GetTransform()->GetLocalScale(); },
                           [go](Vector3 s) { go->GetTransform()->SetLocalScale(s); }, endValue, duration),
        go);
}

// One number becomes an equal scale on x, y and z, the last of which also scales the children's z
// offsets.
Tween DOScale(Transform* transform, float endValue, float duration) {
    return DOScale(transform, Vector3(endValue, endValue, endValue), duration);
}

Tween DOLocalRotateZ(Transform* transform, float degrees, float duration) {
    GameObject* go = OwnerOf(transform, "DOLocalRotateZ");
    if (!go) return {};
    // Angles are blended as plain numbers: from 350 to 10 the object turns back through 340
    // degrees, not forward through 20.
    return Bind(
        Tween::To<float>([go] { return go->GetTransform()->GetLocalRotation(); },
                         [go](float z) { go->GetTransform()->SetLocalRotation(z); }, degrees, duration),
        go);
}

}  // namespace engine
