/*
 * Converts prize types to and from their names through one table.
 */
#include "sdk/RewardType.h"

#include <array>

namespace {

// A name's position is its enum value, so both must keep the same order: "Life" sits at 2.
constexpr std::array<std::string_view, 6> kNames = {"Cash", "Coin", "Life", "Piece", "Card", "Null"};

}  // namespace

std::string RewardTypeName(RewardType type) {
    // A negative value becomes huge in this cast, so the one bound below rejects it too.
    auto index = static_cast<size_t>(type);
    return index < kNames.size() ? std::string(kNames[index]) : std::string();
}

RewardType RewardTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<RewardType>(i);
    }
    return RewardType::Cash;
}
