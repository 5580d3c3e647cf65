#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace Framework {

/// A plain process-wide singleton, created on first use. Creation takes a lock of
/// its own type, so two threads asking at once still get one instance.
template <typename T>
class Singleton {
  public:
    static T& Instance() {
        if (T* existing = _published.load(std::memory_order_acquire)) return *existing;
        std::lock_guard<std::mutex> lock(syslock);
        if (!_instance) {
            _instance.reset(new T());
            _published.store(_instance.get(), std::memory_order_release);
        }
        return *_instance;
    }

    /// Drops the instance; the next Instance() builds a fresh one. For tests and shutdown.
    static void ResetInstance() {
        std::lock_guard<std::mutex> lock(syslock);
        _published.store(nullptr, std::memory_order_release);
        _instance.reset();
    }

    static bool HasInstance() { return _published.load(std::memory_order_acquire) != nullptr; }

  protected:
    Singleton() = default;
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

  private:
    friend struct std::default_delete<T>;
    static inline std::unique_ptr<T> _instance;
    // Read without the lock on the fast path, so it is the atomic copy that readers see.
    static inline std::atomic<T*> _published{nullptr};
    static inline std::mutex syslock;
};

}  // namespace Framework
