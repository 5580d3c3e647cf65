#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/AtlasPathDefine.h"
#include "config/AudioConfigDefine.h"
#include "config/CashOutDefine.h"
#include "config/ItemDefine.h"
#include "config/ScratchCardDefine.h"
#include "config/ScratchCardInterveneDefine.h"
#include "config/ScratchCardItemDefine.h"
#include "config/ScratchCardRewardsDefine.h"
#include "config/TableLogger.h"
#include "config/TableReader.h"
#include "config/TableSchema.h"
#include "config/TableWriter.h"
#include "config/UserNameDefine.h"

namespace VekConfig {

/// Every design-time table, rows in file order, plus four indexes that point at the rows
/// themselves. The indexes are rebuilt by Deserialize; changing a list afterwards
/// invalidates them.
class TableConfig {
  public:
    TableConfig() = default;
    TableConfig(const TableConfig&) = delete;
    TableConfig& operator=(const TableConfig&) = delete;

    VekConfig::TableLogger TableLogger;
    std::vector<AtlasPathDefine> AtlasPath;
    std::vector<AudioConfigDefine> AudioConfig;
    std::vector<CashOutDefine> CashOut;
    std::vector<ItemDefine> Item;
    std::vector<UserNameDefine> UserName;
    std::vector<ScratchCardDefine> ScratchCard;
    std::vector<ScratchCardInterveneDefine> ScratchCardIntervene;
    std::vector<ScratchCardItemDefine> ScratchCardItem;
    std::vector<ScratchCardRewardsDefine> ScratchCardRewards;

    /// The schema's build id, written into every exported file's header.
    static std::string_view GetBuildID() { return "7993cd5dba9e161b50f0636b8472919c"; }

    /// Appends the body's rows to the tables, then builds the indexes. Throws TableReadError
    /// on a value crossing its record's bound or a duplicate index key.
    static void Deserialize(TableConfig& ins, TableReader& reader);
    /// Writes every row of every table as a body that Deserialize reads back.
    static void Serialize(const TableConfig& ins, TableWriter& writer);

    /// The indexed row, or `def` when the key is absent; with no `def`, a miss is logged to
    /// TableLogger and the answer is null.
    ItemDefine* GetItemByItemType(ItemType itemType, ItemDefine* def = nullptr);
    ScratchCardDefine* GetScratchCardByCardID(int32_t cardID, ScratchCardDefine* def = nullptr);
    ScratchCardItemDefine* GetScratchCardItemByItemID(int32_t itemID, ScratchCardItemDefine* def = nullptr);
    ScratchCardRewardsDefine* GetScratchCardRewardsByRewardType(CardRewardType rewardType,
                                                                ScratchCardRewardsDefine* def = nullptr);

    /// Empties the nine tables and the four indexes.
    void Clear();

    static constexpr auto Fields() {
        return std::tuple{
            Field<0xa0000, &TableConfig::AtlasPath>{"AtlasPath"},
            Field<0xa0001, &TableConfig::AudioConfig>{"AudioConfig"},
            Field<0xa0002, &TableConfig::CashOut>{"CashOut"},
            Field<0xa0003, &TableConfig::Item>{"Item"},
            Field<0xa0004, &TableConfig::UserName>{"UserName"},
            Field<0xa0005, &TableConfig::ScratchCard>{"ScratchCard"},
            Field<0xa0006, &TableConfig::ScratchCardIntervene>{"ScratchCardIntervene"},
            Field<0xa0007, &TableConfig::ScratchCardItem>{"ScratchCardItem"},
            Field<0xa0008, &TableConfig::ScratchCardRewards>{"ScratchCardRewards"},
        };
    }

  private:
    void BuildIndexes();

    std::unordered_map<ItemType, ItemDefine*> _ItemByItemType;
    std::unordered_map<int32_t, ScratchCardDefine*> _ScratchCardByCardID;
    std::unordered_map<int32_t, ScratchCardItemDefine*> _ScratchCardItemByItemID;
    std::unordered_map<CardRewardType, ScratchCardRewardsDefine*> _ScratchCardRewardsByRewardType;
};

}  // namespace VekConfig
