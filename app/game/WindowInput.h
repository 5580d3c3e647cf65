#pragma once

#include <optional>
#include <string>

#include "engine/FrameHooks.h"
#include "engine/Math.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class GameObject;
class WindowBackend;
}  // namespace engine

/// Feeds the window's pointer to the UI and its application events to the frame loop. The canvas
/// stands in for the screen, one pixel a canvas unit, so a resized, letterboxed window still maps
/// clicks onto the layout.
class WindowInput : public engine::IInputSource {
public:
    explicit WindowInput(engine::WindowBackend& window) : _window(window) {}

    void Poll() override;

private:
    engine::WindowBackend& _window;
    engine::ui::EventSystem _events;
};

/// The node's centre in window coordinates (screen points, origin top-left), by inverting the
/// window's affine window-to-canvas mapping.
std::optional<engine::Vector2> WindowPointOf(engine::WindowBackend& window, const std::string& path);
std::optional<engine::Vector2> WindowPointOf(engine::WindowBackend& window, engine::GameObject* node);
