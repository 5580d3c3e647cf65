#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Framework {

/// Transform resets and re-parenting.
class TransformTools {
  public:
    /// Local position (0, 0, 0), no rotation, scale (1, 1, 1); a missing transform does nothing.
    static void TransformReset(engine::Transform* trans);
    static void TransformReset(engine::GameObject* obj);
    /// Moves `trans` under `target`, keeping its world placement when `worldStays`; a missing
    /// one of the two is logged as an error and nothing changes.
    static void TransSetParent(engine::Transform* trans, engine::Transform* target, bool worldStays);
    /// Destroys every child object, last child first, and detaches them at once.
    static void ClearAllChildren(engine::Transform* trans);
};

}  // namespace Framework
