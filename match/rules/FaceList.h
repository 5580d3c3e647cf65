#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

/// Die faces 1 to 6 in ascending order, as the dice steering prefers them. Held as one bit per face
/// (bit n-1 for face n), so that the rules build and filter it with a few bit operations.
class FaceList {
public:
    static constexpr uint8_t kAllFaces = 0x3F;

    /// Walks the faces in ascending order.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using pointer = const int*;
        using reference = int;

        Iterator() = default;
        explicit Iterator(uint8_t bits) : _bits(bits) {}
        int operator*() const { return std::countr_zero(_bits) + 1; }
        Iterator& operator++() {
            _bits &= static_cast<uint8_t>(_bits - 1);
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        uint8_t _bits = 0;
    };

    constexpr FaceList() = default;
    /// The faces whose bits are set (bit n-1 for face n); bits above face 6 are dropped.
    static constexpr FaceList FromBits(unsigned bits) {
        return FaceList(static_cast<uint8_t>(bits & kAllFaces));
    }

    int Count() const { return kCounts[_bits]; }
    bool Empty() const { return _bits == 0; }
    /// The i-th face in ascending order.
    int operator[](int i) const { return i >= 0 && i < 6 ? kNth[_bits][i] : 0; }
    Iterator begin() const { return Iterator(_bits); }
    Iterator end() const { return Iterator(0); }

    void Clear() { _bits = 0; }
    /// Adds a face 1 to 6 (the list stays in ascending order); anything else is refused with false.
    bool Add(int face) {
        if (face < 1 || face > 6) return false;
        _bits |= static_cast<uint8_t>(1u << (face - 1));
        return true;
    }
    /// The same faces without the six.
    FaceList WithoutSix() const { return FaceList(_bits & 0x1F); }

    bool operator==(const FaceList&) const = default;

private:
    constexpr explicit FaceList(uint8_t bits) : _bits(bits) {}

    // Tables rather than std::popcount, which without a popcnt instruction becomes a library call, and
    // rather than a loop over the bits, whose length the die draw makes unpredictable.
    static constexpr std::array<uint8_t, kAllFaces + 1> kCounts = [] {
        std::array<uint8_t, kAllFaces + 1> counts{};
        for (int bits = 1; bits <= kAllFaces; ++bits)
            counts[bits] = static_cast<uint8_t>(counts[bits & (bits - 1)] + 1);
        return counts;
    }();
    /// The i-th face of each set (0 past its end).
    static constexpr std::array<std::array<uint8_t, 6>, kAllFaces + 1> kNth = [] {
        std::array<std::array<uint8_t, 6>, kAllFaces + 1> nth{};
        for (int bits = 0; bits <= kAllFaces; ++bits) {
            int i = 0;
            for (int face = 1; face <= 6; ++face)
                if ((bits >> (face - 1)) & 1) nth[bits][i++] = static_cast<uint8_t>(face);
        }
        return nth;
    }();

    uint8_t _bits = 0;
};

/// The faces written as "1,2,5," (each followed by a comma), as the debug log shows them.
inline std::string FaceListText(const FaceList& faces) {
    std::string text;
    for (int face : faces) {
        text += std::to_string(face);
        text += ',';
    }
    return text;
}
