#pragma once

#include "engine/Math.h"

namespace engine::ui {

/// The main camera's projections. The camera is orthographic over the canvas: one world unit is one
/// canvas unit, the canvas centre sits at world `center`, and the screen shows the whole canvas, so
/// a screen pixel is CanvasSize() / ScreenSize() units. Screen positions are pixels from the
/// lower-left corner (y up); canvas positions are units from the canvas's lower-left corner.
class CanvasCamera {
public:
    /// A camera over a screen of `screenSize` pixels with a canvas of `canvasSize` units.
    CanvasCamera(Vector2 screenSize, Vector2 canvasSize, Vector3 center = {});
    /// The camera over the platform's screen, the canvas matched on width to `referenceWidth`.
    static CanvasCamera FromPlatform(float referenceWidth = 1080);

    Vector2 ScreenSize() const { return _screen; }
    Vector2 CanvasSize() const { return _canvas; }
    Vector3 Center() const { return _center; }
    /// Screen pixels per canvas unit (horizontally).
    float PixelsPerUnit() const;

    /// A screen position as the world point on the plane z = 0.
    Vector3 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector3 world) const;
    Vector2 WorldToCanvas(Vector3 world) const;
    Vector3 CanvasToWorld(Vector2 canvas) const;
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvas) const;

private:
    Vector2 _screen;
    Vector2 _canvas;
    Vector3 _center;
};

}  // namespace engine::ui
