#pragma once

#include <memory>
#include <mutex>

namespace Framework {

/// A plain process-wide singleton, created on first use. Creation takes a lock of
/// its own type, so two threads asking at once still get one instance.
template <typename T>
class Singleton {
public:
    static T& Instance() {
        if (T* existing = _instance.get()) return *existing;
        std::lock_guard<std::mutex> lock(_lock);
        if (!_instance) _instance.reset(new T());
        return *_instance;
    }

    /// Drops the instance; the next Instance() builds a fresh one. For tests and shutdown.
    static void ResetInstance() {
        std::lock_guard<std::mutex> lock(_lock);
        _instance.reset();
    }

    static bool HasInstance() { return _instance != nullptr; }

protected:
    Singleton() = default;
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    friend struct std::default_delete<T>;
    static inline std::unique_ptr<T> _instance;
    static inline std::mutex _lock;
};

}  // namespace Framework
