#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The SDK's prize vocabulary (not the wallet's ItemType; nothing converts between them).
enum class RewardType : int32_t { Cash = 0, Coin = 1, Life = 2, Piece = 3, Card = 4, Null = 5 };

/// "Cash", "Coin", "Life", "Piece", "Card" or "Null".
std::string RewardTypeName(RewardType type);
/// Exact, case-sensitive match of a prize type name; any other name gives Cash.
RewardType RewardTypeFromName(std::string_view name);
