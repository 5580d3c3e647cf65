#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class GameObject;
class Object;

/// The game time of one part of the scene, which can stand still while the rest goes on: a match
/// holds its time while a screen covers its board. A group is attached to a game object; jobs and
/// tweens bound to that object or to anything under it (looked up when they start) follow the
/// group's time, and components there read it through TimeFor and DeltaTimeFor. A group's time is
/// the clock's game time less the time it spent paused, so a group that never paused reads exactly
/// what the clock reads.
class TimeGroup {
  public:
    /// Attaches a new group to `root`, replacing any it had; the group lives while it is attached
    /// (until `root` is destroyed or Detach).
    static std::shared_ptr<TimeGroup> Attach(GameObject* root);
    static void Detach(GameObject* root);
    /// The group of the nearest game object at or above `obj`'s own that has one, or null.
    static std::shared_ptr<TimeGroup> Find(const Object* obj);
    /// Game time and frame delta as `obj` sees them: its group's, else the current clock's.
    static double TimeFor(const Object* obj);
    static float DeltaTimeFor(const Object* obj);

    /// Pausing and resuming take effect from the next frame on: the current frame has begun already.
    void SetPaused(bool paused) { _paused = paused; }
    bool IsPaused() const { return _paused; }
    /// Whether the current frame began with the group paused: nothing of the group moves in it.
    bool IsFrozen() const { return _frozen; }
    /// Game seconds of the group: the clock's time less PausedSeconds.
    double GetTime() const;
    /// The frame's game delta, 0 in a frozen frame.
    float GetDeltaTime() const;
    /// Game seconds of the clock that passed while the group was frozen.
    double PausedSeconds() const { return _pausedSeconds; }

    /// Starts a frame for every group: `delta` is the clock's scaled delta of the frame. Called by
    /// the current clock as it begins a frame.
    static void BeginFrameAll(double delta);

  private:
    static void Release(const GameObject* root);

    bool _paused = false;
    bool _frozen = false;
    double _pausedSeconds = 0;
};

}  // namespace engine
