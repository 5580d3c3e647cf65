#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "engine/Math.h"

// Where the standard library is libstdc++ (12 on), whose integer distribution over a 64-bit generator is
// known, Random::Range makes the same draws inline; elsewhere it calls the library's own distribution.
#if defined(__GLIBCXX__) && defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE >= 12 && defined(__SIZEOF_INT128__)
#define QUADRACE_INLINE_INT_RANGE 1
#endif

namespace engine {

/// The 64-bit Mersenne Twister (the sequence of std::mt19937_64 for the same seed), kept in the header
/// so that the draws inline into the rules that make a great many of them.
class MersenneTwister64 {
public:
    using result_type = uint64_t;
    static constexpr int kStateSize = 312;

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }

    explicit MersenneTwister64(uint64_t seed = 5489u) { Seed(seed); }

    void Seed(uint64_t seed) {
        _state[0] = seed;
        for (int i = 1; i < kStateSize; ++i)
            _state[i] = 6364136223846793005ull * (_state[i - 1] ^ (_state[i - 1] >> 62)) + static_cast<uint64_t>(i);
        _next = kStateSize;
    }

    uint64_t operator()() {
        if (_next >= kStateSize) Twist();
        uint64_t y = _state[_next++];
        y ^= (y >> 29) & 0x5555555555555555ull;
        y ^= (y << 17) & 0x71D67FFFEDA60000ull;
        y ^= (y << 37) & 0xFFF7EEE000000000ull;
        y ^= y >> 43;
        return y;
    }

    bool operator==(const MersenneTwister64&) const = default;

private:
    /// Regenerates the whole state block.
    void Twist();

    std::array<uint64_t, kStateSize> _state;
    int _next = kStateSize;
};

/// A seedable uniform generator. Random::Global() is the one process-wide source the
/// game draws from; rules that a test or the simulator must control take a Random& instead.
class Random {
public:
    explicit Random(uint64_t seed = 5489u) : _gen(seed) {}

    void Seed(uint64_t seed) { _gen.Seed(seed); }
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
#if defined(QUADRACE_INLINE_INT_RANGE)
        // Scaled by a 128-bit product, with the rejection that keeps it unbiased: the draws of
        // std::uniform_int_distribution, so seeded sequences stay as they were.
        const uint64_t range = static_cast<uint64_t>(maxExclusive) - static_cast<uint64_t>(minInclusive);
        unsigned __int128 product = static_cast<unsigned __int128>(_gen()) * range;
        uint64_t low = static_cast<uint64_t>(product);
        if (low < range) [[unlikely]] {
            const uint64_t threshold = (0 - range) % range;
            while (low < threshold) {
                product = static_cast<unsigned __int128>(_gen()) * range;
                low = static_cast<uint64_t>(product);
            }
        }
        return static_cast<int>(static_cast<uint64_t>(minInclusive) + static_cast<uint64_t>(product >> 64));
#else
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(_gen);
#endif
    }
    /// Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        // Draw on the closed interval: the upper bound is reachable, as the game's float ranges expect.
        const uint64_t raw = _gen() >> 40;  // 24 bits
        const float unit = static_cast<float>(raw) / static_cast<float>((1u << 24) - 1);
        return minInclusive + (maxInclusive - minInclusive) * unit;
    }
    /// Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    /// A uniformly distributed point inside the unit circle.
    Vector2 InsideUnitCircle();

    /// The raw 64-bit draws.
    MersenneTwister64& Engine() { return _gen; }

    static Random& Global();

private:
    MersenneTwister64 _gen;
};

}  // namespace engine
