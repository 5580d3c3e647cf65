#pragma once

#include <cstdint>
#include <vector>

#include "config/TableSchema.h"

namespace VekConfig {

/// A scratch-card intervention: the card, a use count and the prize items it names.
struct ScratchCardInterveneDefine {
    int32_t CardID = 0;
    int32_t Times = 0;
    std::vector<int32_t> RewardItemList;
    bool isRandomReward = false;

    bool operator==(const ScratchCardInterveneDefine&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Field<0x10000, &ScratchCardInterveneDefine::CardID>{"CardID"},
            Field<0x10001, &ScratchCardInterveneDefine::Times>{"Times"},
            Field<0x10002, &ScratchCardInterveneDefine::RewardItemList>{"RewardItemList"},
            Field<0x70003, &ScratchCardInterveneDefine::isRandomReward>{"isRandomReward"},
        };
    }
};

}  // namespace VekConfig
