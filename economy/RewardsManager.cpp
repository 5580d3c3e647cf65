/*
 * Builds rewards in a fixed sequence: pick a kind from the cash balance, draw an amount from that
 * kind's own balance, then replace an empty amount. Large rewards also get their free and doubling
 * flags from the count of those already taken. Nothing here pays a reward or advances that count,
 * so both remain the caller's job. The table lookups remember their last result, which makes the
 * answers depend on earlier calls.
 */
#include "economy/RewardsManager.h"

#include <algorithm>

#include "engine/Debug.h"
#include "player/PlayerSystem.h"
#include "shell/MyLog.h"

RewardsManager::RewardsManager() {
    // The step of 3 breaks after 51 on purpose: 56 and 59 follow, then 90.
    FreeCountList = {1, 2, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 56, 59, 90};
    // Entry i goes with FreeCountList[i], so both lists must be edited together: large reward 6 is
    // the fourth free one and offers doubling with 25 percent.
    DoubleProb = {10, 15, 20, 25, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30};

    using enum ItemType;
    // The search takes the first row that admits the balance, so limits must rise and the
    // unlimited row must come last. The chances in each row add up to 100.
    LargeType = {
        {80000, {Cash}, {100}},          {85000, {Cash, Coin}, {70, 30}}, {90000, {Cash, Coin}, {70, 30}},
        {95000, {Cash, Coin}, {70, 30}}, {98000, {Cash, Coin}, {60, 40}}, {-1, {Cash, Coin}, {70, 30}},
    };

    // Cash tables first, then coin tables; each kind ends with a table without limit.
    LargeNum = {
        {Cash, 16500, 4500, 500, 300, 30},
        {Cash, 30300, 3600, 200, 200, 20},
        {Cash, 40800, 2500, 200, 150, 15},
        {Cash, 49800, 2000, 200, 100, 10},
        {Cash, 58200, 1800, 200, 1, 0},
        {Cash, 66000, 1600, 200, 1, 0},
        {Cash, 72600, 1400, 200, 1, 0},
        {Cash, 78600, 1200, 200, 1, 0},
        {Cash, 84000, 1100, 200, 1, 0},
        {Cash, 87600, 900, 200, 1, 0},
        {Cash, 90300, 800, 200, 1, 0},
        {Cash, 92100, 600, 200, 1, 0},
        {Cash, 95100, 300, 100, 1, 0},
        {Cash, 97100, 200, 100, 1, 0},
        {Cash, 98200, 110, 50, 1, 0},
        {Cash, 98700, 50, 0, 1, 0},
        {Cash, 99000, 20, 0, 1, 0},
        {Cash, 99790, 1, 0, 1, 0},
        {Cash, -1, 0, 0, 0, 0},
        {Coin, 977000, 3200, 320, 550, 50},
        {Coin, 1259000, 2400, 240, 460, 20},
        {Coin, 1520600, 150, 20, 50, 20},
        {Coin, 1950000, 50, 15, 20, 5},
        {Coin, 1999000, 10, 2, 5, 2},
        {Coin, -1, 0, 0, 0, 0},
    };
}

const ::LargeTypeDefine* RewardsManager::GetLargeTypeDefine() {
    const int64_t cash = PlayerSystem::Instance().GetCash();
    // With cash at 82,000 the 85,000 row is chosen; a drop to 79,000 keeps it, although a fresh
    // search would give the 80,000 row. The cached pointer aims into LargeType, so that vector
    // must not be resized once a lookup has run.
    if (_largeTypeDefine && _largeTypeDefine->Admits(cash)) return _largeTypeDefine;
    _largeTypeDefine = nullptr;
    for (const ::LargeTypeDefine& table : LargeType) {
        if (table.Admits(cash)) {
            _largeTypeDefine = &table;
            break;
        }
    }
    return _largeTypeDefine;
}

const ::LargeNumDefine* RewardsManager::GetLargeNumDefine(ItemType itemType) {
    const int64_t balance = PlayerSystem::Instance().GetItem(itemType);
    // One slot serves all kinds: a lookup for Coin replaces a cached Cash row, and the next Cash
    // lookup searches again from the lowest limit.
    if (_largeNumDefine && _largeNumDefine->Admits(itemType, balance)) return _largeNumDefine;
    _largeNumDefine = nullptr;
    for (const ::LargeNumDefine& table : LargeNum) {
        if (table.Admits(itemType, balance)) {
            _largeNumDefine = &table;
            break;
        }
    }
    return _largeNumDefine;
}

ItemType RewardsManager::GetLargeType() {
    const ::LargeTypeDefine* table = GetLargeTypeDefine();
    // r runs from 0 to 99 and is compared with the running sum of chances. For {70, 30}, 0 to 69
    // gives Cash, and 70 to 99 gives Coin.
    const int r = _random->Range(0, 100);
    int sum = 0;
    if (table) {
        const size_t n = std::min(table->RewardIDList.size(), table->RewardProbList.size());
        for (size_t i = 0; i < n; ++i) {
            sum += table->RewardProbList[i];
            if (r < sum)
                return table->RewardIDList[i] == ItemType::Life ? ItemType::Coin : table->RewardIDList[i];
        }
    }
    // Reached when no table applies or the chances add up to less than 100.
    return ItemType::Coin;
}

int32_t RewardsManager::GetLargeNum(ItemType itemType, bool isLarge) {
    const ::LargeNumDefine* table = GetLargeNumDefine(itemType);
    if (!table) {
        Framework::MyLog::LogError("No reward amount table for " + std::string(ItemTypeName(itemType)));
        return 0;
    }
    const int32_t base = isLarge ? table->RewardCount_H : table->RewardCount_L;
    const int32_t spread = isLarge ? table->FloatCount_H : table->FloatCount_L;
    // The upper end of Range is excluded: a base of 4,500 with a spread of 500 gives 4,000 to
    // 4,999.
    return base + _random->Range(-spread, spread);
}

bool RewardsManager::GetFree() {
    const int64_t next = static_cast<int64_t>(PlayerSystem::Instance().GetLargeCount()) + 1;
    return std::find(FreeCountList.begin(), FreeCountList.end(), next) != FreeCountList.end();
}

bool RewardsManager::GetDouble() {
    const int64_t next = static_cast<int64_t>(PlayerSystem::Instance().GetLargeCount()) + 1;
    // A reward that is not in the free list keeps 100, which every draw from 0 to 99 stays below.
    int p = 100;
    auto it = std::find(FreeCountList.begin(), FreeCountList.end(), next);
    if (it != FreeCountList.end()) {
        const size_t position = static_cast<size_t>(it - FreeCountList.begin());
        if (position < DoubleProb.size()) p = DoubleProb[position];
    }
    return _random->Range(0, 100) < p;
}

// Handles the amounts of 0 that the unlimited rows yield: with 99,900 cash a Cash pick draws 0 and
// becomes 1 Coin. Kinds other than Coin and Cash pass through with their amount unchanged.
void RewardsManager::LimitReward(ItemInfo& rewardInfo) {
    if (rewardInfo.itemNum > 0) return;
    engine::Debug::Log("奖励限制");
    if (rewardInfo.itemType == ItemType::Coin) {
        rewardInfo.itemNum = 1;
    } else if (rewardInfo.itemType == ItemType::Cash) {
        rewardInfo.itemType = ItemType::Coin;
        rewardInfo.itemNum = 1;
    }
}

RewardsInfo RewardsManager::GetLargeReward() {
    RewardsInfo info;
    info.itemInfo.itemType = GetLargeType();
    info.itemInfo.itemNum = GetLargeNum(info.itemInfo.itemType, true);
    // Both flags describe the upcoming reward, so the caller must raise the large count only after
    // this call.
    info.isFree = GetFree();
    info.isDouble = GetDouble();
    LimitReward(info.itemInfo);
    return info;
}

RewardsInfo RewardsManager::GetLargeReward(ItemType itemType) {
    RewardsInfo info;
    info.itemInfo.itemType = itemType;
    info.itemInfo.itemNum = GetLargeNum(itemType, false);
    info.isFree = GetFree();
    info.isDouble = GetDouble();
    LimitReward(info.itemInfo);
    return info;
}

ItemInfo RewardsManager::GetSmallReward() {
    ItemInfo item;
    item.itemType = GetLargeType();
    item.itemNum = GetLargeNum(item.itemType, false);
    LimitReward(item);
    return item;
}

// A kind without amount tables, such as Life, comes back with 0, because LimitReward leaves it
// alone.
ItemInfo RewardsManager::GetSmallReward(ItemType itemType) {
    ItemInfo item(itemType, GetLargeNum(itemType, false));
    LimitReward(item);
    return item;
}
