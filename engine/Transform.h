#pragma once

#include <memory>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class GameObject;

/// A 2D affine placement (rotation about z, scale, shear from non-uniform parents) plus z.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1;  // x' = a*x + c*y + tx, y' = b*x + d*y + ty
    float tx = 0, ty = 0;
    float tz = 0, sz = 1;  // z' = sz*z + tz

    Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
    Affine2D operator*(const Affine2D& in) const {
        Affine2D m;
        m.a = a * in.a + c * in.b;
        m.b = b * in.a + d * in.b;
        m.c = a * in.c + c * in.d;
        m.d = b * in.c + d * in.d;
        m.tx = a * in.tx + c * in.ty + tx;
        m.ty = b * in.tx + d * in.ty + ty;
        m.sz = sz * in.sz;
        m.tz = sz * in.tz + tz;
        return m;
    }
    /// The inverse; a degenerate (zero-scale) placement inverts to the identity.
    Affine2D Inverse() const;
};

/// Placement of a game object in its parent, and the handle to the hierarchy.
/// The hierarchy itself lives in the GameObject; Transform forwards to it.
/// UI objects carry a RectTransform, a subclass that derives the local position
/// from anchors: it overrides the virtual local-position accessors and the hooks below.
class Transform {
  public:
    Transform() = default;
    virtual ~Transform() = default;

    GameObject* GetGameObject() const { return _gameObject; }

    /// Position relative to the parent's pivot, in the parent's space.
    virtual Vector3 GetLocalPosition() const { return _localPosition; }
    virtual void SetLocalPosition(Vector3 p) { _localPosition = p; }
    /// The local position when the parent's layout rectangle is `parentRect` (empty when the parent
    /// has none), and in `ownRect` this transform's rectangle for its own children (empty for a
    /// plain transform). A walk down the tree hands each rectangle on rather than working it out
    /// again from the root at every level.
    virtual Vector3 LocalPositionGiven(const Rect& /*parentRect*/, Rect& ownRect) const {
        ownRect = {};
        return GetLocalPosition();
    }
    /// SetLocalPosition when the parent's layout rectangle is already known (as LocalPositionGiven).
    virtual void SetLocalPositionGiven(const Rect& /*parentRect*/, Vector3 p) { SetLocalPosition(p); }
    /// Rotation about z in degrees, counter-clockwise.
    float GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) { _localRotation = degrees; }
    Vector3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }

    Vector3 GetPosition() const;
    void SetPosition(Vector3 world);
    float GetRotation() const;
    void SetRotation(float worldDegrees);
    /// World scale, ignoring the shear a rotated non-uniform parent adds.
    Vector3 GetLossyScale() const;

    /// Local (this object's own space) to world, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Affine2D LocalToWorld() const;
    Affine2D LocalMatrix() const;

    /// Local position, rotation and scale back to the identity placement.
    void ResetLocal();

    Transform* GetParent() const;
    /// Moves this object under `parent` (null: a root of its scene). With
    /// `worldPositionStays` the world position, rotation and scale are kept,
    /// otherwise the local ones. Placing an object under itself or a descendant is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* GetRoot() const;
    bool IsChildOf(const Transform* ancestor) const;

    int GetChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    /// A descendant by slash path of child names ("a/b"), inactive ones included; null if absent.
    Transform* Find(std::string_view path) const;

    /// A copy of the placement (for Instantiate); subclasses return their own type.
    virtual std::unique_ptr<Transform> Clone() const {
        return std::unique_ptr<Transform>(new Transform(*this));
    }

  protected:
    Transform(const Transform&) = default;
    Transform& operator=(const Transform&) = default;

    /// Called after the object moved to another parent.
    virtual void OnParentChanged() {}

    /// LocalToWorld; with `ownRect` also this transform's layout rectangle for its children (what
    /// LocalPositionGiven hands on), which the same walk down from the root works out anyway.
    Affine2D WorldMatrix(Rect* ownRect) const;

  private:
    friend class GameObject;

    GameObject* _gameObject = nullptr;
    Vector3 _localPosition{};
    float _localRotation = 0;
    Vector3 _localScale{1, 1, 1};
};

}  // namespace engine
