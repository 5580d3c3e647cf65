#pragma once

#include <functional>

namespace engine {

class Object;
class GameObject;

/// Lets services that bind work to an owner (jobs, tweens) hear when owners go away.
/// Listeners run on the main thread, while the object's memory is still valid; they
/// must not destroy objects themselves.
class ObjectLifetime {
  public:
    using Listener = std::function<void(const Object*)>;
    using GameObjectListener = std::function<void(const GameObject*)>;

    /// Called once for every game object and component as it is destroyed (a destroyed
    /// tree reports each of its objects and components).
    static int AddDestroyListener(Listener listener);
    /// Called when a game object stops being active in the hierarchy (for each object of the subtree).
    static int AddDeactivateListener(GameObjectListener listener);
    static void RemoveListener(int id);

    static void NotifyDestroyed(const Object* obj);
    static void NotifyDeactivated(const GameObject* obj);
};

}  // namespace engine
