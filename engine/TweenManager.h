#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"

namespace engine {

class TimeGroup;

/// Runs every tween on the main thread. The frame loop calls Tick once per frame,
/// after the jobs. Tween and Sequence handles forward here. A tween whose owner lies under a
/// TimeGroup stands still while the group is paused.
class TweenManager {
  public:
    static TweenManager& Instance();

    Tween Create(std::unique_ptr<TweenTarget> target, float duration);
    Sequence CreateSequence(const Object* owner);

    /// Advances every playing tween by the frame's delta.
    void Tick();

    /// The earliest game time at which a running tween ends, or nothing when none will.
    std::optional<double> NextCompletionTime() const;
    /// The earliest game time at which a running tween runs code of its own: its end when it has
    /// an OnComplete or OnUpdate, a sequence's callbacks and the ends of its children that have
    /// them; nothing when no tween will. A tween that only sets a value has no such moment: its end
    /// value is set on whichever frame comes next, so a manual clock need not stop there. May be
    /// early, never late.
    std::optional<double> NextCallbackTime() const;
    /// Tweens not inside a sequence that are still active.
    int ActiveCount() const;
    /// Kills every tween without completing. For tests and shutdown.
    void Reset();

    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

  private:
    friend class Tween;
    friend class Sequence;

    static constexpr uint32_t kNone = UINT32_MAX;

    enum class State : uint8_t { Free, Active, Dead };
    enum class Outcome : uint8_t { Running, Finished, Aborted };

    struct Element {
        double at = 0;
        uint32_t slot = kNone;  // kNone: a callback
        std::function<void()> callback;
        bool done = false;
    };

    struct Record {
        uint32_t generation = 1;
        State state = State::Free;
        bool isSequence = false;
        bool begun = false;
        bool paused = false;
        bool unscaled = false;
        bool sorted = false;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        uint32_t parent = kNone;
        uint64_t createdFrame = 0;
        double duration = 0;
        double delay = 0;
        double elapsed = 0;
        double lastStart = 0;  // sequences: where the last placed element starts
        std::unique_ptr<TweenTarget> target;
        std::shared_ptr<ObjectLife> life;  // null when unowned
        std::shared_ptr<TimeGroup> group;  // the owner's time group; null: the clock's
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        std::vector<Element> elements;
    };

    TweenManager() = default;

    Record* Find(Tween tween);
    const Record* Find(Tween tween) const;
    /// The record if the tween can still be set up: active, not started, not in a sequence.
    Record* Editable(Tween tween, const char* what);
    uint32_t Allocate();
    bool OwnerGone(const Record& r) const { return r.life && !r.life->alive; }
    /// Whether the record's time group is paused (`frozen`: stands still in this frame).
    static bool Held(const Record& r, bool frozen);
    double Span(const Record& r) const;
    /// Whether the record, or anything inside it, runs a callback.
    bool HasCallbacks(const Record& r) const;
    /// Game seconds from now to the record's next callback (`local`: its own time, delay
    /// excluded), or infinity.
    double SecondsToCallback(const Record& r, double local) const;
    bool Alive(uint32_t slot, uint32_t generation) const;

    Outcome Evaluate(uint32_t slot, double local, bool toEnd, uint32_t rootSlot, uint32_t rootGeneration);
    Outcome EvaluateSequence(uint32_t slot, double local, bool toEnd, uint32_t rootSlot,
                             uint32_t rootGeneration);
    /// Marks a record and its children dead; the memory is reclaimed at the end of Tick.
    void Bury(uint32_t slot);
    void Complete(uint32_t slot);
    void Sweep();
    bool Place(Sequence sequence, Tween tween, double at);

    void Kill(Tween tween, bool complete);
    bool IsActive(Tween tween) const;
    bool IsPlaying(Tween tween) const;

    std::vector<Record> _records;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _dead;
    std::vector<Tween> _topLevel;
    int _ticking = 0;
};

}  // namespace engine
