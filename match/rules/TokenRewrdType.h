#pragma once

#include <cstdint>
#include <string_view>

/// The five kinds of reward token laid on the board.
enum class TokenRewrdType : int8_t { Gold = 0, Mushroom = 1, Leaf = 2, Egg = 3, Ani = 4 };

inline constexpr int kTokenRewrdTypeCount = 5;

/// `TokenType` of a cell without a reward token.
inline constexpr int kNoRewardToken = -1;

constexpr std::string_view TokenRewrdTypeName(TokenRewrdType type) {
    switch (type) {
        case TokenRewrdType::Gold:
            return "Gold";
        case TokenRewrdType::Mushroom:
            return "Mushroom";
        case TokenRewrdType::Leaf:
            return "Leaf";
        case TokenRewrdType::Egg:
            return "Egg";
        case TokenRewrdType::Ani:
            return "Ani";
    }
    return "";
}
