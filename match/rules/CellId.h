#pragma once

#include <cstdint>

/// A board cell: 0 to 51 are the outer track keys, 52 + k is the home-column cell of key k.
using CellId = int8_t;

inline constexpr CellId kNoCell = -1;
