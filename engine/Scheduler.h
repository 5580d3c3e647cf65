#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/Job.h"
#include "engine/JobHandle.h"

namespace engine {

class Object;
class GameObject;
class TimeGroup;
struct ObjectLife;

/// What ends a job besides its handle and its own end.
enum class JobBinding : uint8_t {
    /// The owner's destruction, or its game object leaving the active hierarchy
    /// (the rule for a component's own jobs); refused on an inactive owner.
    OwnerActive,
    /// The owner's destruction only.
    OwnerLifetime,
};

/// Runs jobs and delayed actions on the main thread. A job whose owner lies under a TimeGroup
/// follows the group's time: it does not run while the group is paused. The frame loop calls Tick once
/// per frame, after Update. A started job runs its first step at once, inside
/// StartJob, up to its first wait; after that it is resumed by Tick, at most once
/// per frame and never in the frame in which it last ran. Jobs due in the same frame
/// resume in the order they were started.
class Scheduler {
  public:
    static Scheduler& Instance();

    /// Starts `job` bound to `owner` (a game object or a component; null binds it to nothing).
    /// Returns a handle that is not running when the job was refused or ended in its first step.
    JobHandle StartJob(const Object* owner, Job job, JobBinding binding = JobBinding::OwnerActive);
    /// Calls `action` once `seconds` of game time have passed, on a later frame even for 0.
    /// Bound to the owner's lifetime only.
    JobHandle DelayAction(const Object* owner, double seconds, std::function<void()> action);

    void Stop(JobHandle handle);
    bool IsRunning(JobHandle handle) const;
    /// Stops every job bound to `owner`.
    void StopAll(const Object* owner);

    /// Resumes every job whose wait is over.
    void Tick();

    /// The earliest game time at which a job wants to run (now for jobs that wait for a
    /// frame or a condition, and for a signal once it holds; real-time waits converted at the
    /// current time scale),
    /// or nothing when no job runs. A manual clock can jump straight there.
    std::optional<double> NextDueTime() const;
    int RunningCount() const { return _running; }

    /// Stops every job. For tests and shutdown.
    void Reset();

    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

  private:
    struct Record {
        Job job;  // invalid when the slot is free
        uint32_t generation = 1;
        Job::WaitKind waitKind = Job::WaitKind::NextFrame;
        JobBinding binding = JobBinding::OwnerActive;
        bool running = false;
        bool stopRequested = false;
        double due = 0;
        uint64_t lastStepFrame = 0;
        const Object* owner = nullptr;
        const GameObject* ownerObject = nullptr;
        std::shared_ptr<ObjectLife> life;  // null for an unowned job
        /// The owner's time group, whose time the job follows; null: the clock's.
        std::shared_ptr<TimeGroup> group;
        /// The group's paused seconds when the job began its wait: a game-time wait ends that much
        /// later by the clock for every second the group has paused since.
        double pausedAtWait = 0;
    };

    Scheduler();
    bool Live(JobHandle handle) const;
    void RunStep(uint32_t slot);
    bool IsDue(uint32_t slot, double now, double realNow);
    /// The clock's game time at which a game-time wait ends, the group's pauses included.
    static double DueByClock(const Record& r);
    /// Whether a job waiting for a signal has been signalled.
    static bool Signalled(const Record& r);
    void Finish(uint32_t slot);
    void Index(const void* key, JobHandle handle);
    void OnOwnerGone(const void* key, bool destroyed);

    std::vector<Record> _records;
    /// Every job in the order it was started (ended ones are dropped at the end of Tick), so
    /// the order of resumption never depends on which slots happened to be free.
    std::vector<JobHandle> _order;
    std::vector<uint32_t> _free;
    std::unordered_map<const void*, std::vector<JobHandle>> _byOwner;
    int _running = 0;
    int _destroyListener = 0;
    int _deactivateListener = 0;
};

/// Shorthands for Scheduler::Instance().StartJob and DelayAction.
inline JobHandle StartJob(const Object* owner, Job job, JobBinding binding = JobBinding::OwnerActive) {
    return Scheduler::Instance().StartJob(owner, std::move(job), binding);
}
inline JobHandle DelayAction(const Object* owner, double seconds, std::function<void()> action) {
    return Scheduler::Instance().DelayAction(owner, seconds, std::move(action));
}

}  // namespace engine
