#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace engine {

/// Blending straight into the pixels a software renderer draws on, for the two draws SDL's own
/// software path makes dear: a see-through fill (a dimming veil over the whole screen) and a turned
/// picture (SDL makes, turns and frees a whole surface for each).
namespace SoftwareBlend {

/// 32-bit pixels with 8-bit channels at the given bit shifts (no alpha channel when hasAlpha is off).
struct Pixels {
    uint8_t* data = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    int rShift = 16, gShift = 8, bShift = 0, aShift = 24;
    bool hasAlpha = true;
};

/// A rectangle of pixels, [x, x + w) × [y, y + h).
struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

/// RGBA, 0..255 a channel.
struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// Blends `color` over `area` (clipped to the pixels) exactly as SDL's software renderer blends a
/// filled rectangle.
void Fill(const Pixels& target, Area area, Rgba color);

/// A picture's pixels as RGBA bytes in memory order.
struct Picture {
    const uint8_t* data = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

/// Blends `picture`, sampled bilinearly (transparent outside it) and multiplied by `mod`, over the
/// parallelogram of output pixels whose corner at the picture's top-left is `topLeft`, with its top
/// edge along `right` and its left edge along `down`; only pixels inside `clip` change. Nothing is
/// drawn when the edges are parallel.
void Transformed(const Pixels& target, Area clip, const Picture& picture, Vector2 topLeft, Vector2 right,
                 Vector2 down, Rgba mod);

/// Blends `picture`, stretched bilinearly over the output rectangle `to` (its edge texels repeated,
/// as SDL's linear stretch does) and multiplied by `mod`; only pixels inside `clip` change. With
/// `copy`, the samples replace the pixels instead (but for fully clear ones, which are left as they
/// are), as a copy made ready onto a cleared picture wants.
void Stretched(const Pixels& target, Area clip, const Picture& picture, Area to, Rgba mod, bool copy = false);

}  // namespace SoftwareBlend

}  // namespace engine
