#include "engine/ui/PointerInputSource.h"

namespace engine::ui {

PointerInputSource::PointerInputSource(std::shared_ptr<EventSystem> events)
    : _events(events ? std::move(events) : std::make_shared<EventSystem>()) {}

void PointerInputSource::Push(Phase phase, Vector2 screenPosition) {
    _queue.push_back({phase, screenPosition});
}

void PointerInputSource::Poll() {
    // Handlers may queue more samples (a test driving the next touch); those wait for the next frame.
    std::vector<Sample> samples;
    samples.swap(_queue);
    for (const Sample& s : samples) {
        switch (s.phase) {
            case Phase::Down:
                _events->PointerDown(s.position);
                break;
            case Phase::Move:
                _events->PointerMove(s.position);
                break;
            case Phase::Up:
                _events->PointerUp(s.position);
                break;
        }
    }
}

}  // namespace engine::ui
