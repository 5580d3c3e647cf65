/*
 * Checks the sprite sheets against the data that refers to them. CollectSprites walks the design
 * tables and gathers (sheet, sprite) pairs; the tests add the sprites of the board description and
 * those picked by number, then look each one up in its atlas. Further tests compare the Item sheet
 * with the item table, and read back the pixels of every sheet in kSheets to find blank sprites
 * and oversized borders.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "tests/art/ArtTestSupport.h"

using nlohmann::json;

namespace {

const std::string kAtlas = "Assets/AssetBundle/Atlas/";
const std::string kSheetMark = ".spriteatlas";

class Sheets : public arttest::ArtTest {
protected:
    std::shared_ptr<engine::SpriteAtlas> Sheet(const std::string& name) {
        return engine::AssetSystem::Get().LoadAtlas(kAtlas + name + ".json");
    }
};

bool IsOurSheet(const std::string& sheet) {
    for (const char* s : arttest::kSheets)
        if (sheet == s) return true;
    return false;
}

// Every sprite a design table names: single sprite paths ("<sheet>.spriteatlas/<sprite>") and
// {"AtlasPath", "SpriteName"} pairs, as (sheet, sprite).
void CollectSprites(const json& j, std::vector<std::pair<std::string, std::string>>& out) {
    if (j.is_object()) {
        if (j.contains("AtlasPath") && j.contains("SpriteName") && j["AtlasPath"].is_string()) {
            std::string sheet = j["AtlasPath"].get<std::string>();
            if (sheet.starts_with(kAtlas) && sheet.ends_with(kSheetMark)) {
                // Cuts off both ends: "Assets/AssetBundle/Atlas/Item.spriteatlas" leaves "Item".
                sheet = sheet.substr(kAtlas.size(), sheet.size() - kAtlas.size() - kSheetMark.size());
                out.emplace_back(sheet, j["SpriteName"].get<std::string>());
            }
        }
        // This also visits AtlasPath itself, but a path that ends in the mark has no slash after
        // it and so is not taken a second time.
        for (const auto& [key, value] : j.items()) CollectSprites(value, out);
    } else if (j.is_array()) {
        for (const json& v : j) CollectSprites(v, out);
    } else if (j.is_string()) {
        const std::string s = j.get<std::string>();
        const size_t mark = s.find(kSheetMark + "/");
        if (s.starts_with(kAtlas) && mark != std::string::npos) {
            out.emplace_back(s.substr(kAtlas.size(), mark - kAtlas.size()),
                             s.substr(mark + kSheetMark.size() + 1));
        }
    }
}

}  // namespace

TEST_F(Sheets, TheItemSheetHoldsExactlyTheWalletIconsTheItemTableNames) {
    auto item = Sheet("Item");
    ASSERT_TRUE(item);
    std::set<std::string> names;
    for (const auto& s : item->Sprites()) names.insert(s->name);
    EXPECT_EQ(names, (std::set<std::string>{"Box", "Card", "Cash", "Coin", "Life", "Wheel"}));

    const json table =
        json::parse(arttest::ReadText(arttest::SourcePath("assets/tables/Item.json")), nullptr, false);
    ASSERT_TRUE(table.is_array());
    ASSERT_EQ(table.size(), 6u);
    engine::AssetSystem& assets = engine::AssetSystem::Get();
    for (const json& row : table) {
        const std::string icon = row["Icon"].get<std::string>();
        auto sprite = assets.LoadSprite(icon);
        ASSERT_TRUE(sprite) << icon;
        // This compares pointers: the path from the table and the lookup in the sheet must lead to
        // the same sprite object, not just to equal ones.
        EXPECT_EQ(sprite, item->Find(row["PropName"].get<std::string>())) << icon;
    }
    // The .spriteatlas path must give the very atlas that was loaded through .json. An unknown
    // sprite or sheet gives null.
    EXPECT_EQ(assets.LoadAtlas(kAtlas + "Item.spriteatlas"), item);
    EXPECT_EQ(assets.LoadSprite(kAtlas + "Item.spriteatlas/Nothing"), nullptr);
    EXPECT_EQ(assets.LoadSprite(kAtlas + "Nowhere.spriteatlas/Coin"), nullptr);
}

TEST_F(Sheets, EverySpriteTheTablesAndTheBoardDescriptionNameExists) {
    std::vector<std::pair<std::string, std::string>> named;
    for (const auto& entry : std::filesystem::directory_iterator(arttest::SourcePath("assets/tables"))) {
        if (entry.path().extension() != ".json") continue;
        const json table = json::parse(arttest::ReadText(entry.path()), nullptr, false);
        ASSERT_FALSE(table.is_discarded()) << entry.path();
        CollectSprites(table, named);
    }
    const json board = arttest::BoardDescription();
    for (const auto& [key, value] : board["sprites"].items()) {
        // A single reference is wrapped in an array so that one loop serves both shapes.
        for (const json& ref : value.is_array() ? value : json::array({value})) {
            if (!ref.is_string()) continue;
            const std::string s = ref.get<std::string>();
            named.emplace_back(s.substr(0, s.find('/')), s.substr(s.find('/') + 1));
        }
    }
    // The pictures the board screen picks by colour index or die face.
    for (int i = 0; i < 4; ++i) {
        named.emplace_back("Token", "token_" + std::to_string(i));
        named.emplace_back("Token", "arrow_" + std::to_string(i));
    }
    for (int face = 1; face <= 6; ++face) named.emplace_back("Dice", "dice_" + std::to_string(face));
    named.emplace_back("Board", "board");

    int checked = 0;
    for (const auto& [sheet, sprite] : named) {
        // Names on sheets outside kSheets are passed over and do not count as checked.
        if (!IsOurSheet(sheet)) continue;
        auto atlas = Sheet(sheet);
        ASSERT_TRUE(atlas) << sheet;
        EXPECT_TRUE(atlas->Find(sprite)) << sheet << "/" << sprite;
        ++checked;
    }
    // The sum is 29. The lines above add 15 names themselves, so at least 14 must come from the
    // tables and the description; a scan that found nothing would fail here.
    EXPECT_GE(checked, 6 + 8 + 8 + 6 + 1);
}

TEST_F(Sheets, EverySpriteShowsSomethingAndItsNineSliceFits) {
    for (const char* name : arttest::kSheets) {
        auto atlas = Sheet(name);
        ASSERT_TRUE(atlas) << name;
        auto pixels = atlas->Page()->ReadPixels();
        ASSERT_TRUE(pixels) << name;
        for (const auto& sprite : atlas->Sprites()) {
            const engine::PixelRect r = sprite->textureRect;
            long visible = 0;
            // Counts the pixels with alpha above 32, which must exceed a fiftieth of the area. A
            // 64 by 76 sprite has 4864 pixels, so it needs at least 98.
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x) visible += pixels->At(x, y).a > 32;
            EXPECT_GT(visible, static_cast<long>(r.width) * r.height / 50) << name << "/" << sprite->name;
            const engine::SpriteBorder& b = sprite->border;
            // Strictly less, so at least one column and one row of pixels is left between the
            // borders.
            EXPECT_LT(b.left + b.right, r.width) << name << "/" << sprite->name;
            EXPECT_LT(b.bottom + b.top, r.height) << name << "/" << sprite->name;
        }
    }
}
