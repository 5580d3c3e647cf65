#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace Framework {

/// A list of argument-less actions run together. Adding and removing are safe from any thread;
/// Invoke runs the actions as they stood when it began, outside the lock.
class MulticastAction {
  public:
    /// Returns the id that Remove takes.
    int Add(std::function<void()> action);
    void Remove(int id);
    void Invoke();

  private:
    struct Slot {
        int id;
        std::function<void()> action;
    };

    std::mutex _lock;
    std::vector<Slot> _slots;
    int _nextId = 1;
};

}  // namespace Framework
