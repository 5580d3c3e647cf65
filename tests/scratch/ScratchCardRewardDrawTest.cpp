/*
 * Checks what a scratch card shows for a reward: a picture index equal to the reward's item type
 * and a random set of distinct symbols. One test passes in a fixed reward and repeats the draw
 * many times; the other lets the reward come from the economy rules for a new player.
 */
#include <gtest/gtest.h>

#include <set>

#include "economy/RewardsManager.h"
#include "player/PlayerSystem.h"
#include "scratch/ScratchCardRewardDraw.h"
#include "tests/scratch/ScratchTestSupport.h"

namespace {

using scratchtest::ScratchTest;

TEST(ScratchCardRewardDrawTest, OneToEightDistinctSymbolsShowTheRewardKind) {
    engine::Random random(3);
    RewardsInfo reward;
    reward.itemInfo = ItemInfo(ItemType::Coin, 500);
    std::set<size_t> counts;
    for (int i = 0; i < 2000; ++i) {
        const ScratchCardRewardDraw draw = ScratchCardRewardDraw::Draw(reward, 12, random);
        EXPECT_EQ(draw.spriteIndex, static_cast<int>(ItemType::Coin));
        EXPECT_EQ(draw.rewardsInfo.itemInfo.itemNum, 500);
        const std::set<int> distinct(draw.symbolIndices.begin(), draw.symbolIndices.end());
        // A set drops duplicates, so equal sizes mean no symbol came up twice. Its first and last
        // elements are the smallest and largest index, which checks the range of them all.
        ASSERT_EQ(distinct.size(), draw.symbolIndices.size());
        ASSERT_FALSE(distinct.empty());
        EXPECT_GE(*distinct.begin(), 0);
        EXPECT_LT(*distinct.rbegin(), 12);
        counts.insert(draw.symbolIndices.size());
    }
    // Over 2000 seeded draws each count from 1 to 8 must turn up, and none outside it.
    EXPECT_EQ(counts, (std::set<size_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // A card with fewer symbol images shows at most all of them.
    for (int i = 0; i < 200; ++i)
        EXPECT_LE(ScratchCardRewardDraw::Draw(reward, 3, random).symbolIndices.size(), 3u);
    EXPECT_TRUE(ScratchCardRewardDraw::Draw(reward, 0, random).symbolIndices.empty());
}

class ScratchCardRewardFromRulesTest : public ScratchTest {
protected:
    void TearDown() override {
        RewardsManager::ResetInstance();
        PlayerSystem::ResetInstance();
        ScratchTest::TearDown();
    }
};

TEST_F(ScratchCardRewardFromRulesTest, TheRewardIsALargeRewardOfTheRules) {
    // The item source has to be in place before Init, on an instance that holds nothing from an
    // earlier test.
    PlayerSystem::ResetInstance();
    PlayerSystem::Instance().SetItemKindsSource(
        [] { return std::vector<ItemType>(std::begin(kAllItemTypes), std::end(kAllItemTypes)); });
    PlayerSystem::Instance().Init();
    engine::Random random(9);
    const ScratchCardRewardDraw draw = ScratchCardRewardDraw::Draw(8, random);
    // A new player's large rewards are cash from the top of the table.
    EXPECT_EQ(draw.rewardsInfo.itemInfo.itemType, ItemType::Cash);
    EXPECT_GE(draw.rewardsInfo.itemInfo.itemNum, 4000);
    EXPECT_EQ(draw.spriteIndex, static_cast<int>(ItemType::Cash));
}

}  // namespace
