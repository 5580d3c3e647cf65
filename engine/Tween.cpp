#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/TimeGroup.h"
#include "engine/TweenManager.h"
#include "engine/TypedText.h"

namespace engine {
namespace {

float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
// Halves round away from zero, so halfway from 0 to 5 gives 3. Subtracting in double also keeps
// two far-apart ints from overflowing.
int Interpolate(int a, int b, float t) {
    // In double: counts run to the tens of millions, beyond float's whole numbers.
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
}
Vector2 Interpolate(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
Color Interpolate(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

template <typename T>
class ValueTarget final : public TweenTarget {
  public:
    // The end value merely fills _start until Begin reads the real one, so T needs no default
    // value.
    ValueTarget(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _start(end), _end(end) {}
    // The getter is read here and not on later steps, so repeated loops run from the same start
    // and outside changes to the value are overwritten.
    void Begin() override { _start = _getter(); }
    void Apply(float t) override { _setter(Interpolate(_start, _end, t)); }

  private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start;
    T _end;
};

class JumpTarget final : public TweenTarget {
  public:
    JumpTarget(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float power,
               int jumps)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end), _power(power), _jumps(jumps) {}
    void Begin() override { _start = _getter(); }
    void Apply(float t) override {
        Vector3 p = Interpolate(_start, _end, t);
        // Whole hops are cut off to get the phase within one hop, and 4 * phase * (1 - phase) is a
        // parabola peaking at 1. With two jumps and power 3, t = 0.25 gives phase 0.5 and adds 3;
        // t = 0.5 and t = 1 give phase 0 and add nothing.
        float hop = t * static_cast<float>(_jumps);
        float phase = hop - std::floor(hop);
        p.y += _power * 4 * phase * (1 - phase);
        _setter(p);
    }

  private:
    std::function<Vector3()> _getter;
    std::function<void(Vector3)> _setter;
    Vector3 _start;
    Vector3 _end;
    float _power;
    int _jumps;
};

class TextTarget final : public TweenTarget {
  public:
    TextTarget(std::function<void(const std::string&)> setter, std::string text, bool richText)
        : _setter(std::move(setter)), _text(std::move(text), richText) {}
    // No real count equals this value, so the first Apply calls the setter even when it shows zero
    // characters.
    void Begin() override { _shown = std::numeric_limits<size_t>::max(); }
    void Apply(float t) override {
        const size_t length = _text.GetLength();
        // The count is cut down, so 5 characters at t = 0.5 show 2. Progress at or below zero is
        // handled apart because a negative float must not be converted to size_t, and the min
        // below catches a length that float rounded up.
        size_t count = t >= 1 ? length : t <= 0 ? 0 : static_cast<size_t>(t * static_cast<float>(length));
        count = std::min(count, length);
        // The setter is called just when the visible count changes, not on every frame.
        if (count == _shown) return;
        _shown = count;
        _setter(_text.Prefix(count));
    }

  private:
    std::function<void(const std::string&)> _setter;
    TypedText _text;
    size_t _shown = std::numeric_limits<size_t>::max();
};

TweenManager& Manager() {
    return TweenManager::Instance();
}

}  // namespace

template <TweenValue T>
Tween Tween::To(std::type_identity_t<std::function<T()>> getter,
                std::type_identity_t<std::function<void(T)>> setter, std::type_identity_t<T> endValue,
                float duration) {
    // Calling an empty std::function throws, so the check is made here and not in the middle of a
    // tick.
    if (!getter || !setter) {
        Debug::LogWarning("Tween: getter or setter missing; tween not created");
        return {};
    }
    return Create(std::make_unique<ValueTarget<T>>(std::move(getter), std::move(setter), endValue), duration);
}

// The template body is visible only in this source, so a further value type needs an Interpolate
// overload and an instantiation here, besides its place in the concept and an extern declaration.
template Tween Tween::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tween::To<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tween::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tween::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tween::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

Tween Tween::Create(std::unique_ptr<TweenTarget> target, float duration) {
    return Manager().Create(std::move(target), duration);
}

Tween Tween::Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                  float jumpPower, int numJumps, float duration) {
    if (!getter || !setter) {
        Debug::LogWarning("Tween: getter or setter missing; jump not created");
        return {};
    }
    // With zero jumps the phase would stay 0 and the path would be flat, so lower counts become 1.
    return Create(std::make_unique<JumpTarget>(std::move(getter), std::move(setter), endValue, jumpPower,
                                               std::max(numJumps, 1)),
                  duration);
}

Tween Tween::Text(std::function<void(const std::string&)> setter, std::string text, float duration,
                  bool richText) {
    if (!setter) {
        Debug::LogWarning("Tween: text setter missing; tween not created");
        return {};
    }
    return Create(std::make_unique<TextTarget>(std::move(setter), std::move(text), richText), duration);
}

Tween& Tween::SetEase(Ease ease) {
    // Find, unlike Editable, also accepts a tween that is running or inside a sequence, so the
    // ease may change midway.
    if (auto* r = Manager().Find(*this)) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // The comparison also turns a NaN delay into 0.
    if (auto* r = Manager().Editable(*this, "SetDelay")) r->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    auto* r = Manager().Editable(*this, "SetLoops");
    if (!r) return *this;
    if (r->isSequence) {
        Debug::LogWarning("Tween: SetLoops ignored on a sequence");
        return *this;
    }
    // Any negative count means endless, and 0 becomes a single run.
    r->loops = loops < 0 ? -1 : std::max(loops, 1);
    r->loopType = loopType;
    return *this;
}

Tween& Tween::SetOwner(const Object* owner) {
    if (auto* r = Manager().Find(*this)) {
        r->life = owner ? owner->Life() : nullptr;
        r->group = owner ? TimeGroup::Find(owner) : nullptr;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (auto* r = Manager().Find(*this)) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    if (auto* r = Manager().Find(*this)) r->onUpdate = std::move(action);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (auto* r = Manager().Find(*this)) r->onComplete = std::move(action);
    return *this;
}

void Tween::Kill(bool complete) {
    Manager().Kill(*this, complete);
}

void Tween::Pause() {
    auto* r = Manager().Find(*this);
    // A tween inside a sequence has no pause of its own; it follows the sequence.
    if (r && r->parent == TweenManager::kNone) r->paused = true;
}

void Tween::Play() {
    auto* r = Manager().Find(*this);
    if (r && r->parent == TweenManager::kNone) r->paused = false;
}

bool Tween::IsActive() const {
    return Manager().IsActive(*this);
}
bool Tween::IsPlaying() const {
    return Manager().IsPlaying(*this);
}

Sequence Sequence::Create(const Object* owner) {
    return Manager().CreateSequence(owner);
}

Sequence& Sequence::Append(Tween tween) {
    // The current duration is the latest end so far. After a 2 second tween, an appended 1 second
    // tween starts at 2 and ends at 3, and a tween joined next also starts at 2.
    if (auto* r = Manager().Find(*this)) Manager().Place(*this, tween, r->duration);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    // Only Place moves lastStart, so Join ignores intervals and callbacks added since the last
    // tween.
    if (auto* r = Manager().Find(*this)) Manager().Place(*this, tween, r->lastStart);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
    Manager().Place(*this, tween, atTime);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // No element is stored for the gap; the longer duration alone shifts later appends and holds
    // back completion.
    if (auto* r = Manager().Editable(*this, "AppendInterval")) r->duration += seconds > 0 ? seconds : 0;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* r = Manager().Find(*this)) InsertCallback(static_cast<float>(r->duration), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (auto* r = Manager().Editable(*this, "InsertCallback")) {
        double at = atTime > 0 ? atTime : 0;
        // Elements may arrive out of time order; clearing the flag makes the manager sort them
        // before they next run.
        r->elements.push_back({at, TweenManager::kNone, std::move(callback), false});
        r->sorted = false;
        r->duration = std::max(r->duration, at);
    }
    return *this;
}

float Sequence::GetDuration() const {
    const auto* r = Manager().Find(*this);
    // The sequence's own delay is not included, and an ended sequence gives 0.
    return r ? static_cast<float>(r->duration) : 0;
}

}  // namespace engine
