#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "config/TableConfig.h"
#include "tools/tableexport/DesignData.h"
#include "tools/tableexport/DesignDataError.h"

using namespace VekConfig;
namespace fs = std::filesystem;

namespace {

const fs::path kDesignData = fs::path(QUADRACE_SOURCE_DIR) / "assets/tables";

// A design-data folder with all nine tables empty, for one table at a time to be replaced.
class DesignFolder {
  public:
    // The folder is named after the running test, so different tests do not share one. Two
    // DesignFolder objects alive in the same test would share a path and delete each other's
    // files; create them one after the other. Clearing the path first removes what an aborted run
    // left behind.
    DesignFolder() {
        _dir = fs::temp_directory_path() /
               ("quadrace-tables-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // File names come from the table schema, so a table added to TableConfig gets its empty
        // "[]" file here without further changes.
        ForEachField<TableConfig>([&](const auto& field) { Write(std::string(field.name) + ".json", "[]"); });
    }
    ~DesignFolder() { fs::remove_all(_dir); }

    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is on disk before the loader opens it.
    void Write(const std::string& file, const std::string& text) const { std::ofstream(_dir / file) << text; }
    void Remove(const std::string& file) const { fs::remove(_dir / file); }
    const fs::path& Path() const { return _dir; }

  private:
    fs::path _dir;
};

// Runs loading and export in one go, so a fault is reported whichever of the two steps finds it.
// Exceptions other than DesignDataError are not caught and fail the test.
std::string ExportError(const DesignFolder& folder) {
    try {
        TableConfig tables;
        tableexport::LoadDesignData(folder.Path(), tables);
        tableexport::ExportTableFile(tables);
    } catch (const tableexport::DesignDataError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(TableExport, EveryTableRoundTripsThroughTheTableFile) {
    TableConfig design;
    tableexport::LoadDesignData(kDesignData, design);
    const std::vector<uint8_t> file = tableexport::ExportTableFile(design);

    TableConfig read;
    TableReader reader(file);
    // Must come before Deserialize: besides checking the build id, an accepted header moves the
    // reader to the start of the body.
    ASSERT_EQ(reader.CheckHeader(TableConfig::GetBuildID()), HeaderResult::Accepted);
    TableConfig::Deserialize(read, reader);
    size_t tables = 0;
    ForEachField<TableConfig>([&](const auto& field) {
        ++tables;
        // An empty table would compare equal to an empty table and prove nothing, so each one must
        // hold rows.
        EXPECT_FALSE((design.*field.member).empty()) << field.name;
        EXPECT_EQ(read.*field.member, design.*field.member) << field.name;
    });
    // Guards the loop itself: if the schema listed fewer tables, the checks above would silently
    // cover less.
    EXPECT_EQ(tables, 9u);
}

TEST(TableExport, FaultyDesignDataNamesFileRowAndField) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // Rows are counted from 1 but list elements from 0, so the "x" in [0.5, "x"] is reported as
    // ProgressTarget[1]. Both 3000000000 and -3000000000 lie outside int32, whose limits are
    // -2147483648 and 2147483647, and each has its own wording.
    const std::vector<Case> cases = {
        {"Item.json", R"([{"ItemType": "Coin", "Icn": "x"}])", R"(Item.json row 1: unknown field "Icn")"},
        {"Item.json", R"([{"PropName": 5}])", "Item.json row 1.PropName: expected a string, found 5"},
        {"Item.json", R"([{"ItemType": "Gem"}])",
         R"(Item.json row 1.ItemType: unknown enumerator "Gem" (known: Cash, Coin, Life, Wheel, Box, Card))"},
        {"Item.json", R"({"ItemType": "Coin"})", "Item.json: expected an array of rows"},
        {"Item.json", R"([{"ItemType": "Coin"},])", "parse error"},
        {"CashOut.json", R"([{"CashOutNum": 3000000000}])",
         "CashOut.json row 1.CashOutNum: 3000000000 is too large"},
        {"CashOut.json", R"([{"CashOutNum": -3000000000}])",
         "CashOut.json row 1.CashOutNum: -3000000000 is out of range"},
        {"CashOut.json", R"([{"CashOutNum": 1.5}])",
         "CashOut.json row 1.CashOutNum: expected a whole number"},
        {"CashOut.json", R"([{"ProgressTarget": [0.5, "x"]}])",
         "CashOut.json row 1.ProgressTarget[1]: expected a number"},
        {"ScratchCard.json", R"([{}, {"CardID": 2, "CardSprite": {"SpriteName": false}}])",
         "ScratchCard.json row 2.CardSprite.SpriteName: expected a string"},
        {"ScratchCardIntervene.json", R"([{"isRandomReward": 1}])",
         "ScratchCardIntervene.json row 1.isRandomReward: expected true or false"},
        {"ScratchCard.json", R"([{"CardID": 3}, {"CardID": 3}])", "same key"},
    };
    for (const Case& c : cases) {
        DesignFolder folder;
        folder.Write(c.file, c.text);
        const std::string error = ExportError(folder);
        // Looks for a part of the message, so the text around it, such as the parser's own
        // details, may change freely.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\n -> " << error;
    }

    DesignFolder missing;
    missing.Remove("UserName.json");
    EXPECT_NE(ExportError(missing).find("UserName.json: cannot open"), std::string::npos);
}

TEST(TableExport, EnumerationsMayBeGivenAsNumbers) {
    DesignFolder folder;
    folder.Write("Item.json", R"([{"ItemType": 4}, {"ItemType": 17}])");
    TableConfig tables;
    tableexport::LoadDesignData(folder.Path(), tables);
    ASSERT_EQ(tables.Item.size(), 2u);
    // 4 is the number of Box, counting from Cash = 0. 17 has no enumerator and is kept as it is,
    // whereas an unknown name is refused.
    EXPECT_EQ(tables.Item[0].ItemType, ItemType::Box);
    EXPECT_EQ(static_cast<int32_t>(tables.Item[1].ItemType), 17);
}

TEST(TableExport, DesignDataHoldsWhatTheGameNeeds) {
    TableConfig t;
    tableexport::LoadDesignData(kDesignData, t);
    const std::string atlasPrefix = "Assets/AssetBundle/Atlas/";

    std::set<ItemType> kinds;
    for (const ItemDefine& row : t.Item) {
        kinds.insert(row.ItemType);
        EXPECT_EQ(row.Icon, atlasPrefix + "Item.spriteatlas/" + std::string(ItemTypeName(row.ItemType)));
    }
    EXPECT_EQ(kinds.size(), std::size(kAllItemTypes));

    std::map<std::string, std::string> clips;
    for (const AudioConfigDefine& row : t.AudioConfig) clips[row.formName] = row.audioClipPath;
    // The music and the longer sounds are Ogg Vorbis files, the short effects WAV files.
    for (const char* name : {"btn_click", "roll", "walk", "time", "spin"})
        EXPECT_EQ(clips[name], "Assets/AssetBundle/Audio/" + std::string(name) + ".wav");
    for (const char* name : {"bgm", "match", "dingdong", "start", "wheelwin", "openBox"})
        EXPECT_EQ(clips[name], "Assets/AssetBundle/Audio/" + std::string(name) + ".ogg");

    std::set<std::string> names;
    for (const UserNameDefine& row : t.UserName) {
        EXPECT_FALSE(row.UserName.empty());
        EXPECT_LE(row.UserName.size(), 24u) << row.UserName;
        names.insert(row.UserName);
    }
    EXPECT_GE(t.UserName.size(), 200u);
    EXPECT_EQ(names.size(), t.UserName.size());

    // The cash-out screen's targets: $1,000 and $2,000, in cash and in coins at 200,000 coins a unit.
    std::set<std::tuple<CashOutType, int32_t, int32_t>> targets;
    for (const CashOutDefine& row : t.CashOut)
        targets.emplace(row.CashOutType, row.CashOutNum, row.CashOutCondition);
    EXPECT_EQ(targets,
              (std::set<std::tuple<CashOutType, int32_t, int32_t>>{{CashOutType::cash, 1000, 100000},
                                                                   {CashOutType::cash, 2000, 200000},
                                                                   {CashOutType::coin, 1000, 200000000},
                                                                   {CashOutType::coin, 2000, 400000000}}));

    EXPECT_GE(t.ScratchCard.size(), 4u);
    std::map<int32_t, float> weightByCard;
    for (const ScratchCardDefine& card : t.ScratchCard) {
        EXPECT_EQ(card.CardSprite.AtlasPath, atlasPrefix + "ScratchCard.spriteatlas");
        weightByCard[card.CardID] = 0;
    }
    std::map<int32_t, int32_t> cardOfItem;
    for (const ScratchCardItemDefine& item : t.ScratchCardItem) {
        ASSERT_TRUE(weightByCard.contains(item.FromCard)) << item.ItemID;
        weightByCard[item.FromCard] += item.Probably;
        cardOfItem[item.ItemID] = item.FromCard;
    }
    for (const auto& [card, weight] : weightByCard) EXPECT_NEAR(weight, 1.0f, 1e-4f) << "card " << card;
    for (const ScratchCardInterveneDefine& row : t.ScratchCardIntervene)
        for (int32_t item : row.RewardItemList) EXPECT_EQ(cardOfItem[item], row.CardID) << item;
    EXPECT_EQ(t.ScratchCardRewards.size(), 3u);
    for (const AtlasPathDefine& row : t.AtlasPath) {
        EXPECT_TRUE(row.ButtonIcon.starts_with(atlasPrefix + "CashOut.spriteatlas/"));
        EXPECT_TRUE(row.ItemIcon.starts_with(atlasPrefix + "CashOut.spriteatlas/"));
    }
}
