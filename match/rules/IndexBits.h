#pragma once

#include <array>
#include <cstdint>

/// A set of indices 0 to Width-1 held as bits (bit i for index i), for the rules that build a set and
/// draw one of its members: built in a register, counted and indexed by table, so that neither the
/// building stores to memory one member at a time nor the pick walks the bits.
template <int Width>
class IndexBits {
public:
    static_assert(Width > 0 && Width <= 8, "the tables hold sets of up to eight indices");

    /// How many indices the set holds.
    static int Count(unsigned bits) { return kCounts[bits & kAll]; }
    /// The n-th index of the set in ascending order (0 <= n < Count).
    static int Nth(unsigned bits, int n) { return kNth[bits & kAll][n]; }

private:
    static constexpr unsigned kAll = (1u << Width) - 1;

    static constexpr std::array<uint8_t, kAll + 1> kCounts = [] {
        std::array<uint8_t, kAll + 1> counts{};
        for (unsigned bits = 1; bits <= kAll; ++bits)
            counts[bits] = static_cast<uint8_t>(counts[bits & (bits - 1)] + 1);
        return counts;
    }();
    static constexpr std::array<std::array<uint8_t, Width>, kAll + 1> kNth = [] {
        std::array<std::array<uint8_t, Width>, kAll + 1> nth{};
        for (unsigned bits = 0; bits <= kAll; ++bits) {
            int n = 0;
            for (int i = 0; i < Width; ++i)
                if ((bits >> i) & 1) nth[bits][n++] = static_cast<uint8_t>(i);
        }
        return nth;
    }();
};
