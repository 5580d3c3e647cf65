#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "scratch/SarnConst.h"

/// The saved scratch-card stock (key "SarnScratchCardData").
class SarnScratchCardData {
public:
    /// Seconds until the next restored card as last set; 0 when the stock is full.
    int32_t ResumeCountDown = 0;
    /// One count per card id of the card table.
    std::map<int32_t, int32_t> UsedCardCountDic;
    int32_t saveResumeNum = 0;

    /// A full stock with no card ids.
    SarnScratchCardData() = default;
    /// A full stock with a count of 0 for each card id.
    explicit SarnScratchCardData(const std::vector<int32_t>& cardIds);

    /// Cards in stock, always within 0 … CardNumMax.
    int32_t CardRemain() const { return _cardRemain; }
    /// Stores `value` clamped to 0 … CardNumMax.
    void SetCardRemain(int64_t value);

    static std::string_view TypeName() { return "SarnScratchCardData"; }

    bool operator==(const SarnScratchCardData&) const = default;

private:
    int32_t _cardRemain = SarnConst::CardNumMax;
};

void to_json(nlohmann::ordered_json& json, const SarnScratchCardData& data);
/// Assigns the members the text names; counts replace those of the same card id, others stay.
void from_json(const nlohmann::ordered_json& json, SarnScratchCardData& data);
