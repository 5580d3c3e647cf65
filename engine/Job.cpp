/*
 * Moves control between nested coroutines and records on the chain's root what a suspended job
 * waits for. Awaiting a job links it to its parent and transfers straight into it; when it ends
 * without failure, control transfers back. The wait types store a kind, plus a due time or
 * predicate where needed, on the root, so whoever resumes the chain reads a single promise at
 * whatever depth it is suspended.
 */
#include "engine/Job.h"

#include <exception>
#include <string>

#include "engine/Clock.h"
#include "engine/Debug.h"

namespace engine {

void Job::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        // Rethrowing the exception in flight recovers its type; this works because the coroutine
        // calls this function from inside its handler.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Debug::LogException("Job ended by an exception: " + what);
    root->failed = true;
}

std::coroutine_handle<> Job::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& p = finished.promise();
    // A failed chain stops here; the scheduler sees the failure and frees the whole chain.
    if (p.parent && !p.root->failed) {
        // The leaf moves back before the parent runs, or the next resume would target the finished
        // job.
        p.root->leaf = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Job::NestedAwaiter::await_suspend(Handle awaiting) noexcept {
    Handle nested = job.GetHandle();
    promise_type& p = nested.promise();
    p.parent = awaiting;
    // Copying the root keeps one per chain: if A awaits B and B awaits C, C's root is A.
    p.root = awaiting.promise().root;
    p.root->leaf = nested;
    return nested;
}

void Wait::await_suspend(Job::Handle job) const noexcept {
    Job::promise_type& root = *job.promise().root;
    root.waitKind = Job::WaitKind::GameTime;
    // An absolute time: at game time 10, a wait of 2.5 is due at 12.5.
    root.due = Clock::Current().GetTime() + seconds;
}

void WaitRealtime::await_suspend(Job::Handle job) const noexcept {
    Job::promise_type& root = *job.promise().root;
    root.waitKind = Job::WaitKind::RealTime;
    root.due = Clock::Current().GetRealTime() + seconds;
}

void NextFrame::await_suspend(Job::Handle job) const noexcept {
    job.promise().root->waitKind = Job::WaitKind::NextFrame;
}

void WaitUntil::await_suspend(Job::Handle job) const {
    Job::promise_type& root = *job.promise().root;
    root.waitKind = Job::WaitKind::Until;
    root.until = predicate;
}

void WaitForSignal::await_suspend(Job::Handle job) const {
    Job::promise_type& root = *job.promise().root;
    root.waitKind = Job::WaitKind::Signal;
    root.until = predicate;
}

}  // namespace engine
