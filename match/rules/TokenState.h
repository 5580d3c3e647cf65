#pragma once

#include <cstdint>

#include "match/rules/CellId.h"

/// One token of a seat: at home, on the board, in flight, or finished on its end cell.
struct TokenState {
    /// 0 to 3: the token's home slot.
    int8_t index = 0;
    /// Steps from the start cell, 0 to 56.
    int8_t curStep = 0;
    bool isOutHome = false;
    /// The cell the token stands on; none while at home or moving.
    CellId cell = kNoCell;
    /// When the token joined its cell, so tokens sharing a cell keep their arrival order.
    uint32_t arrival = 0;

    bool operator==(const TokenState&) const = default;
};
