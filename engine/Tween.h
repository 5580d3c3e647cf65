#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/TweenTarget.h"

namespace engine {

class Object;

enum class LoopType : uint8_t { Restart, Yoyo };

/// The value types Tween::To animates.
template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

/// A handle to an animation run by the TweenManager. A tween counts time from the
/// frame that created it: it starts (reads its start value) in that frame's tween pass,
/// or once its delay is over, and advances from the next frame on. It ends by
/// completing (OnComplete runs once) or by Kill. A handle stays safe to use after the
/// tween ended: it then reports it inactive and its operations do nothing. Delay and
/// loops can be set until the tween starts or joins a sequence.
class Tween {
  public:
    Tween() = default;

    /// Animates from getter() to `endValue` through `setter`. An int tween sets rounded values.
    template <TweenValue T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, std::type_identity_t<T> endValue,
                    float duration);
    /// The same with the value type taken from what the getter returns, so
    /// `Tween::To([&] { return alpha; }, setAlpha, 0, 1)` is a float tween.
    template <typename Getter, typename Setter>
    requires std::invocable<Getter&> && TweenValue<std::remove_cvref_t<std::invoke_result_t<Getter&>>>
    static Tween To(Getter getter, Setter setter, std::remove_cvref_t<std::invoke_result_t<Getter&>> endValue,
                    float duration) {
        using T = std::remove_cvref_t<std::invoke_result_t<Getter&>>;
        return To<T>(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)),
                     endValue, duration);
    }
    /// A tween of a custom target.
    static Tween Create(std::unique_ptr<TweenTarget> target, float duration);
    /// Moves from getter() to `endValue` along `numJumps` hops whose tops lie `jumpPower`
    /// above the straight path (in y); it ends exactly at `endValue`.
    static Tween Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                      float jumpPower, int numJumps, float duration);
    /// Types `text` in from empty. UTF-8 characters are never split; with `richText`,
    /// tags such as <color=#ff0000>…</color> appear whole, count as no characters and
    /// stay balanced at every step.
    static Tween Text(std::function<void(const std::string&)> setter, std::string text, float duration,
                      bool richText = true);

    /// Default OutQuad.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// `loops` runs in all; -1 repeats until killed (then it never completes by itself).
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    /// Binds the tween to `owner`: when it is destroyed the tween is killed without completing.
    Tween& SetOwner(const Object* owner);
    /// Advances by real time instead of game time (ignores the time scale).
    Tween& SetUnscaledTime(bool unscaled = true);
    /// Runs after every frame's update of the value.
    Tween& OnUpdate(std::function<void()> action);
    /// Runs once, when the tween reaches its end or is killed with `complete`.
    Tween& OnComplete(std::function<void()> action);

    /// Ends the tween. With `complete` it first jumps to its end and runs OnComplete;
    /// without, OnComplete never runs. Does nothing on an ended tween or one inside a sequence.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    /// True until the tween completed or was killed.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    bool IsNone() const { return _generation == 0; }
    bool operator==(const Tween&) const = default;

  protected:
    friend class TweenManager;
    Tween(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}

    uint32_t _slot = 0;
    uint32_t _generation = 0;  // 0: no tween
};

extern template Tween Tween::To<float>(std::function<float()>, std::function<void(float)>, float, float);
extern template Tween Tween::To<int>(std::function<int()>, std::function<void(int)>, int, float);
extern template Tween Tween::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2,
                                         float);
extern template Tween Tween::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3,
                                         float);
extern template Tween Tween::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

}  // namespace engine
