#pragma once

#include <memory>

#include "engine/Math.h"
#include "engine/render/IRenderer.h"

namespace engine {

/// A renderer that draws into memory with SDL's software renderer; needs no video driver, and
/// the same draws give the same pixels on every run.
class OffscreenBackend {
public:
    /// A canvas of canvasSize units drawn at pixelScale output pixels per unit; nothing (logged)
    /// when SDL cannot create it.
    static std::unique_ptr<IRenderer> Create(Vector2 canvasSize = {1080, 1920}, float pixelScale = 1);
};

}  // namespace engine
