#pragma once

#include <cstdint>
#include <random>

#include "engine/Math.h"

namespace engine {

/// A seedable uniform generator. Random::Global() is the one process-wide source the
/// game draws from; rules that a test or the simulator must control take a Random& instead.
class Random {
public:
    explicit Random(uint64_t seed = 5489u) : _gen(seed) {}

    void Seed(uint64_t seed) { _gen.seed(seed); }
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    /// A uniformly distributed point inside the unit circle.
    Vector2 InsideUnitCircle();

    std::mt19937_64& Engine() { return _gen; }

    static Random& Global();

private:
    std::mt19937_64 _gen;
};

}  // namespace engine
