/*
 * Checks how reward kinds, amounts, free rewards and doubling follow from the player's balances
 * and the count of large rewards. Tests write balances straight into the player data, then ask the
 * manager, whose choice of table depends on them. The manager keeps the table it chose, so tests
 * that jump between balances start from a fresh manager, while others use the kept table on
 * purpose. Random draws come from a seeded generator owned by the fixture, and limits that were
 * hit are counted from the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "economy/RewardsManager.h"
#include "engine/Debug.h"
#include "player/DS_Android.h"
#include "player/DataStore.h"
#include "player/PlayerSystem.h"

namespace {

class RewardsManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        std::random_device rd;
        root = std::filesystem::temp_directory_path() / ("quadrace-rewards-" + std::to_string(rd()));
        // The store has to be in place before the player system is reset and initialised, so that
        // the player data lives in this test's folder.
        DataStore::SetDataStore(std::make_unique<DS_Android>(root));
        PlayerSystem::ResetInstance();
        // The list of item kinds is supplied before Init, which runs next on the same instance.
        PlayerSystem::Instance().SetItemKindsSource(
            [] { return std::vector<ItemType>(std::begin(kAllItemTypes), std::end(kAllItemTypes)); });
        PlayerSystem::Instance().Init();
        RewardsManager::ResetInstance();
        // Set after the reset because the new instance does not know the fixture's generator yet.
        RewardsManager::Instance().SetRandom(&random);
        hook = engine::Debug::AddThreadedHook([this](const std::string& text, const std::string&,
                                                     engine::LogSeverity) { logs.push_back(text); });
    }
    void TearDown() override {
        engine::Debug::RemoveHook(hook);
        // The manager was given a pointer to the fixture's generator, so it is reset while that
        // generator still exists. The player system goes before the store it was set up with.
        RewardsManager::ResetInstance();
        PlayerSystem::ResetInstance();
        DataStore::SetDataStore(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        engine::Debug::SetEcho(true);
    }

    static void SetBalance(ItemType type, int32_t amount) {
        // Writes the entry directly, bypassing any code that earns or spends, so a test can place
        // a balance exactly on a limit.
        PlayerSystem::Instance().PlayerData().AllPropDic[type] = amount;
    }
    // Sets how many large rewards were already taken; the next one therefore has the number count
    // + 1.
    static void SetLargeCount(int32_t count) { PlayerSystem::Instance().PlayerData().LargeCount_all = count; }
    static RewardsManager& Rewards() { return RewardsManager::Instance(); }
    /// A manager that has seen no balance yet, as after a start.
    static RewardsManager& FreshRewards(engine::Random& random) {
        // The reset drops tables kept from earlier balances. Without it a lower balance would
        // still be answered from a table chosen for a higher one.
        RewardsManager::ResetInstance();
        RewardsManager::Instance().SetRandom(&random);
        return RewardsManager::Instance();
    }

    // Counts lines equal to the limit message, not lines that merely contain it.
    size_t LimitLogs() const { return static_cast<size_t>(std::count(logs.begin(), logs.end(), "奖励限制")); }

    std::filesystem::path root;
    // The seed is fixed so that the percentage checks see the same draws on each run.
    engine::Random random{20260307};
    int hook = 0;
    std::vector<std::string> logs;
};

TEST_F(RewardsManagerTest, StartingBalancesPayTheTopOfTheTables) {
    // Single draws vary, so the range is checked many times: 4000 to 4999 for cash and 500 to 599
    // for coins.
    for (int i = 0; i < 500; ++i) {
        const RewardsInfo large = Rewards().GetLargeReward();
        ASSERT_EQ(large.itemInfo.itemType, ItemType::Cash);
        ASSERT_GE(large.itemInfo.itemNum, 4000);
        ASSERT_LE(large.itemInfo.itemNum, 4999);
        const ItemInfo small = Rewards().GetSmallReward(ItemType::Coin);
        ASSERT_EQ(small.itemType, ItemType::Coin);
        ASSERT_GE(small.itemNum, 500);
        ASSERT_LE(small.itemNum, 599);
    }
    // Both ends of the spread occur.
    std::vector<int32_t> seen;
    // With 1000 possible amounts, 20000 even draws hit each about 20 times, so missing either end
    // would be very unlikely.
    for (int i = 0; i < 20000; ++i) seen.push_back(Rewards().GetLargeNum(ItemType::Cash, true));
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 4000);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 4999);
    EXPECT_EQ(LimitLogs(), 0u);
}

TEST_F(RewardsManagerTest, KindTableLimitsAreInclusive) {
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 80000},     {80000, 80000}, {80001, 85000}, {85000, 85000},   {90001, 95000},
        {98000, 98000}, {98001, -1},    {99791, -1},    {2000000000, -1},
    };
    // A balance equal to a limit still belongs to that table: 80000 uses the 80000 table and 80001
    // the next, 85000. Above 98000 the last table applies, marked by a limit of -1.
    for (const auto& [cash, limit] : cases) {
        SetBalance(ItemType::Cash, cash);
        EXPECT_EQ(FreshRewards(random).GetLargeTypeDefine()->CashLimit, limit) << "cash " << cash;
    }
    SetBalance(ItemType::Cash, 80000);
    // Up to 80000 cash the kind is certain, so 200 picks in a row must agree.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(FreshRewards(random).GetLargeType(), ItemType::Cash);
}

TEST_F(RewardsManagerTest, AmountTableLimitsAreInclusive) {
    struct Case {
        ItemType type;
        int32_t balance;
        int32_t limit;
    };
    const Case cases[] = {
        {ItemType::Cash, 16500, 16500},     {ItemType::Cash, 16501, 30300},
        {ItemType::Cash, 99790, 99790},     {ItemType::Cash, 99791, -1},
        {ItemType::Coin, 977000, 977000},   {ItemType::Coin, 977001, 1259000},
        {ItemType::Coin, 1999000, 1999000}, {ItemType::Coin, 1999001, -1},
    };
    // The cases come in pairs, on a limit and one above it. Cash 16500 stays in the first table
    // and 16501 moves to the 30300 one; past the last limit the table with -1 is used.
    for (const Case& c : cases) {
        SetBalance(c.type, c.balance);
        const LargeNumDefine* table = FreshRewards(random).GetLargeNumDefine(c.type);
        // Stops before the pointer is used, as kinds without tables give null.
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->itemType, c.type);
        EXPECT_EQ(table->LimitNum, c.limit) << ItemTypeName(c.type) << " " << c.balance;
    }
}

TEST_F(RewardsManagerTest, CashAtTheTopBecomesOneCoin) {
    SetBalance(ItemType::Cash, 99790);
    // The last cash table with a limit still pays 1; one unit more of balance makes the amount 0.
    EXPECT_EQ(Rewards().GetLargeNum(ItemType::Cash, true), 1);

    SetBalance(ItemType::Cash, 99791);
    EXPECT_EQ(Rewards().GetLargeNum(ItemType::Cash, true), 0);
    const RewardsInfo reward = Rewards().GetLargeReward(ItemType::Cash);
    // The amount 0 is repaired into one coin, so the kind changes along with the number.
    EXPECT_EQ(reward.itemInfo, ItemInfo(ItemType::Coin, 1));
    // Only the full reward logs the limit. The two direct calls for an amount above added no line.
    EXPECT_EQ(LimitLogs(), 1u);

    // Above every coin table too, so whatever kind is picked pays one coin.
    SetBalance(ItemType::Coin, 1999001);
    bool sawCashPick = false;
    for (int i = 0; i < 200; ++i) {
        const RewardsInfo large = Rewards().GetLargeReward();
        ASSERT_EQ(large.itemInfo, ItemInfo(ItemType::Coin, 1));
        // Draws a kind separately, to show that cash can still be picked at this balance although
        // the reward is paid in coins.
        sawCashPick |= Rewards().GetLargeType() == ItemType::Cash;
    }
    EXPECT_TRUE(sawCashPick);
}

TEST_F(RewardsManagerTest, CoinsAboveTheLastLimitAreRepairedToOne) {
    SetBalance(ItemType::Coin, 1999000);
    for (int i = 0; i < 200; ++i) {
        const int32_t small = Rewards().GetSmallReward(ItemType::Coin).itemNum;
        // On the last limit the small reward still comes from a table, 3 to 6 coins, and is not
        // the repaired single coin.
        ASSERT_GE(small, 3);
        ASSERT_LE(small, 6);
    }
    SetBalance(ItemType::Coin, 1999001);
    // Starts the count again, so that only the repaired rewards below are included.
    logs.clear();
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(Rewards().GetSmallReward(ItemType::Coin), ItemInfo(ItemType::Coin, 1));
        ASSERT_EQ(Rewards().GetLargeReward(ItemType::Coin).itemInfo, ItemInfo(ItemType::Coin, 1));
    }
    // Fifty rounds with one small and one large reward each, and one log line for each reward.
    EXPECT_EQ(LimitLogs(), 100u);
}

TEST_F(RewardsManagerTest, FreeLargeRewardsFollowTheList) {
    // The steps of three stop at 51, after which only 56, 59 and 90 are free. The loop runs on to
    // 120 to show that nothing follows in that range.
    const std::vector<int32_t> freeNumbers = {1,  2,  3,  6,  9,  12, 15, 18, 21, 24, 27,
                                              30, 33, 36, 39, 42, 45, 48, 51, 56, 59, 90};
    for (int32_t number = 1; number <= 120; ++number) {
        SetLargeCount(number - 1);
        const bool expected = std::find(freeNumbers.begin(), freeNumbers.end(), number) != freeNumbers.end();
        EXPECT_EQ(Rewards().GetFree(), expected) << "large reward number " << number;
        // The reward carries the same decision as GetFree, and neither call moves the counter on.
        EXPECT_EQ(Rewards().GetLargeReward().isFree, expected) << "large reward number " << number;
    }
    // Deciding does not count: only taking a reward raises the counter.
    SetLargeCount(3);
    EXPECT_FALSE(Rewards().GetFree());
    EXPECT_FALSE(Rewards().GetFree());
    // The count goes from 3 to 5, so the next reward is number 6, which is on the free list.
    PlayerSystem::Instance().LargeCount_Add();
    PlayerSystem::Instance().LargeCount_Add();
    EXPECT_TRUE(Rewards().GetFree());
}

TEST_F(RewardsManagerTest, DoublingIsCertainWhenNotFreeAndRareWhenFree) {
    SetLargeCount(3);  // number 4: not free
    for (int i = 0; i < 500; ++i) ASSERT_TRUE(Rewards().GetDouble());
    // Pairs of count and percentage: counts 0, 1, 2, 5 and 89 stand for the free rewards number 1,
    // 2, 3, 6 and 90, and the chance rises from 10 to 30 percent.
    const std::pair<int32_t, int> freeCases[] = {{0, 10}, {1, 15}, {2, 20}, {5, 25}, {89, 30}};
    for (const auto& [count, percent] : freeCases) {
        SetLargeCount(count);
        int doubled = 0;
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) doubled += Rewards().GetDouble() ? 1 : 0;
        // At 30 percent, 20000 draws have a standard deviation of about 0.32 points, so 1.5 points
        // leaves room for chance but not for the neighbouring percentage.
        EXPECT_NEAR(100.0 * doubled / draws, percent, 1.5) << "large reward number " << count + 1;
    }
}

TEST_F(RewardsManagerTest, CachedTablesStayWhenABalanceFalls) {
    SetBalance(ItemType::Cash, 85000);
    EXPECT_EQ(Rewards().GetLargeTypeDefine()->CashLimit, 85000);
    SetBalance(ItemType::Cash, 0);
    // The balance is back at 0, yet the table for 85000 stays, because a kept table is replaced
    // when the balance passes its limit, not when it falls.
    EXPECT_EQ(Rewards().GetLargeTypeDefine()->CashLimit, 85000);
    // One above the kept limit forces a new choice, the 90000 table.
    SetBalance(ItemType::Cash, 85001);
    EXPECT_EQ(Rewards().GetLargeTypeDefine()->CashLimit, 90000);

    SetBalance(ItemType::Coin, 1300000);
    EXPECT_EQ(Rewards().GetLargeNumDefine(ItemType::Coin)->LimitNum, 1520600);
    SetBalance(ItemType::Coin, 0);
    for (int i = 0; i < 100; ++i) {
        const int32_t small = Rewards().GetSmallReward(ItemType::Coin).itemNum;
        // A fresh manager would pay 500 to 599 at this balance. The 30 to 69 show that small
        // rewards also use the kept coin table.
        ASSERT_GE(small, 30);
        ASSERT_LE(small, 69);
    }
    // A request for another kind replaces the amount cache.
    SetBalance(ItemType::Cash, 0);
    EXPECT_EQ(Rewards().GetLargeNumDefine(ItemType::Cash)->LimitNum, 16500);
    // The amount cache holds one kind at a time. Asking for cash dropped the 1520600 coin table,
    // so coins are looked up again at balance 0 and get the first table.
    EXPECT_EQ(Rewards().GetLargeNumDefine(ItemType::Coin)->LimitNum, 977000);
}

TEST_F(RewardsManagerTest, LimitRewardRepairsOnlyAmountsBelowOne) {
    struct Case {
        ItemInfo in, out;
        bool logged;
    };
    // Amounts below 1 are logged whatever the kind. Coins and cash then become one coin, while
    // Life keeps its 0; amounts of 1 and more pass unchanged and unlogged.
    const Case cases[] = {
        {{ItemType::Coin, 0}, {ItemType::Coin, 1}, true},  {{ItemType::Coin, -7}, {ItemType::Coin, 1}, true},
        {{ItemType::Cash, 0}, {ItemType::Coin, 1}, true},  {{ItemType::Life, 0}, {ItemType::Life, 0}, true},
        {{ItemType::Coin, 3}, {ItemType::Coin, 3}, false}, {{ItemType::Cash, 1}, {ItemType::Cash, 1}, false},
    };
    for (const Case& c : cases) {
        logs.clear();
        ItemInfo item = c.in;
        // The item is changed in place, so a copy of the input is passed and then compared.
        Rewards().LimitReward(item);
        EXPECT_EQ(item, c.out);
        EXPECT_EQ(LimitLogs(), c.logged ? 1u : 0u);
    }
}

TEST_F(RewardsManagerTest, KindsWithoutAmountTablesPayNothingAndSayWhy) {
    EXPECT_EQ(Rewards().GetLargeNumDefine(ItemType::Box), nullptr);
    EXPECT_EQ(Rewards().GetLargeNum(ItemType::Wheel, true), 0);
    // Searches for the message that names Wheel, so a line about Box from the call before is not
    // counted.
    EXPECT_EQ(std::count_if(
                  logs.begin(), logs.end(),
                  [](const std::string& l) { return l.find("No reward amount table for Wheel") != l.npos; }),
              1);
}

TEST_F(RewardsManagerTest, KindPickFollowsTheWeights) {
    SetBalance(ItemType::Cash, 97000);  // the 60/40 table
    int cash = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) cash += Rewards().GetLargeType() == ItemType::Cash ? 1 : 0;
    // The expected spread of the share is about 0.35 points for 20000 draws, so a limit of 1.5
    // points still tells 60/40 from tables with clearly different weights.
    EXPECT_NEAR(100.0 * cash / draws, 60.0, 1.5);
}

}  // namespace
