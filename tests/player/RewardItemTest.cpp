#include <gtest/gtest.h>

#include "engine/Platform.h"
#include "player/RewardItem.h"
#include "player/UserInfo.h"

namespace {

TEST(RewardItemTest, AmountTextFollowsTheKindAndTheCulture) {
    engine::Platform::Reset();
    struct Case {
        ItemType type;
        float num;
        bool plus;
        const char* text;
    };
    // Cash 12345 reads as 123.45, and a single hundredth keeps its zeros as 0.01.
    const Case cases[] = {
        {ItemType::Cash, 12345, false, "123.45"}, {ItemType::Cash, 12345, true, "+123.45"},
        {ItemType::Cash, 1, false, "0.01"},       {ItemType::Cash, 99791, false, "997.91"},
        {ItemType::Coin, 12345, false, "12,345"}, {ItemType::Coin, 1234567, true, "+1,234,567"},
        {ItemType::Life, 1, true, "+1"},
    };
    for (const Case& c : cases) EXPECT_EQ(RewardItem::FormatAmount(c.type, c.num, c.plus), c.text);

    ASSERT_TRUE(engine::Platform::SetCulture("de-DE"));
    EXPECT_EQ(RewardItem::FormatAmount(ItemType::Cash, 123456, false), "1.234,56");
    EXPECT_EQ(RewardItem::FormatAmount(ItemType::Coin, 12345, true), "+12.345");
    engine::Platform::Reset();
}

TEST(RewardItemTest, SetDataTakesTheAmountOfTheItem) {
    engine::Platform::Reset();
    RewardItem item;
    item.SetData(ItemInfo(ItemType::Cash, 250), true);
    EXPECT_EQ(item.numText, "+2.50");
    item.SetData(ItemInfo(ItemType::Cash, 2147483647), false);
    EXPECT_EQ(item.numText, "21,474,836.47") << "exact, not through a float";

    UserInfo plate;
    plate.SetData(UserInfoData());
    EXPECT_EQ(plate.avatarID, 10);
    EXPECT_EQ(plate.userNameText, "???");
    plate.SetData(UserInfoData(4, "Guest_4f2a9"));
    EXPECT_EQ(plate.avatarID, 4);
    EXPECT_EQ(plate.userNameText, "Guest_4f2a9");
}

}  // namespace
