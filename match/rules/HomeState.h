#pragma once

#include <cstdint>

/// Where a seat is within its turn: it must roll, or it has rolled and must move.
enum class HomeState : int8_t { Roll = 0, Move = 1 };
