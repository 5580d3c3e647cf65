/*
 * Checks random helpers by the properties their results must have, such as length, range, sum and
 * kept elements, rather than by exact values. The tests draw from the fixture's seeded generator,
 * passed into each call. Where one draw could meet a condition by luck or miss a value, a test
 * repeats it many times and judges the collected results. The user name source is static state, so
 * it is cleared after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "shell/RandomTools.h"

using Framework::RandomTools;

namespace {

class RandomToolsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Debug::SetEcho(false); }
    void TearDown() override {
        // The source set in a test captures a local list by reference, so leaving it installed
        // would let a later call read a destroyed vector.
        RandomTools::SetUserNameSource({});
        engine::Debug::SetEcho(true);
    }
    // The fixture is built anew for each test, so a test's draws start from this seed whatever ran
    // before it.
    engine::Random random{42};
};

TEST_F(RandomToolsTest, GetListItemsDrawsWithoutReplacement) {
    const std::vector<int> list{1, 2, 3, 4, 5};
    const std::vector<int> three = RandomTools::GetListItems(list, 3, random);
    EXPECT_EQ(three.size(), 3u);
    // The list has no repeats, so three distinct values mean that no position was drawn twice.
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);

    // Asked for more than there is: every element once, in some drawn order.
    bool reordered = false;
    // A single draw of five may come back in the original order, with odds of 1 in 120 for a fair
    // one. One changed order in 20 rounds is enough.
    for (int round = 0; round < 20; ++round) {
        std::vector<int> all = RandomTools::GetListItems(list, 9, random);
        reordered |= all != list;
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, list);
    }
    EXPECT_TRUE(reordered);
    EXPECT_TRUE(RandomTools::GetListItems(std::vector<int>{}, 2, random).empty());
    EXPECT_TRUE(RandomTools::GetListItems(list, 0, random).empty());
}

TEST_F(RandomToolsTest, GetListItemOfAnEmptyListIsLoggedAndDefault) {
    int errors = 0;
    const int hook =
        engine::Debug::AddThreadedHook([&](const std::string&, const std::string&, engine::LogSeverity s) {
            errors += s == engine::LogSeverity::Error;
        });
    EXPECT_EQ(RandomTools::GetListItem(std::vector<std::string>{}, random), "");
    // The hook refers to the local counter and must go before the test ends.
    engine::Debug::RemoveHook(hook);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(RandomTools::GetListItem(std::vector<int>{7}, random), 7);
}

TEST_F(RandomToolsTest, UserNamesComeFromTheTableSource) {
    // Without a source the name is empty, so this has to run before one is installed.
    EXPECT_EQ(RandomTools::CreatRandomUserName(random), "");
    const std::vector<std::string> names{"Ana", "Bo", "Cy"};
    RandomTools::SetUserNameSource({[&] { return static_cast<int>(names.size()); },
                                    [&](int i) { return names[static_cast<size_t>(i)]; }});
    std::set<std::string> seen;
    // Sixty draws from three names make a missing one very unlikely, and the set comparison also
    // rejects a name from outside the table.
    for (int i = 0; i < 60; ++i) seen.insert(RandomTools::CreatRandomUserName(random));
    EXPECT_EQ(seen, std::set<std::string>(names.begin(), names.end()));
}

TEST_F(RandomToolsTest, AvatarsRunFromOneToNine) {
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(RandomTools::CreatRandomUserAvatar(random));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(RandomToolsTest, SplitIntegerPartsAddUp) {
    for (int round = 0; round < 50; ++round) {
        const auto parts = RandomTools::RandomSplitInteger(100, 4, random);
        ASSERT_EQ(parts.size(), 4u);
        EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), 100);
        EXPECT_TRUE(std::all_of(parts.begin(), parts.end(), [](int p) { return p >= 0; }));

        // The third argument is the least size of a part. Four parts of 10 use 40, which leaves 60
        // of the 100 to be spread.
        const auto atLeast = RandomTools::RandomSplitInteger(100, 4, 10, random);
        EXPECT_EQ(std::accumulate(atLeast.begin(), atLeast.end(), 0), 100);
        EXPECT_TRUE(std::all_of(atLeast.begin(), atLeast.end(), [](int p) { return p >= 10; }));

        // With an upper limit of 40 as well, the parts may add up to less than 100, so the sum is
        // only checked as a ceiling.
        const auto bounded = RandomTools::RandomSplitInteger(100, 4, 10, 40, random);
        EXPECT_LE(std::accumulate(bounded.begin(), bounded.end(), 0), 100);
        EXPECT_TRUE(std::all_of(bounded.begin(), bounded.end(), [](int p) { return p >= 10 && p <= 40; }));
    }
    // Zero parts give an empty list, even though the total of 10 is then not handed out.
    EXPECT_TRUE(RandomTools::RandomSplitInteger(10, 0, random).empty());
}

TEST_F(RandomToolsTest, SortKeepsTheElements) {
    std::vector<int> list(20);
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> shuffled = list;
    RandomTools::RandomSort(shuffled, random);
    // Twenty distinct elements have 20! orders, so an unchanged list is practically ruled out for
    // a working shuffle.
    EXPECT_NE(shuffled, list);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
}

TEST_F(RandomToolsTest, CharactersAndPositionsStayInRange) {
    const std::string text = RandomTools::CreatRandomStr(200, random);
    ASSERT_EQ(text.size(), 200u);
    EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }));
    // The range check above would also pass for digits alone or letters alone, so both kinds must
    // appear.
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a'; }));
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char c) { return c <= '9'; }));

    for (int i = 0; i < 100; ++i) {
        // The two ranges are offsets from the base point: x is 10 plus -1 to 1, y is 20 plus 2 to
        // 3, and z has no range and stays exactly 5.
        const engine::Vector3 p = RandomTools::RandomPosition({10, 20, 5}, {-1, 1}, {2, 3}, random);
        EXPECT_GE(p.x, 9.0f);
        EXPECT_LE(p.x, 11.0f);
        EXPECT_GE(p.y, 22.0f);
        EXPECT_LE(p.y, 23.0f);
        EXPECT_EQ(p.z, 5.0f);
    }
}

}  // namespace
