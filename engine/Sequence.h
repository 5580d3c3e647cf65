#pragma once

#include <functional>

#include "engine/Tween.h"

namespace engine {

/// A timeline of tweens, intervals and callbacks that runs as one tween. Build it in
/// the frame it is created: once it has started, additions are refused. A tween
/// placed in a sequence is run by it (its own Kill no longer applies); its delay
/// counts from its place, and a looped one plays its loops there.
class Sequence : public Tween {
  public:
    Sequence() = default;
    static Sequence Create(const Object* owner = nullptr);

    /// Places `tween` at the current end.
    Sequence& Append(Tween tween);
    /// Places `tween` where the last placed tween starts, so they run together.
    Sequence& Join(Tween tween);
    /// Places `tween` at `atTime` seconds from the sequence's start.
    Sequence& Insert(float atTime, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

    /// The sequence's length so far, in seconds (without its own delay).
    float GetDuration() const;

  private:
    friend class TweenManager;
    using Tween::Tween;
};

}  // namespace engine
