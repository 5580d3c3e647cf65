#pragma once

namespace engine {

/// The fixed edges of a nine-slice sprite, in sprite pixels.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

}  // namespace engine
