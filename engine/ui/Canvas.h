#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/CanvasCamera.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

/// The root of a UI tree that the canvas drawer draws and the event system hit-tests. A
/// screen-space canvas covers the screen: its rectangle is kept at the screen's canvas size
/// (through a CanvasScaler on the same object, else 1080 units wide) and centred on the world
/// origin. A world canvas keeps the placement it was given.
class Canvas : public Cloneable<Canvas> {
public:
    enum class RenderMode { ScreenSpace, World };

    RenderMode renderMode = RenderMode::ScreenSpace;
    /// Canvases draw in ascending order; equal orders keep the order of the scene roots.
    int sortingOrder = 0;

    /// The canvas size for the platform's current screen.
    Vector2 GetCanvasSize() const;
    /// The camera for the platform's current screen and this canvas.
    CanvasCamera GetCamera() const;
    /// The camera of the canvas that holds `component` (the platform's width-matched camera when none
    /// does), so screen points map to that canvas's units whatever its scaling.
    static CanvasCamera CameraOf(const Component& component);
    /// Sizes and centres a screen-space canvas for the current screen; does nothing for a world one.
    void FitToScreen();

    /// The canvases to draw, in drawing order: the first Canvas met on every path down from the
    /// given roots (a Canvas below another is part of that one's tree), active ones only.
    static std::vector<Canvas*> CollectRoots(const std::vector<GameObject*>& roots);

protected:
    void OnEnable() override { FitToScreen(); }
};

}  // namespace engine::ui
