/*
 * Tests how ConfigHelper loads the binary table file: the built file, files made in memory with
 * chosen damage, and no file at all. ConfigHelper holds one shared set of tables, so the fixture
 * resets it around each test and records log lines through a hook. Most tests load, then look at
 * both the log and the tables, since failed loads show up as a logged error with empty tables. The
 * built file is also compared with the design data and with a separately computed digest.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/ConfigHelper.h"
#include "engine/Debug.h"
#include "engine/assets/AssetSystem.h"
#include "tools/tableexport/DesignData.h"

using namespace VekConfig;

namespace {

using Bytes = std::vector<uint8_t>;

class ConfigHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // The hook captures this, so TearDown has to remove it before the fixture is destroyed.
        _hook = engine::Debug::AddThreadedHook(
            [this](const std::string& text, const std::string&, engine::LogSeverity severity) {
                logged.emplace_back(severity, text);
            });
        ConfigHelper::Reset();
    }
    void TearDown() override {
        engine::Debug::RemoveHook(_hook);
        // The missing-file test moves the root, so it is put back before the next test reads the
        // built data.
        engine::AssetSystem::Get().SetRoot(QUADRACE_DATA_DIR);
        ConfigHelper::Reset();
    }

    // Matches only the end of a line, so it does not matter what stands before the text.
    bool Logged(engine::LogSeverity severity, std::string_view text) const {
        for (const auto& [s, line] : logged)
            if (s == severity && line.ends_with(text)) return true;
        return false;
    }

    static void ExpectEmpty(TableConfig& t) {
        EXPECT_TRUE(t.AtlasPath.empty() && t.AudioConfig.empty() && t.CashOut.empty() && t.Item.empty() &&
                    t.UserName.empty() && t.ScratchCard.empty() && t.ScratchCardIntervene.empty() &&
                    t.ScratchCardItem.empty() && t.ScratchCardRewards.empty());
        // The lookup by type is asked as well, since rows could be gone from the tables and still
        // be found through it.
        EXPECT_EQ(t.GetItemByItemType(ItemType::Coin), nullptr);
    }

    // Builds a complete file whose header fits its body, so a test can damage it at one chosen
    // place.
    static Bytes FileOf(const TableConfig& tables) {
        TableWriter body;
        TableConfig::Serialize(tables, body);
        return TableWriter::MakeFile(body.Data(), TableConfig::GetBuildID());
    }

    std::vector<std::pair<engine::LogSeverity, std::string>> logged;

  private:
    int _hook = 0;
};

// Goes straight to OpenSSL, so the stored digest is checked against a second computation. Two
// lowercase digits a byte give 32 characters, with leading zeros kept: 0x0a becomes "0a".
std::string IndependentMd5Hex(const uint8_t* data, size_t size) {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    EVP_DigestUpdate(ctx, data, size);
    EVP_DigestFinal_ex(ctx, digest, &length);
    EVP_MD_CTX_free(ctx);
    std::string hex;
    char two[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

}  // namespace

TEST_F(ConfigHelperTest, BuiltTableFileLoadsWithEveryTableFilled) {
    // This first access does the loading, so it has to come before the log and the bytes are
    // looked at.
    TableConfig& t = ConfigHelper::tableConfig();
    EXPECT_TRUE(Logged(engine::LogSeverity::Info, "配置读取完成"));
    EXPECT_FALSE(ConfigHelper::bytes().empty());
    EXPECT_FALSE(t.AtlasPath.empty());
    EXPECT_FALSE(t.AudioConfig.empty());
    EXPECT_FALSE(t.CashOut.empty());
    EXPECT_FALSE(t.Item.empty());
    EXPECT_FALSE(t.UserName.empty());
    EXPECT_FALSE(t.ScratchCard.empty());
    EXPECT_FALSE(t.ScratchCardIntervene.empty());
    EXPECT_FALSE(t.ScratchCardItem.empty());
    EXPECT_FALSE(t.ScratchCardRewards.empty());
    for (ItemType type : kAllItemTypes) EXPECT_NE(t.GetItemByItemType(type), nullptr) << ItemTypeName(type);
}

TEST_F(ConfigHelperTest, BuiltTableFileHoldsTheCurrentDesignData) {
    TableConfig design;
    tableexport::LoadDesignData(std::filesystem::path(QUADRACE_SOURCE_DIR) / "assets/tables", design);
    TableConfig& built = ConfigHelper::tableConfig();
    // These comparisons fail when a design table has changed but the table file was not built
    // again.
    EXPECT_EQ(built.AtlasPath, design.AtlasPath);
    EXPECT_EQ(built.AudioConfig, design.AudioConfig);
    EXPECT_EQ(built.CashOut, design.CashOut);
    EXPECT_EQ(built.Item, design.Item);
    EXPECT_EQ(built.UserName, design.UserName);
    EXPECT_EQ(built.ScratchCard, design.ScratchCard);
    EXPECT_EQ(built.ScratchCardIntervene, design.ScratchCardIntervene);
    EXPECT_EQ(built.ScratchCardItem, design.ScratchCardItem);
    EXPECT_EQ(built.ScratchCardRewards, design.ScratchCardRewards);
}

TEST_F(ConfigHelperTest, BuiltTableFileDigestIsTheMd5OfItsBody) {
    ConfigHelper::Init();
    const Bytes& file = ConfigHelper::bytes();
    TableReader reader(file);
    ASSERT_EQ(reader.ReadString(), "TT");
    ASSERT_EQ(reader.ReadInt32(), 4);
    EXPECT_EQ(reader.ReadString(), TableConfig::GetBuildID());
    const std::string stored = reader.ReadString();
    // Taken right after the four header fields, the position marks the first byte of the body. The
    // digest covers the body alone.
    const size_t body = reader.Position();
    EXPECT_EQ(stored, IndependentMd5Hex(file.data() + body, file.size() - body));
}

TEST_F(ConfigHelperTest, AccessorLoadsOnFirstUseAndInitReplacesTheInstance) {
    TableConfig* first = &ConfigHelper::tableConfig();
    EXPECT_EQ(first, &ConfigHelper::tableConfig());
    // The count is copied because first may no longer be valid once Init has replaced the
    // instance.
    const size_t rows = first->Item.size();
    ConfigHelper::Init();
    EXPECT_EQ(ConfigHelper::tableConfig().Item.size(), rows);
}

TEST_F(ConfigHelperTest, EmptyBodyIsAcceptedWithEmptyTables) {
    // A body of no bytes is accepted, unlike one that is cut short partway through its rows.
    ConfigHelper::InitFromBytes(TableWriter::MakeFile({}, TableConfig::GetBuildID()));
    ExpectEmpty(ConfigHelper::tableConfig());
    EXPECT_TRUE(Logged(engine::LogSeverity::Info, "配置读取完成"));
}

TEST_F(ConfigHelperTest, DamagedHeaderOrBodyLogsCombineFileCrack) {
    TableConfig source;
    source.Item = {{ItemType::Coin, "Coin", "icon"}};
    const Bytes good = FileOf(source);
    // Two bytes of the header and the last byte of the body. Flipping the lowest bit is certain to
    // change the byte, whatever its value.
    for (size_t at : {size_t{4}, size_t{7}, good.size() - 1}) {
        Bytes file = good;
        file[at] ^= 0x01;
        // Keeps an error from the previous round from satisfying the check.
        logged.clear();
        ConfigHelper::InitFromBytes(file);
        EXPECT_TRUE(Logged(engine::LogSeverity::Error, "combine file crack!")) << at;
        EXPECT_FALSE(Logged(engine::LogSeverity::Info, "配置读取完成"));
        ExpectEmpty(ConfigHelper::tableConfig());
    }
}

TEST_F(ConfigHelperTest, ABuildIdOfAnotherSchemaIsNotCompared) {
    TableConfig source;
    source.UserName = {{"Ana"}};
    TableWriter body;
    TableConfig::Serialize(source, body);
    // The digest fits the body and only the build id differs, so the row must still be loaded.
    ConfigHelper::InitFromBytes(TableWriter::MakeFile(body.Data(), "another build"));
    EXPECT_EQ(ConfigHelper::tableConfig().UserName.size(), 1u);
}

TEST_F(ConfigHelperTest, UnreadableBodyLogsTheErrorAndKeepsNoRows) {
    TableConfig truncated;
    truncated.Item = {{ItemType::Coin, "Coin", "icon"}};
    truncated.UserName = {{"Ana"}};
    TableWriter body;
    TableConfig::Serialize(truncated, body);
    Bytes cut = body.Data();
    cut.pop_back();
    // MakeFile computes the digest over the shortened body, so the file gets past that check and
    // fails only when the rows are read.
    ConfigHelper::InitFromBytes(TableWriter::MakeFile(cut, TableConfig::GetBuildID()));
    EXPECT_TRUE(Logged(engine::LogSeverity::Error, "Out of struct bound"));
    ExpectEmpty(ConfigHelper::tableConfig());

    TableConfig duplicate;
    // Both rows have the key Coin. One repeated key leaves all the tables empty, not just Item.
    duplicate.Item = {{ItemType::Coin, "Coin", ""}, {ItemType::Coin, "Coin again", ""}};
    logged.clear();
    ConfigHelper::InitFromBytes(FileOf(duplicate));
    EXPECT_TRUE(Logged(engine::LogSeverity::Error, "Key: Coin"));
    ExpectEmpty(ConfigHelper::tableConfig());
}

TEST_F(ConfigHelperTest, MissingFileIsLoggedAndLeavesEmptyTables) {
    engine::AssetSystem::Get().SetRoot(std::filesystem::temp_directory_path() /
                                       "quadrace-no-such-asset-root");
    ConfigHelper::Init();
    EXPECT_TRUE(Logged(engine::LogSeverity::Error,
                       "Table file not found: Assets/AssetBundle/ConfigDefine/Table.bytes"));
    ExpectEmpty(ConfigHelper::tableConfig());
    EXPECT_TRUE(ConfigHelper::bytes().empty());
}
