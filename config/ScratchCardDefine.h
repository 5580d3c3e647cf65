/*
 * Defines a table row that nests another table type: CardSprite has its own Fields() tuple, and
 * comparing two cards also compares the atlas path and sprite name inside it.
 */
#pragma once

#include <cstdint>

#include "config/AtlasStructure.h"
#include "config/TableSchema.h"

namespace VekConfig {

/// One scratch-card look.
struct ScratchCardDefine {
    int32_t CardID = 0;
    int32_t CardForm = 0;
    AtlasStructure CardSprite;

    bool operator==(const ScratchCardDefine&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Field<0x10000, &ScratchCardDefine::CardID>{"CardID"},
            Field<0x10001, &ScratchCardDefine::CardForm>{"CardForm"},
            Field<0x90002, &ScratchCardDefine::CardSprite>{"CardSprite"},
        };
    }
};

}  // namespace VekConfig
