#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/backend/WindowEvents.h"
#include "engine/render/IRenderer.h"

namespace engine {

struct WindowOptions {
    std::string title = "Quadrace";
    /// Window size in screen points.
    int width = 540;
    int height = 960;
    /// Canvas width in canvas units; the height follows the window's initial aspect ratio. Later
    /// resizing keeps the canvas and letterboxes it.
    float canvasWidth = 1080;
    bool resizable = true;
    bool vsync = true;
    /// Canvas height in canvas units; 0 follows the window's initial aspect ratio.
    float canvasHeight = 0;
};

/// A desktop window that shows the canvas, scaled to fit and centred, sharp on high-density screens,
/// and turns mouse and window events into canvas pointer and application events.
class WindowBackend {
public:
    /// Nothing (logged) when no window can be opened.
    static std::unique_ptr<WindowBackend> Create(const WindowOptions& options = {});
    /// An error message box with one button, shown before or without a game window; returns when
    /// the player closes it. False when no message box could be shown.
    static bool ShowErrorMessage(const std::string& title, const std::string& text);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    IRenderer& Renderer();
    /// Collects the events that arrived since the last call.
    WindowEvents PollEvents();
    /// Waits up to `seconds` for an event (input, a window change), leaving it to PollEvents.
    void WaitForEvent(double seconds);
    /// True when an OpenGL renderer string names a software rasteriser.
    static bool IsSoftwareRasterizer(std::string_view glRenderer);
    /// Canvas position of a point in window coordinates (screen points, origin top-left).
    Vector2 WindowToCanvas(Vector2 windowPoint) const;
    /// Size of the window's drawable area in output pixels.
    Vector2 OutputSize() const;
    void SetTitle(const std::string& title);
    /// Asks for typed text (on a phone, brings up its keyboard) while a text field has the focus.
    void SetTextInput(bool on);
    /// The SDL renderer drawing the window ("software", "opengl", ...).
    std::string RendererName() const;

private:
    WindowBackend() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
