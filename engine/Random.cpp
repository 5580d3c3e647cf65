#include "engine/Random.h"

#include <cmath>

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(_gen);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on the closed interval: the upper bound is reachable, as the game's float ranges expect.
    const uint64_t raw = _gen() >> 40;  // 24 bits
    const float unit = static_cast<float>(raw) / static_cast<float>((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

Vector2 Random::InsideUnitCircle() {
    const float r = std::sqrt(Value());
    const float a = Range(0.0f, 6.28318530718f);
    return {r * std::cos(a), r * std::sin(a)};
}

Random& Random::Global() {
    static Random global(std::random_device{}());
    return global;
}

}  // namespace engine
