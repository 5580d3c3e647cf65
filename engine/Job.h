#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

/// A resumable job: a C++20 coroutine that the Scheduler resumes once per frame.
/// A function returning Job may `co_await` Wait, WaitRealtime, NextFrame, WaitUntil
/// or another Job (which runs inside this one until it ends). A Job does nothing
/// until it is handed to Scheduler::StartJob; destroying an unstarted Job frees it.
class Job {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// What the job waits for when it is suspended.
    enum class WaitKind : uint8_t { NextFrame, GameTime, RealTime, Until, Signal };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Job get_return_object() noexcept { return Job(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        /// Logs the exception and ends the whole job, nested jobs and their parents included.
        void unhandled_exception();

        /// The outermost job of the chain; it holds the wait and the job to resume.
        promise_type* root = this;
        /// The job that awaits this one, if it runs nested.
        Handle parent;
        // Kept on the root only:
        Handle leaf;  // the innermost running job; null means the root itself
        WaitKind waitKind = WaitKind::NextFrame;
        double due = 0;
        std::function<bool()> until;
        bool failed = false;
    };

    Job() = default;
    Job(Job&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Job& operator=(Job&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    ~Job() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    Handle GetHandle() const { return _handle; }
    /// Destroys the coroutine frame (and with it any job nested in it).
    void Reset() {
        if (_handle) std::exchange(_handle, {}).destroy();
    }

    struct NestedAwaiter;
    /// Awaiting a job runs it nested: at once up to its first wait, and the awaiting
    /// job continues in the same step as the nested one ends.
    NestedAwaiter operator co_await() && noexcept;

  private:
    explicit Job(Handle handle) : _handle(handle) {}

    Handle _handle;
};

struct Job::NestedAwaiter {
    Job job;
    bool await_ready() const noexcept { return !job.IsValid(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}
};

inline Job::NestedAwaiter Job::operator co_await() && noexcept {
    return NestedAwaiter{std::move(*this)};
}

/// Resumes the job on the first frame whose game time is at or after now + `seconds`
/// (always a later frame, also for 0 or less). Reusable: the wait starts when awaited.
struct Wait {
    explicit Wait(double seconds_) : seconds(seconds_) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Job::Handle job) const noexcept;
    void await_resume() const noexcept {}
};

/// Like Wait, in real time: unaffected by the time scale.
struct WaitRealtime {
    explicit WaitRealtime(double seconds_) : seconds(seconds_) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Job::Handle job) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes the job on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Job::Handle job) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes the job on the first later frame on which `predicate` returns true
/// (checked once per frame, from the next frame on).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate_) : predicate(std::move(predicate_)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Job::Handle job) const;
    void await_resume() const noexcept {}
};

/// Like WaitUntil, for a condition that only something outside the frame loop makes true (a message
/// posted from another thread): it is checked on every frame all the same, but the scheduler's next
/// due time counts the job only while the condition already holds, so a manual clock that jumps
/// between due times does not stop for it. The predicate must be cheap and must not change state.
struct WaitForSignal {
    explicit WaitForSignal(std::function<bool()> predicate_) : predicate(std::move(predicate_)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Job::Handle job) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
