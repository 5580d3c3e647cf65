/*
 * Converts points between screen pixels, canvas units and world units with scales and offsets.
 * World and screen positions are converted by way of canvas space, so the centre offset and the
 * pixel scale are each applied in their own step. Where a divisor is zero or negative, the scale
 * falls back to 1.
 */
#include "engine/ui/CanvasCamera.h"

#include "engine/Platform.h"

namespace engine::ui {

CanvasCamera::CanvasCamera(Vector2 screenSize, Vector2 canvasSize, Vector3 center)
    : _screen(screenSize), _canvas(canvasSize), _center(center) {}

CanvasCamera CanvasCamera::FromPlatform(float referenceWidth) {
    const Vector2 screen{static_cast<float>(Platform::ScreenWidth()),
                         static_cast<float>(Platform::ScreenHeight())};
    // Keeps the screen's proportions: a 1440 by 2560 screen at reference width 1080 gives a height
    // of 1920.
    const float height = screen.x > 0 ? referenceWidth * screen.y / screen.x : 0.0f;
    return CanvasCamera(screen, {referenceWidth, height});
}

float CanvasCamera::PixelsPerUnit() const {
    return _canvas.x > 0 && _screen.x > 0 ? _screen.x / _canvas.x : 1.0f;
}

Vector2 CanvasCamera::ScreenToCanvas(Vector2 screen) const {
    // Each axis has its own scale, so a canvas of other proportions than the screen is stretched
    // to cover it.
    const float sx = _screen.x > 0 ? _canvas.x / _screen.x : 1.0f;
    const float sy = _screen.y > 0 ? _canvas.y / _screen.y : 1.0f;
    return {screen.x * sx, screen.y * sy};
}

Vector2 CanvasCamera::CanvasToScreen(Vector2 canvas) const {
    const float sx = _canvas.x > 0 ? _screen.x / _canvas.x : 1.0f;
    const float sy = _canvas.y > 0 ? _screen.y / _canvas.y : 1.0f;
    return {canvas.x * sx, canvas.y * sy};
}

Vector2 CanvasCamera::WorldToCanvas(Vector3 world) const {
    // Adding half the size moves the origin from the centre to the lower-left corner: on a 1080 by
    // 1920 canvas centred at zero, world (0, 0) becomes (540, 960).
    return {world.x - _center.x + _canvas.x / 2, world.y - _center.y + _canvas.y / 2};
}

Vector3 CanvasCamera::CanvasToWorld(Vector2 canvas) const {
    return {canvas.x - _canvas.x / 2 + _center.x, canvas.y - _canvas.y / 2 + _center.y, 0};
}

Vector3 CanvasCamera::ScreenToWorld(Vector2 screen) const {
    return CanvasToWorld(ScreenToCanvas(screen));
}

Vector2 CanvasCamera::WorldToScreen(Vector3 world) const {
    return CanvasToScreen(WorldToCanvas(world));
}

}  // namespace engine::ui
