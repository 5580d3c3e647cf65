#include "engine/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/Clock.h"
#include "engine/TimeGroup.h"
#include "engine/Debug.h"
#include "engine/Object.h"

namespace engine {

TweenManager& TweenManager::Instance() {
    // Never destroyed, like the scheduler: owners kill their tweens from destructors at exit.
    static auto* instance = new TweenManager();
    return *instance;
}

TweenManager::~TweenManager() = default;

// Growing the pool can move the records, so callers take their reference after this call and none
// may be held across it. A reused slot was already reset by Sweep, apart from its generation.
uint32_t TweenManager::Allocate() {
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_records.size());
        _records.emplace_back();
    }
    Record& r = _records[slot];
    r.state = State::Active;
    r.createdFrame = Clock::FrameStamp();
    return slot;
}

Tween TweenManager::Create(std::unique_ptr<TweenTarget> target, float duration) {
    if (!target) {
        Debug::LogWarning("Tween: no target; tween not created");
        return {};
    }
    // Written as a negation so that NaN is caught along with negative durations.
    if (!(duration >= 0)) {
        Debug::LogWarning("Tween: duration " + std::to_string(duration) + " counts as 0");
        duration = 0;
    }
    uint32_t slot = Allocate();
    Record& r = _records[slot];
    r.target = std::move(target);
    r.duration = duration;
    Tween handle(slot, r.generation);
    _topLevel.push_back(handle);
    return handle;
}

Sequence TweenManager::CreateSequence(const Object* owner) {
    uint32_t slot = Allocate();
    Record& r = _records[slot];
    r.isSequence = true;
    if (owner) {
        r.life = owner->Life();
        r.group = TimeGroup::Find(owner);
    }
    Sequence handle(slot, r.generation);
    _topLevel.push_back(handle);
    return handle;
}

TweenManager::Record* TweenManager::Find(Tween tween) {
    if (tween._generation == 0 || tween._slot >= _records.size()) return nullptr;
    Record& r = _records[tween._slot];
    // A stale handle fails here: its generation no longer matches once the slot is buried, even if
    // another tween now uses it.
    return r.generation == tween._generation && r.state == State::Active ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(Tween tween) const {
    return const_cast<TweenManager*>(this)->Find(tween);
}

bool TweenManager::Alive(uint32_t slot, uint32_t generation) const {
    const Record& r = _records[slot];
    return r.generation == generation && r.state == State::Active;
}

TweenManager::Record* TweenManager::Editable(Tween tween, const char* what) {
    Record* r = Find(tween);
    if (!r) return nullptr;
    // Elapsed time is tested too because a tween still waiting in its delay has not begun but is
    // already running.
    if (r->parent != kNone || r->begun || r->elapsed > 0) {
        Debug::LogWarning(std::string("Tween: ") + what +
                          " ignored: the tween has started or is in a sequence");
        return nullptr;
    }
    return r;
}

// Counts the delay once and the duration per loop: delay 1, duration 2 and 3 loops give 7. An
// endless tween counts as one run.
double TweenManager::Span(const Record& r) const {
    return r.delay + r.duration * std::max(r.loops, 1);
}

void TweenManager::Bury(uint32_t slot) {
    Record& r = _records[slot];
    if (r.state != State::Active) return;
    r.state = State::Dead;
    // Raising the generation makes existing handles inactive immediately; 0 is skipped on
    // wraparound because it marks an empty handle.
    if (++r.generation == 0) r.generation = 1;
    // The target and callbacks stay in place until Sweep, so a setter that kills its own tween
    // does not destroy the function being executed.
    _dead.push_back(slot);
    if (r.isSequence) {
        for (size_t i = 0; i < _records[slot].elements.size(); ++i) {
            uint32_t child = _records[slot].elements[i].slot;
            // A child that finished earlier may have handed its slot to an unrelated tween.
            if (child != kNone && _records[child].parent == slot) Bury(child);
        }
    }
}

void TweenManager::Complete(uint32_t slot) {
    // The callback is taken out before the burial, so it sees the tween as ended and may freely
    // create or kill others.
    std::function<void()> onComplete = std::move(_records[slot].onComplete);
    Bury(slot);
    if (onComplete) onComplete();
}

// Here `local` is the time since the delay ended, and `toEnd` overrides it with the final state.
// The root is the top-level record being run: if user code ends it, Aborted unwinds the recursion
// before a dead record is used.
TweenManager::Outcome TweenManager::Evaluate(uint32_t slot, double local, bool toEnd, uint32_t rootSlot,
                                             uint32_t rootGeneration) {
    if (_records[slot].isSequence) return EvaluateSequence(slot, local, toEnd, rootSlot, rootGeneration);
    if (!_records[slot].begun) {
        _records[slot].begun = true;
        _records[slot].target->Begin();
        if (!Alive(rootSlot, rootGeneration)) return Outcome::Aborted;
    }
    Record& r = _records[slot];
    const double total = r.loops < 0 ? std::numeric_limits<double>::infinity() : r.duration * r.loops;
    // The epsilon stops rounding in summed frame times from costing an extra frame. The
    // zero-duration test also protects the divisions below.
    bool finished = toEnd || r.duration <= 0 || local + kTimeEpsilon >= total;
    double frac = 1;
    // When finished, the last loop counts. With duration 2 and 3 loops, a local time of 3 gives
    // cycle 1 and fraction 0.5. Yoyo mirrors odd cycles, so 2 loops end on cycle 1 with fraction
    // 0, back at the start.
    long cycle = r.loops > 0 ? r.loops - 1 : 0;
    if (!finished) {
        cycle = static_cast<long>(std::floor(local / r.duration));
        frac = std::clamp((local - static_cast<double>(cycle) * r.duration) / r.duration, 0.0, 1.0);
    }
    if (r.loopType == LoopType::Yoyo && cycle % 2 == 1) frac = 1 - frac;
    // The target lives on the heap, so it stays put even if the setter creates tweens.
    TweenTarget* target = r.target.get();
    target->Apply(ease::Evaluate(r.ease, static_cast<float>(frac)));
    if (!Alive(rootSlot, rootGeneration)) return Outcome::Aborted;
    if (_records[slot].onUpdate) {
        // Runs a copy, since the callback may create tweens, which can move the record, or replace
        // its own onUpdate.
        std::function<void()> onUpdate = _records[slot].onUpdate;
        onUpdate();
        if (!Alive(rootSlot, rootGeneration)) return Outcome::Aborted;
    }
    return finished ? Outcome::Finished : Outcome::Running;
}

TweenManager::Outcome TweenManager::EvaluateSequence(uint32_t slot, double local, bool toEnd,
                                                     uint32_t rootSlot, uint32_t rootGeneration) {
    {
        Record& r = _records[slot];
        r.begun = true;
        if (!r.sorted) {
            // Stable, so elements with equal times run in the order they were added.
            std::stable_sort(r.elements.begin(), r.elements.end(),
                             [](const Element& a, const Element& b) { return a.at < b.at; });
            r.sorted = true;
        }
        // Kill passes a local time of 0, so the full duration is put in its place to make the
        // elements due.
        if (toEnd) local = r.duration;
    }
    // Indexes, not references: callbacks may create tweens and so move the records.
    for (size_t i = 0; i < _records[slot].elements.size(); ++i) {
        Element& e = _records[slot].elements[i];
        if (e.done) continue;
        // The list is sorted by start time, so nothing further on is due either.
        if (local + kTimeEpsilon < e.at) break;
        if (e.slot == kNone) {
            // Marked before the call, as `e` may dangle once the callback has run.
            e.done = true;
            std::function<void()> callback = e.callback;
            if (callback) callback();
            if (!Alive(rootSlot, rootGeneration)) return Outcome::Aborted;
            continue;
        }
        const uint32_t child = e.slot;
        // A child whose owner is gone is dropped without completing, but the sequence keeps the
        // time set aside for it.
        if (OwnerGone(_records[child])) {
            e.done = true;
            Bury(child);
            continue;
        }
        const double childLocal = local - e.at - _records[child].delay;
        // Continues where the test above breaks: this child waits out its own delay, while a later
        // element without one may be due.
        if (childLocal + kTimeEpsilon < 0) continue;
        Outcome outcome = Evaluate(child, std::max(childLocal, 0.0), toEnd, rootSlot, rootGeneration);
        if (outcome == Outcome::Aborted) return outcome;
        if (outcome == Outcome::Finished) {
            // Looked up afresh because the evaluation may have moved the records.
            _records[slot].elements[i].done = true;
            Complete(child);
            if (!Alive(rootSlot, rootGeneration)) return Outcome::Aborted;
        }
    }
    // Measured against the duration and not the elements, so a trailing interval is waited out.
    bool finished = toEnd || local + kTimeEpsilon >= _records[slot].duration;
    if (_records[slot].onUpdate) {
        std::function<void()> onUpdate = _records[slot].onUpdate;
        onUpdate();
        if (!Alive(rootSlot, rootGeneration)) return Outcome::Aborted;
    }
    return finished ? Outcome::Finished : Outcome::Running;
}

void TweenManager::Tick() {
    if (_ticking) return;
    ++_ticking;
    const Clock& clock = Clock::Current();
    const uint64_t frame = Clock::FrameStamp();
    const double delta = clock.GetDeltaTime();
    const double unscaledDelta = clock.GetUnscaledDeltaTime();
    // Index loop: tweens created by callbacks of this pass are appended and reached too.
    for (size_t i = 0; i < _topLevel.size(); ++i) {
        const Tween handle = _topLevel[i];
        Record* r = Find(handle);
        if (!r || r->parent != kNone || r->paused) continue;
        if (OwnerGone(*r)) {
            Bury(handle._slot);
            continue;
        }
        if (Held(*r, true)) continue;
        // A tween counts time from its creation: in the frame that created it, it only
        // starts (reads its start value at zero progress).
        if (r->createdFrame < frame) r->elapsed += r->unscaled ? unscaledDelta : delta;
        const double local = r->elapsed - r->delay;
        if (local + kTimeEpsilon < 0) continue;
        Outcome outcome =
            Evaluate(handle._slot, std::max(local, 0.0), false, handle._slot, handle._generation);
        if (outcome == Outcome::Finished) Complete(handle._slot);
    }
    std::erase_if(_topLevel, [this](Tween t) {
        const Record* r = Find(t);
        return !r || r->parent != kNone;
    });
    --_ticking;
    Sweep();
}

void TweenManager::Sweep() {
    if (_dead.empty()) return;
    std::vector<Record> graveyard;
    graveyard.reserve(_dead.size());
    for (uint32_t slot : _dead) {
        Record fresh;
        // The blank record keeps the raised generation, so handles to the old tween cannot match
        // the slot's next user.
        fresh.generation = _records[slot].generation;
        graveyard.push_back(std::exchange(_records[slot], std::move(fresh)));
        _free.push_back(slot);
    }
    _dead.clear();
    // The graveyard goes last: captured objects' destructors may reach back in here.
}

void TweenManager::Kill(Tween tween, bool complete) {
    Record* r = Find(tween);
    if (!r) return;
    if (r->parent != kNone) {
        Debug::LogWarning("Tween: Kill ignored on a tween inside a sequence");
        return;
    }
    // With the owner gone, completing would call setters that may touch the destroyed object, so
    // the tween is just buried.
    if (!complete || OwnerGone(*r)) {
        Bury(tween._slot);
        return;
    }
    // Jumps straight to the end, past any remaining delay or pause; a tween that never started
    // still reads its start value first.
    if (Evaluate(tween._slot, 0, true, tween._slot, tween._generation) == Outcome::Aborted) return;
    Complete(tween._slot);
}

bool TweenManager::IsActive(Tween tween) const {
    const Record* r = Find(tween);
    // A destroyed owner makes the tween inactive at once, before the next Tick buries it.
    return r && !OwnerGone(*r);
}

bool TweenManager::IsPlaying(Tween tween) const {
    if (!IsActive(tween)) return false;
    // Climbs through the enclosing sequences, as a pause on the outermost one holds the tween too.
    for (uint32_t slot = tween._slot; slot != kNone; slot = _records[slot].parent) {
        if (_records[slot].paused) return false;
    }
    return true;
}

bool TweenManager::Place(Sequence sequence, Tween tween, double at) {
    Record* s = Find(sequence);
    if (!s || !s->isSequence) return false;
    // A nested sequence is closed to additions because its span was already counted into its
    // parent's duration. Fill it before placing it.
    if (s->begun || s->elapsed > 0 || s->parent != kNone) {
        Debug::LogWarning("Sequence: cannot add to a sequence that has started or is inside another");
        return false;
    }
    Record* c = Find(tween);
    if (!c) {
        Debug::LogWarning("Sequence: cannot add a tween that has ended");
        return false;
    }
    // Requiring both sides to have no parent, and to differ, also rules out a sequence that
    // contains itself.
    if (tween._slot == sequence._slot || c->parent != kNone || c->begun || c->elapsed > 0) {
        Debug::LogWarning("Sequence: cannot add a tween that has started or is in a sequence already");
        return false;
    }
    if (c->loops < 0) {
        Debug::LogWarning("Sequence: an endless tween plays once inside a sequence");
        c->loops = 1;
    }
    at = std::max(at, 0.0);
    c->parent = sequence._slot;
    s->elements.push_back({at, tween._slot, nullptr, false});
    s->sorted = false;
    s->lastStart = at;
    // The child's delay and loops count: placed at 1 with delay 0.5 and duration 2, it stretches
    // the sequence to at least 3.5.
    s->duration = std::max(s->duration, at + Span(*c));
    return true;
}

std::optional<double> TweenManager::NextCompletionTime() const {
    const double now = Clock::Current().GetTime();
    double best = std::numeric_limits<double>::infinity();
    for (Tween t : _topLevel) {
        const Record* r = Find(t);
        if (!r || r->parent != kNone || r->paused || r->unscaled || r->loops < 0 || Held(*r, false)) continue;
        best = std::min(best, now + std::max(0.0, Span(*r) - r->elapsed));
    }
    if (best == std::numeric_limits<double>::infinity()) return std::nullopt;
    return best;
}

bool TweenManager::HasCallbacks(const Record& r) const {
    if (r.onComplete || r.onUpdate) return true;
    if (!r.isSequence) return false;
    for (const Element& e : r.elements) {
        // The slot of a finished child may belong to an unrelated tween by now, so it must not be
        // read.
        if (e.done) continue;
        if (e.slot == kNone || HasCallbacks(_records[e.slot])) return true;
    }
    return false;
}

// Here `local` excludes the record's own delay and is negative while that delay lasts. The result
// is the smallest wait found among the record and its children, or infinity.
double TweenManager::SecondsToCallback(const Record& r, double local) const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    double best = kNever;
    if (r.onComplete || r.onUpdate) best = std::max(0.0, Span(r) - r.delay - local);
    if (!r.isSequence) return best;
    for (const Element& e : r.elements) {
        if (e.done) continue;
        if (e.slot == kNone) {
            best = std::min(best, std::max(0.0, e.at - local));
            continue;
        }
        const Record& child = _records[e.slot];
        if (!HasCallbacks(child)) continue;
        const double childLocal = local - e.at - child.delay;
        // A child not yet started reports the wait until its start, which is no later than its
        // callback. At local 1, a child placed at 2 with delay 0.5 gives 1.5.
        best = std::min(best, childLocal < 0 ? -childLocal : SecondsToCallback(child, childLocal));
    }
    return best;
}

std::optional<double> TweenManager::NextCallbackTime() const {
    const double now = Clock::Current().GetTime();
    double best = std::numeric_limits<double>::infinity();
    for (Tween t : _topLevel) {
        const Record* r = Find(t);
        if (!r || r->parent != kNone || r->paused || r->unscaled || r->loops < 0 || Held(*r, false)) continue;
        if (!HasCallbacks(*r)) continue;
        best = std::min(best, now + SecondsToCallback(*r, r->elapsed - r->delay));
    }
    if (best == std::numeric_limits<double>::infinity()) return std::nullopt;
    return best;
}

bool TweenManager::Held(const Record& r, bool frozen) {
    return r.group && (frozen ? r.group->IsFrozen() : r.group->IsPaused());
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (Tween t : _topLevel) {
        const Record* r = Find(t);
        // A sequence counts as one, whatever it holds.
        if (r && r->parent == kNone) ++count;
    }
    return count;
}

void TweenManager::Reset() {
    for (uint32_t slot = 0; slot < _records.size(); ++slot) Bury(slot);
    _topLevel.clear();
    // During a tick the records may still be in use, so the sweep is left to the end of that Tick;
    // the emptied list stops its loop.
    if (!_ticking) Sweep();
}

}  // namespace engine
