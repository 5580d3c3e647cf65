/*
 * Checks that table rows survive the trip to bytes and back, and how loading and lookups behave at
 * the edges. Several tests fill a source TableConfig by hand, turn it into a body without a file
 * header through BodyOf, and read that into a second TableConfig with Load. Two others spell the
 * bytes out, which pins the format itself and not just the agreement of writer and reader. The
 * keyed lookups are tried on the loaded copy, because it is loading that builds the indexes and
 * rejects duplicate keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/TableConfig.h"

using namespace VekConfig;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes BodyOf(const TableConfig& tables) {
    TableWriter w;
    TableConfig::Serialize(tables, w);
    return w.Take();
}

void Load(TableConfig& tables, const Bytes& body) {
    TableReader reader(body);
    TableConfig::Deserialize(tables, reader);
}

// Gives the message of the TableReadError thrown by Load, or "no error" if the body loads.
// Exceptions of other types pass through and fail the test. The partly filled tables are dropped
// here, so no test looks at them after a failed load.
std::string LoadError(const Bytes& body) {
    TableConfig tables;
    try {
        Load(tables, body);
    } catch (const TableReadError& e) {
        return e.what();
    }
    return "no error";
}

struct LoggedLines {
    std::vector<std::pair<TableLogger::Level, std::string>> lines;
    // The target captures this, so the LoggedLines object must stay alive and in place for as long
    // as the tables can log. Each text is copied into a string, as a string_view does not own its
    // characters.
    void Attach(TableConfig& tables) {
        tables.TableLogger.AddTarget(
            [this](TableLogger::Level level, std::string_view text) { lines.emplace_back(level, text); });
    }
};

}  // namespace

TEST(TableConfig, ReadsTheDocumentedItemRowBytes) {
    // One item row: ItemType = 1 and PropName = "Coin", Icon absent.
    const Bytes body{0x03, 0x00, 0x0a, 0x00, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x01, 0x00,
                     0x00, 0x00, 0x01, 0x00, 0x06, 0x00, 0x04, 0x00, 0x00, 0x00, 0x43, 0x6f, 0x69, 0x6e};
    // The row is tag 0x000a0003 and a length of 20, which covers two fields: tag 0x00080000 with
    // the value 1 (8 bytes), then tag 0x00060001 with a string length of 4 and four letters (12
    // bytes).
    TableConfig tables;
    Load(tables, body);
    ASSERT_EQ(tables.Item.size(), 1u);
    EXPECT_EQ(tables.Item[0], (ItemDefine{ItemType::Coin, "Coin", ""}));
}

TEST(TableConfig, RowsKeepFileOrderAndIndexesReturnTheRowsThemselves) {
    TableConfig source;
    // The keys are deliberately out of order, cards 7 then 3, so a loader that sorted its rows
    // would fail the comparisons below.
    source.Item = {{ItemType::Life, "Life", "a"}, {ItemType::Cash, "Cash", "b"}};
    source.ScratchCard = {{7, 1, {"atlas", "seven"}}, {3, 2, {"atlas", "three"}}};
    source.ScratchCardItem = {{101, 7, CardRewardType::Cup, 5, 0.5f, {}}};
    source.ScratchCardRewards = {{CardRewardType::Fragment, {"atlas", "frag"}}};
    TableConfig tables;
    Load(tables, BodyOf(source));

    EXPECT_EQ(tables.Item, source.Item);
    EXPECT_EQ(tables.ScratchCard, source.ScratchCard);
    // These compare addresses, not contents: a lookup has to hand out the row inside the table's
    // vector, and an equal copy would not pass.
    EXPECT_EQ(tables.GetItemByItemType(ItemType::Cash), &tables.Item[1]);
    EXPECT_EQ(tables.GetScratchCardByCardID(3), &tables.ScratchCard[1]);
    EXPECT_EQ(tables.GetScratchCardItemByItemID(101), &tables.ScratchCardItem[0]);
    EXPECT_EQ(tables.GetScratchCardRewardsByRewardType(CardRewardType::Fragment),
              &tables.ScratchCardRewards[0]);

    tables.GetItemByItemType(ItemType::Life)->Icon = "changed";
    EXPECT_EQ(tables.Item[0].Icon, "changed");
}

TEST(TableConfig, LookupMissesLogTheirTextUnlessADefaultIsGiven) {
    TableConfig tables;
    LoggedLines log;
    log.Attach(tables);

    EXPECT_EQ(tables.GetItemByItemType(ItemType::Wheel), nullptr);
    // A value without an enumerator must be logged as its number, 9, where Wheel above is logged
    // by name.
    EXPECT_EQ(tables.GetItemByItemType(static_cast<ItemType>(9)), nullptr);
    EXPECT_EQ(tables.GetScratchCardByCardID(12), nullptr);
    EXPECT_EQ(tables.GetScratchCardItemByItemID(-3), nullptr);
    EXPECT_EQ(tables.GetScratchCardRewardsByRewardType(CardRewardType::Cup), nullptr);
    const std::vector<std::string> expected = {
        "GetItemByItemType failed, ItemType: Wheel",
        "GetItemByItemType failed, ItemType: 9",
        "GetScratchCardByCardID failed, CardID: 12",
        "GetScratchCardItemByItemID failed, ItemID: -3",
        "GetScratchCardRewardsByRewardType failed, RewardType: Cup",
    };
    ASSERT_EQ(log.lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.lines[i].first, TableLogger::Level::Error);
        EXPECT_EQ(log.lines[i].second, expected[i]);
    }

    // The same kinds of miss with a default: the pointer passed in comes back unchanged and
    // nothing is logged. The earlier lines have to go first, or the emptiness check at the end
    // would see them.
    log.lines.clear();
    ItemDefine item;
    ScratchCardDefine card;
    ScratchCardItemDefine cardItem;
    ScratchCardRewardsDefine reward;
    EXPECT_EQ(tables.GetItemByItemType(ItemType::Box, &item), &item);
    EXPECT_EQ(tables.GetScratchCardByCardID(1, &card), &card);
    EXPECT_EQ(tables.GetScratchCardItemByItemID(1, &cardItem), &cardItem);
    EXPECT_EQ(tables.GetScratchCardRewardsByRewardType(CardRewardType::Coin, &reward), &reward);
    EXPECT_TRUE(log.lines.empty());
}

TEST(TableConfig, DuplicateIndexKeysAbortLoading) {
    struct Case {
        const char* index;
        std::function<void(TableConfig&)> fill;
    };
    const std::vector<Case> cases = {
        {"_ItemByItemType",
         [](TableConfig& t) {
             t.Item = {{ItemType::Coin, "a", ""}, {ItemType::Coin, "b", ""}};
         }},
        {"_ScratchCardByCardID",
         [](TableConfig& t) {
             t.ScratchCard = {{4, 1, {}}, {4, 2, {}}};
         }},
        {"_ScratchCardItemByItemID",
         [](TableConfig& t) {
             t.ScratchCardItem = {{8, 1, {}, 0, 0, {}}, {8, 2, {}, 0, 0, {}}};
         }},
        {"_ScratchCardRewardsByRewardType",
         [](TableConfig& t) {
             t.ScratchCardRewards = {{CardRewardType::Cup, {}}, {CardRewardType::Cup, {}}};
         }},
    };
    for (const Case& c : cases) {
        TableConfig source;
        c.fill(source);
        // BodyOf runs before LoadError enters its try block, so an exception while writing would
        // fail the test. Duplicates must therefore get through Serialize and be refused on
        // loading, with both the index and the cause in the message.
        const std::string error = LoadError(BodyOf(source));
        EXPECT_NE(error.find(c.index), std::string::npos) << error;
        EXPECT_NE(error.find("same key"), std::string::npos) << error;
    }
}

TEST(TableConfig, TruncatedRowAbortsLoadingOutOfBound) {
    TableConfig source;
    source.UserName = {{"Ana"}, {"Bruno"}};
    Bytes body = BodyOf(source);
    // Removes the last letter of "Bruno", so the lengths recorded in the body reach one byte past
    // its end.
    body.pop_back();
    EXPECT_EQ(LoadError(body), "Out of struct bound");
}

TEST(TableConfig, AbsentFieldsKeepTheirDefaults) {
    // A cash-out row holding only CashOutNum = 1000: Round_Normal stays a 0..0 range.
    const Bytes body{0x02, 0x00, 0x0a, 0x00, 8,    0,    0,    0,    0x00, 0x00, 0x01, 0x00,
                     0xe8, 0x03, 0,    0,    0x05, 0x00, 0x0a, 0x00, 0,    0,    0,    0};
    // The second record, tag 0x000a0005 with length 0, is a scratch card without fields. It still
    // has to produce a row, made up of defaults.
    TableConfig tables;
    Load(tables, body);
    ASSERT_EQ(tables.CashOut.size(), 1u);
    EXPECT_EQ(tables.CashOut[0].CashOutNum, 1000);
    EXPECT_EQ(tables.CashOut[0].CashOutType, CashOutType::cash);
    EXPECT_EQ(tables.CashOut[0].Round_Normal, (RangeIntValue{0, 0}));
    EXPECT_TRUE(tables.CashOut[0].ProgressTarget.empty());
    ASSERT_EQ(tables.ScratchCard.size(), 1u);
    EXPECT_EQ(tables.ScratchCard[0], ScratchCardDefine{});
}

TEST(TableConfig, ClearEmptiesTablesAndIndexes) {
    TableConfig source;
    source.Item = {{ItemType::Coin, "Coin", ""}};
    source.UserName = {{"Ana"}};
    source.ScratchCard = {{1, 1, {}}};
    TableConfig tables;
    Load(tables, BodyOf(source));
    tables.Clear();
    EXPECT_TRUE(tables.Item.empty());
    EXPECT_TRUE(tables.UserName.empty());
    ScratchCardDefine fallback;
    // Getting the fallback back proves that the index was emptied too. An index left behind would
    // still lead to a row that no longer exists.
    EXPECT_EQ(tables.GetScratchCardByCardID(1, &fallback), &fallback);
    ItemDefine item;
    EXPECT_EQ(tables.GetItemByItemType(ItemType::Coin, &item), &item);
}
