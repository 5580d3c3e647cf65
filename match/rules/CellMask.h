#pragma once

#include <cstdint>

#include "match/rules/CellId.h"

/// A set of board cells as two 64-bit words, for fast "does any of these tokens stand there" tests.
struct CellMask {
    uint64_t low = 0;
    uint64_t high = 0;

    void Set(CellId cell) {
        if (cell < 0) return;
        const uint64_t bit = uint64_t{1} << (cell & 63);
        if (cell < 64)
            low |= bit;
        else
            high |= bit;
    }
    bool Test(CellId cell) const {
        if (cell < 0) return false;
        return cell < 64 ? (low >> cell) & 1 : (high >> (cell - 64)) & 1;
    }
    CellMask& operator|=(const CellMask& other) {
        low |= other.low;
        high |= other.high;
        return *this;
    }
};
