/*
 * Loads and saves the whole table set and answers keyed lookups on it. Deserialize fills the row
 * vectors through the schema, then builds four hash maps whose values point into those vectors, so
 * the maps hold only while the vectors are neither resized nor cleared. The four getters share one
 * helper that tries the map, then the caller's fallback, then logs the miss.
 */
#include "config/TableConfig.h"

#include <string>

#include "config/GlobalsVector3.h"
#include "config/ItemInfo.h"
#include "config/KeyInt_ValueInt.h"
#include "config/KeyInt_ValueString.h"

namespace VekConfig {

// Checks every record's field list, including the structures no table uses yet.
static_assert(FieldPositionsMatch<TableConfig>() && FieldPositionsMatch<AtlasPathDefine>() &&
              FieldPositionsMatch<AudioConfigDefine>() && FieldPositionsMatch<CashOutDefine>() &&
              FieldPositionsMatch<ItemDefine>() && FieldPositionsMatch<UserNameDefine>() &&
              FieldPositionsMatch<ScratchCardDefine>() && FieldPositionsMatch<ScratchCardInterveneDefine>() &&
              FieldPositionsMatch<ScratchCardItemDefine>() &&
              FieldPositionsMatch<ScratchCardRewardsDefine>() && FieldPositionsMatch<AtlasStructure>() &&
              FieldPositionsMatch<RangeIntValue>() && FieldPositionsMatch<RangeFloatValue>() &&
              FieldPositionsMatch<KeyInt_ValueString>() && FieldPositionsMatch<KeyInt_ValueInt>() &&
              FieldPositionsMatch<GlobalsVector3>() && FieldPositionsMatch<ItemInfo>());

namespace {

std::string KeyText(int32_t key) {
    return std::to_string(key);
}

template <NamedEnum E>
std::string KeyText(E key) {
    return EnumToString(key);
}

template <class K, class Row>
void AddToIndex(std::unordered_map<K, Row*>& index, std::string_view indexName, const K& key, Row& row) {
    // emplace leaves an existing entry alone and reports false, so a repeated key throws instead
    // of silently replacing the first row.
    if (!index.emplace(key, &row).second)
        throw TableReadError("An item with the same key has already been added to " + std::string(indexName) +
                             ". Key: " + KeyText(key));
}

template <class K, class Row>
Row* Lookup(std::unordered_map<K, Row*>& index, const K& key, Row* def, const TableLogger& logger,
            std::string_view missText) {
    if (auto it = index.find(key); it != index.end()) return it->second;
    if (def) return def;
    // Reached only on a miss without a fallback, so passing def also keeps the miss out of the
    // log.
    logger.LogError(std::string(missText) + KeyText(key));
    return nullptr;
}

}  // namespace

// Rows are appended, so loading into a filled config keeps the old rows, and an indexed key
// present in both loads then throws. Call Clear first to reload.
void TableConfig::Deserialize(TableConfig& ins, TableReader& reader) {
    ReadRecord(ins, reader);
    // Must follow the full read: push_back can move a vector's storage, which would leave pointers
    // taken earlier dangling.
    ins.BuildIndexes();
}

// The indexes are not in Fields(), so they are not written; Deserialize rebuilds them from the
// rows.
void TableConfig::Serialize(const TableConfig& ins, TableWriter& writer) {
    WriteRecord(ins, writer);
}

void TableConfig::BuildIndexes() {
    _ItemByItemType.clear();
    _ScratchCardByCardID.clear();
    _ScratchCardItemByItemID.clear();
    _ScratchCardRewardsByRewardType.clear();
    // The loop variable has to be a reference, since AddToIndex stores its address and a copy
    // would die with the iteration.
    for (ItemDefine& row : Item) AddToIndex(_ItemByItemType, "_ItemByItemType", row.ItemType, row);
    for (ScratchCardDefine& row : ScratchCard)
        AddToIndex(_ScratchCardByCardID, "_ScratchCardByCardID", row.CardID, row);
    for (ScratchCardItemDefine& row : ScratchCardItem)
        AddToIndex(_ScratchCardItemByItemID, "_ScratchCardItemByItemID", row.ItemID, row);
    for (ScratchCardRewardsDefine& row : ScratchCardRewards)
        AddToIndex(_ScratchCardRewardsByRewardType, "_ScratchCardRewardsByRewardType", row.RewardType, row);
}

ItemDefine* TableConfig::GetItemByItemType(ItemType itemType, ItemDefine* def) {
    return Lookup(_ItemByItemType, itemType, def, TableLogger, "GetItemByItemType failed, ItemType: ");
}

ScratchCardDefine* TableConfig::GetScratchCardByCardID(int32_t cardID, ScratchCardDefine* def) {
    return Lookup(_ScratchCardByCardID, cardID, def, TableLogger, "GetScratchCardByCardID failed, CardID: ");
}

ScratchCardItemDefine* TableConfig::GetScratchCardItemByItemID(int32_t itemID, ScratchCardItemDefine* def) {
    return Lookup(_ScratchCardItemByItemID, itemID, def, TableLogger,
                  "GetScratchCardItemByItemID failed, ItemID: ");
}

ScratchCardRewardsDefine* TableConfig::GetScratchCardRewardsByRewardType(CardRewardType rewardType,
                                                                         ScratchCardRewardsDefine* def) {
    return Lookup(_ScratchCardRewardsByRewardType, rewardType, def, TableLogger,
                  "GetScratchCardRewardsByRewardType failed, RewardType: ");
}

void TableConfig::Clear() {
    AtlasPath.clear();
    AudioConfig.clear();
    CashOut.clear();
    Item.clear();
    UserName.clear();
    ScratchCard.clear();
    ScratchCardIntervene.clear();
    ScratchCardItem.clear();
    ScratchCardRewards.clear();
    // These maps point into the vectors emptied above, so they have to be emptied with them.
    // Attached logger targets stay.
    _ItemByItemType.clear();
    _ScratchCardByCardID.clear();
    _ScratchCardItemByItemID.clear();
    _ScratchCardRewardsByRewardType.clear();
}

}  // namespace VekConfig
