#pragma once

#include <cstdint>
#include <vector>

#include "config/ItemType.h"
#include "economy/LargeNumDefine.h"
#include "economy/LargeTypeDefine.h"
#include "economy/RewardsInfo.h"
#include "engine/Random.h"
#include "player/ItemInfo.h"
#include "shell/Singleton.h"

/// Decides every reward of the game from fixed tables: the kind by the cash balance, the amount by
/// the balance of that kind (rewards shrink as balances grow), and whether a large reward is free
/// and offers doubling by how many large rewards the player has taken. Balances and counters are
/// read from PlayerSystem.
class RewardsManager : public Framework::Singleton<RewardsManager> {
  public:
    /// Numbers of the large rewards (counted from 1) that need no advert.
    std::vector<int32_t> FreeCountList;
    /// Chance in percent of doubling, position by position with FreeCountList.
    std::vector<int32_t> DoubleProb;
    std::vector<::LargeTypeDefine> LargeType;
    std::vector<::LargeNumDefine> LargeNum;

    /// A chosen kind with the large amount.
    RewardsInfo GetLargeReward();
    /// The given kind with the small amount.
    RewardsInfo GetLargeReward(ItemType itemType);
    /// A chosen kind with the small amount, repaired by LimitReward.
    ItemInfo GetSmallReward();
    ItemInfo GetSmallReward(ItemType itemType);
    /// The weighted kind pick of the kind table in force; Life is paid as Coin.
    ItemType GetLargeType();
    /// An amount from the table in force for `itemType`; 0 (logged) for a kind without tables.
    int32_t GetLargeNum(ItemType itemType, bool isLarge);
    /// Whether the next large reward (number LargeCount_all + 1) is free.
    bool GetFree();
    /// Whether the next large reward offers doubling: always when it is not free.
    bool GetDouble();
    /// Turns a reward whose amount is not positive into the smallest coin reward.
    void LimitReward(ItemInfo& rewardInfo);

    /// The kind table in force for the cash balance. A cached table stays while it still admits
    /// the balance, so a balance that falls keeps the table a higher one chose.
    const ::LargeTypeDefine* GetLargeTypeDefine();
    /// The amount table in force for `itemType`, cached like the kind table; nullptr for a kind
    /// without tables.
    const ::LargeNumDefine* GetLargeNumDefine(ItemType itemType);

    /// The random source of the picks (the process-wide one unless a test installs another).
    void SetRandom(engine::Random* random) { _random = random ? random : &engine::Random::Global(); }

  private:
    friend class Framework::Singleton<RewardsManager>;
    RewardsManager();

    engine::Random* _random = &engine::Random::Global();
    const ::LargeTypeDefine* _largeTypeDefine = nullptr;
    const ::LargeNumDefine* _largeNumDefine = nullptr;
};
