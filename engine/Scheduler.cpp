#include "engine/Scheduler.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ObjectLifetime.h"
#include "engine/TimeGroup.h"

namespace engine {
namespace {

// Yields null for an owner that is neither a game object nor a component; StartJob then refuses
// such an owner under OwnerActive, since there is no active state to check.
const GameObject* GameObjectOf(const Object* owner) {
    if (!owner) return nullptr;
    if (auto* go = dynamic_cast<const GameObject*>(owner)) return go;
    if (auto* c = dynamic_cast<const Component*>(owner)) return c->GetGameObject();
    return nullptr;
}

// The action is a by-value parameter, so it lives in the coroutine frame until the wait ends and
// goes away with the frame if the job is stopped first.
Job DelayedCall(double seconds, std::function<void()> action) {
    co_await Wait(seconds);
    if (action) action();
}

}  // namespace

void JobHandle::Stop() {
    Scheduler::Instance().Stop(*this);
}
bool JobHandle::IsRunning() const {
    return Scheduler::Instance().IsRunning(*this);
}

Scheduler& Scheduler::Instance() {
    // Never destroyed: singletons that stop their jobs in their destructors may run after static
    // destruction has begun, and must still find the scheduler.
    static auto* instance = new Scheduler();
    return *instance;
}

Scheduler::Scheduler() {
    // The flag decides how much is stopped: destruction ends every job under the key, deactivation
    // only those bound as OwnerActive.
    _destroyListener =
        ObjectLifetime::AddDestroyListener([this](const Object* obj) { OnOwnerGone(obj, true); });
    _deactivateListener =
        ObjectLifetime::AddDeactivateListener([this](const GameObject* obj) { OnOwnerGone(obj, false); });
}

Scheduler::~Scheduler() {
    ObjectLifetime::RemoveListener(_destroyListener);
    ObjectLifetime::RemoveListener(_deactivateListener);
    Reset();
}

JobHandle Scheduler::StartJob(const Object* owner, Job job, JobBinding binding) {
    if (!job.IsValid()) {
        Debug::LogWarning("StartJob: empty job");
        return {};
    }
    const GameObject* ownerObject = GameObjectOf(owner);
    if (owner && !owner->Life()->alive) {
        Debug::LogWarning("StartJob: owner already destroyed; job not started");
        return {};
    }
    if (owner && binding == JobBinding::OwnerActive && !(ownerObject && ownerObject->ActiveInHierarchy())) {
        Debug::LogWarning("StartJob: owner '" + (ownerObject ? ownerObject->GetName() : std::string("?")) +
                          "' is not active; job not started");
        return {};
    }

    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_records.size());
        _records.emplace_back();
    }
    Record& r = _records[slot];
    r.job = std::move(job);
    r.binding = binding;
    r.owner = owner;
    r.ownerObject = ownerObject;
    r.life = owner ? owner->Life() : nullptr;
    r.group = owner ? TimeGroup::Find(owner) : nullptr;
    r.pausedAtWait = 0;
    r.running = false;
    r.stopRequested = false;
    r.waitKind = Job::WaitKind::NextFrame;
    ++_running;
    JobHandle handle(slot, r.generation);
    _order.push_back(handle);

    RunStep(slot);
    if (Live(handle)) {
        if (owner) Index(owner, handle);
        if (ownerObject && ownerObject != owner) Index(ownerObject, handle);
    }
    return handle;
}

JobHandle Scheduler::DelayAction(const Object* owner, double seconds, std::function<void()> action) {
    return StartJob(owner, DelayedCall(seconds, std::move(action)), JobBinding::OwnerLifetime);
}

// A slot alone is not enough, because slots are reused: a handle with generation 1 no longer
// matches after Finish has raised the record to 2. Generation 0 never matches.
bool Scheduler::Live(JobHandle handle) const {
    if (handle._generation == 0 || handle._slot >= _records.size()) return false;
    const Record& r = _records[handle._slot];
    return r.generation == handle._generation && r.job.IsValid();
}

// Turns false as soon as a stop is requested or the owner is dead, even while the record is still
// live and its frame not yet destroyed.
bool Scheduler::IsRunning(JobHandle handle) const {
    if (!Live(handle)) return false;
    const Record& r = _records[handle._slot];
    return !r.stopRequested && (!r.life || r.life->alive);
}

void Scheduler::Stop(JobHandle handle) {
    if (!Live(handle)) return;
    Record& r = _records[handle._slot];
    // A frame cannot be destroyed while it runs; it ends when its step returns.
    if (r.running) {
        r.stopRequested = true;
        return;
    }
    Finish(handle._slot);
}

void Scheduler::StopAll(const Object* owner) {
    if (owner) OnOwnerGone(owner, true);
}

void Scheduler::RunStep(uint32_t slot) {
    Job::Handle root = _records[slot].job.GetHandle();
    {
        Record& r = _records[slot];
        r.running = true;
        r.lastStepFrame = Clock::FrameStamp();
    }
    Job::promise_type& p = root.promise();
    p.waitKind = Job::WaitKind::NextFrame;
    p.until = nullptr;
    (p.leaf ? p.leaf : root).resume();

    // Records may have moved: the step could have started other jobs.
    Record& r = _records[slot];
    r.running = false;
    if (root.done() || p.failed || r.stopRequested) {
        Finish(slot);
        return;
    }
    r.waitKind = p.waitKind;
    r.due = p.due;
    r.pausedAtWait = r.group ? r.group->PausedSeconds() : 0;
}

double Scheduler::DueByClock(const Record& r) {
    // Without a pause the sum adds exactly 0, so the due time stays the one the wait set.
    return r.group ? r.due + (r.group->PausedSeconds() - r.pausedAtWait) : r.due;
}

bool Scheduler::IsDue(uint32_t slot, double now, double realNow) {
    const uint32_t generation = _records[slot].generation;
    Record& r = _records[slot];
    switch (r.waitKind) {
        case Job::WaitKind::NextFrame:
            return true;
        case Job::WaitKind::GameTime:
            return now + kTimeEpsilon >= DueByClock(r);
        case Job::WaitKind::RealTime:
            return realNow + kTimeEpsilon >= r.due;
        case Job::WaitKind::Until:
        case Job::WaitKind::Signal: {
            // A copy: the predicate may stop this very job.
            std::function<bool()> until = r.job.GetHandle().promise().until;
            if (!until) return true;
            try {
                return until();
            } catch (const std::exception& e) {
                Debug::LogException(std::string("Job condition threw: ") + e.what());
            } catch (...) {
                Debug::LogException("Job condition threw");
            }
            Stop(JobHandle(slot, generation));
            return false;
        }
    }
    return true;
}

void Scheduler::Tick() {
    const Clock& clock = Clock::Current();
    const uint64_t frame = Clock::FrameStamp();
    const double now = clock.GetTime();
    const double realNow = clock.GetRealTime();
    // Jobs started during this pass are appended and have already run in this frame, so they
    // are skipped. An index loop: the list grows while it is walked.
    for (size_t i = 0; i < _order.size(); ++i) {
        const JobHandle handle = _order[i];
        if (!Live(handle)) continue;
        const uint32_t slot = handle._slot;
        Record& r = _records[slot];
        if (r.running || r.lastStepFrame >= frame) continue;
        if (r.life && !r.life->alive) {
            Finish(slot);
            continue;
        }
        if (r.group && r.group->IsFrozen()) continue;
        const uint32_t generation = r.generation;
        if (!IsDue(slot, now, realNow)) continue;
        const Record& again = _records[slot];
        if (again.generation != generation || !again.job.IsValid() || again.running) continue;
        RunStep(slot);
    }
    std::erase_if(_order, [this](JobHandle h) { return !Live(h); });
}

std::optional<double> Scheduler::NextDueTime() const {
    const Clock& clock = Clock::Current();
    const double now = clock.GetTime();
    double best = std::numeric_limits<double>::infinity();
    for (const Record& r : _records) {
        if (!r.job.IsValid() || r.stopRequested) continue;
        // A paused group's jobs have no due time until it resumes.
        if (r.group && r.group->IsPaused()) continue;
        switch (r.waitKind) {
            case Job::WaitKind::GameTime:
                best = std::min(best, std::max(DueByClock(r), now));
                break;
            case Job::WaitKind::RealTime:
                if (clock.GetTimeScale() > 0) {
                    double ahead = std::max(0.0, r.due - clock.GetRealTime());
                    best = std::min(best, now + ahead * clock.GetTimeScale());
                }
                break;
            case Job::WaitKind::NextFrame:
            case Job::WaitKind::Until:
                best = std::min(best, now);
                break;
            case Job::WaitKind::Signal:
                if (Signalled(r)) best = std::min(best, now);
                break;
        }
    }
    if (best == std::numeric_limits<double>::infinity()) return std::nullopt;
    return best;
}

bool Scheduler::Signalled(const Record& r) {
    const std::function<bool()>& signal = r.job.GetHandle().promise().until;
    if (!signal) return true;
    // A throwing predicate counts as due: Tick then checks it, logs it and stops the job.
    try {
        return signal();
    } catch (...) {
        return true;
    }
}

void Scheduler::Finish(uint32_t slot) {
    Record& r = _records[slot];
    Job job = std::move(r.job);
    r.life.reset();
    r.group.reset();
    r.owner = nullptr;
    r.ownerObject = nullptr;
    r.running = false;
    r.stopRequested = false;
    if (++r.generation == 0) r.generation = 1;
    _free.push_back(slot);
    --_running;
    // Last: destroying the frame runs destructors that may call back into the scheduler.
    job.Reset();
}

void Scheduler::Index(const void* key, JobHandle handle) {
    std::vector<JobHandle>& list = _byOwner[key];
    // Ended jobs leave stale entries; sweep them whenever the list doubles.
    if (list.size() >= 8 && (list.size() & (list.size() - 1)) == 0) {
        std::erase_if(list, [this](JobHandle h) { return !Live(h); });
    }
    list.push_back(handle);
}

// Works on its own list of handles, because stopping a job runs destructors that may change the
// index. On deactivation the entry stays in place: OwnerLifetime jobs under it must still be found
// when the owner is destroyed.
void Scheduler::OnOwnerGone(const void* key, bool destroyed) {
    auto it = _byOwner.find(key);
    if (it == _byOwner.end()) return;
    std::vector<JobHandle> handles;
    if (destroyed) {
        handles = std::move(it->second);
        _byOwner.erase(it);
    } else {
        handles = it->second;
    }
    for (JobHandle h : handles) {
        if (!Live(h)) continue;
        if (!destroyed && _records[h._slot].binding != JobBinding::OwnerActive) continue;
        Stop(h);
    }
}

void Scheduler::Reset() {
    for (uint32_t slot = 0; slot < _records.size(); ++slot) {
        if (!_records[slot].job.IsValid()) continue;
        // Happens when Reset is called from inside a job's step: that job is only marked, keeps
        // its place in the order, and is finished by RunStep when the step returns.
        if (_records[slot].running) {
            _records[slot].stopRequested = true;
        } else {
            Finish(slot);
        }
    }
    _byOwner.clear();
    std::erase_if(_order, [this](JobHandle h) { return !Live(h); });
}

}  // namespace engine
