#pragma once

#include <cstdint>

namespace engine {

/// Refers to a job started on the Scheduler. Copyable and safe to use after the job
/// ended: it then simply reports that the job is not running.
class JobHandle {
  public:
    JobHandle() = default;

    /// Cancels the job: its coroutine frame is destroyed and it never resumes. A job
    /// that stops itself from its own step ends at its next wait.
    void Stop();
    bool IsRunning() const;
    bool IsNone() const { return _generation == 0; }

    bool operator==(const JobHandle&) const = default;

  private:
    friend class Scheduler;
    JobHandle(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}

    uint32_t _slot = 0;
    uint32_t _generation = 0;  // 0: no job
};

}  // namespace engine
