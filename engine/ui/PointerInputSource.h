#pragma once

#include <memory>
#include <vector>

#include "engine/FrameHooks.h"
#include "engine/Math.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

/// The frame loop's input step for the UI: pointer samples queued since the last frame are handed to
/// the event system, in order, when the frame polls.
class PointerInputSource : public IInputSource {
public:
    enum class Phase { Down, Move, Up };

    explicit PointerInputSource(std::shared_ptr<EventSystem> events = std::make_shared<EventSystem>());

    /// Queues a sample in screen pixels (lower-left origin).
    void Push(Phase phase, Vector2 screenPosition);
    void Poll() override;

    EventSystem& Events() { return *_events; }

private:
    struct Sample {
        Phase phase;
        Vector2 position;
    };
    std::shared_ptr<EventSystem> _events;
    std::vector<Sample> _queue;
};

}  // namespace engine::ui
