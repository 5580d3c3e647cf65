/*
 * Interpolates points and converts between world, screen and canvas coordinates. The conversions
 * share one camera view, read afresh on each call, so a change through SetMainCamera affects the
 * next conversion.
 */
#include "shell/VectorTools.h"

#include <optional>
#include <utility>

#include "engine/Platform.h"

namespace Framework {
namespace {

std::optional<CameraView>& SetCamera() {
    static std::optional<CameraView> camera;
    return camera;
}

// Until the screen code sets one, the camera shows the canvas centred on the world origin.
CameraView MainCamera() {
    // Built anew while no camera is set, so it follows a change of the platform's screen size.
    if (SetCamera()) return *SetCamera();
    CameraView camera;
    camera.screenSize = {static_cast<float>(engine::Platform::ScreenWidth()),
                         static_cast<float>(engine::Platform::ScreenHeight())};
    return camera;
}

}  // namespace

engine::Vector3 VectorTools::GetBetweenPoint(engine::Vector3 start, engine::Vector3 end, float percent) {
    if (engine::Vector3::Distance(start, end) < 0.00001f) return start;
    return start + (end - start) * percent;
}

// For x values 0, 10, 10 and t = 0.5, a is 5, b is 10 and the result is 7.5.
engine::Vector3 VectorTools::Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t) {
    const engine::Vector3 a = p0 + (p1 - p0) * t;
    const engine::Vector3 b = p1 + (p2 - p1) * t;
    return a + (b - a) * t;
}

void VectorTools::SetMainCamera(std::optional<CameraView> camera) {
    SetCamera() = std::move(camera);
}

CameraView VectorTools::GetMainCamera() {
    return MainCamera();
}

engine::Vector2 VectorTools::World2Screen(engine::Vector3 pos) {
    const CameraView cam = MainCamera();
    const float k = cam.PixelsPerUnit();
    // At 100 pixels per unit, centre x 1 and width 1080, world x 2 lands at 100 + 540 = 640.
    return {(pos.x - cam.center.x) * k + cam.screenSize.x / 2,
            (pos.y - cam.center.y) * k + cam.screenSize.y / 2};
}

engine::Vector3 VectorTools::Screen2World(engine::Vector2 pos) {
    const CameraView cam = MainCamera();
    // The inverse of World2Screen for x and y, so it needs a scale other than zero.
    const float k = cam.PixelsPerUnit();
    return {(pos.x - cam.screenSize.x / 2) / k + cam.center.x,
            (pos.y - cam.screenSize.y / 2) / k + cam.center.y, 0};
}

engine::Vector2 VectorTools::World2UI(engine::Vector3 pos) {
    return Screen2UI(World2Screen(pos));
}

engine::Vector2 VectorTools::Screen2UI(engine::Vector2 pos) {
    const CameraView cam = MainCamera();
    // Width sets the scale for both axes, which keeps proportions: 1080 units on 540 pixels
    // doubles x and y. A zero width would otherwise divide by zero.
    const float w = cam.screenSize.x > 0 ? cam.screenSize.x : 1.0f;
    return {(pos.x - cam.screenSize.x / 2) * cam.referenceWidth / w,
            (pos.y - cam.screenSize.y / 2) * cam.referenceWidth / w};
}

}  // namespace Framework
