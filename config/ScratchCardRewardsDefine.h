/*
 * Pairs a reward kind with a sprite as a two-field table record. TableConfig indexes these rows by
 * RewardType, so a kind that appears twice makes loading throw.
 */
#pragma once

#include "config/AtlasStructure.h"
#include "config/CardRewardType.h"
#include "config/TableSchema.h"

namespace VekConfig {

/// The symbol sprite of one scratch-card reward kind.
struct ScratchCardRewardsDefine {
    CardRewardType RewardType = CardRewardType::Coin;
    AtlasStructure CardSprite;

    bool operator==(const ScratchCardRewardsDefine&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Field<0x80000, &ScratchCardRewardsDefine::RewardType>{"RewardType"},
            Field<0x90001, &ScratchCardRewardsDefine::CardSprite>{"CardSprite"},
        };
    }
};

}  // namespace VekConfig
