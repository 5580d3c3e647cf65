/*
 * Declares a plain row record whose Fields() list drives both reading and writing through the
 * schema templates, tying each stored tag to one member.
 */
#pragma once

#include <cstdint>

#include "config/AtlasStructure.h"
#include "config/CardRewardType.h"
#include "config/TableSchema.h"

namespace VekConfig {

/// One prize a scratch card can show, with its draw weight.
struct ScratchCardItemDefine {
    int32_t ItemID = 0;
    int32_t FromCard = 0;
    CardRewardType RewardType = CardRewardType::Coin;
    int32_t RewardNum = 0;
    float Probably = 0;
    AtlasStructure CardSprite;

    bool operator==(const ScratchCardItemDefine&) const = default;

    static constexpr auto Fields() {
        // The high 16 bits of a tag are the member's type code and the low 16 its position, so
        // 0x80002 is an enum (8) at position 2. Inserting a field mid-list means renumbering those
        // after it.
        return std::tuple{
            Field<0x10000, &ScratchCardItemDefine::ItemID>{"ItemID"},
            Field<0x10001, &ScratchCardItemDefine::FromCard>{"FromCard"},
            Field<0x80002, &ScratchCardItemDefine::RewardType>{"RewardType"},
            Field<0x10003, &ScratchCardItemDefine::RewardNum>{"RewardNum"},
            Field<0x50004, &ScratchCardItemDefine::Probably>{"Probably"},
            Field<0x90005, &ScratchCardItemDefine::CardSprite>{"CardSprite"},
        };
    }
};

}  // namespace VekConfig
