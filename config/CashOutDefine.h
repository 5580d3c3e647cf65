/*
 * Defines a table row that mixes plain numbers, an enumeration, nested ranges and lists. Fields()
 * describes them all with the same Field form, leaving the member's type to tell a single range
 * such as Round_Normal from a list such as Round_Ratio.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "config/CashOutType.h"
#include "config/RangeFloatValue.h"
#include "config/RangeIntValue.h"
#include "config/TableSchema.h"

namespace VekConfig {

/// One cash-out target and how its progress advances.
struct CashOutDefine {
    int32_t CashOutNum = 0;
    // The type is written with its namespace because the member has the same name and hides the
    // enumeration inside this struct.
    VekConfig::CashOutType CashOutType = VekConfig::CashOutType::cash;
    int32_t CashOutCondition = 0;
    int32_t InitRemainCount = 0;
    RangeIntValue Round_Normal;
    std::vector<float> ProgressTarget;
    std::vector<RangeIntValue> Round_Ratio;
    std::vector<RangeFloatValue> ReduceRatio;

    bool operator==(const CashOutDefine&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Field<0x10000, &CashOutDefine::CashOutNum>{"CashOutNum"},
            Field<0x80001, &CashOutDefine::CashOutType>{"CashOutType"},
            Field<0x10002, &CashOutDefine::CashOutCondition>{"CashOutCondition"},
            Field<0x10003, &CashOutDefine::InitRemainCount>{"InitRemainCount"},
            Field<0x90004, &CashOutDefine::Round_Normal>{"Round_Normal"},
            Field<0x50005, &CashOutDefine::ProgressTarget>{"ProgressTarget"},
            Field<0x90006, &CashOutDefine::Round_Ratio>{"Round_Ratio"},
            Field<0x90007, &CashOutDefine::ReduceRatio>{"ReduceRatio"},
        };
    }
};

}  // namespace VekConfig
