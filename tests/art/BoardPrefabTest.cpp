/*
 * Checks the generated board prefabs twice: as plain JSON against the board description, and as
 * object trees built by the prefab loader. For the first, Built reads a prefab, Cells sorts its
 * grid items by key, and KeysWhere picks out the keys with a given flag or child, while Centre
 * turns description points into the positions the cells must have. The second looks at what only
 * loading can show, namely that sprites resolve and that fields point at the right objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/prefab/PrefabContext.h"
#include "engine/ui/RectTransform.h"
#include "tests/art/ArtTestSupport.h"

using nlohmann::json;

namespace {

// The description's grid point as a position about the board's centre, y up.
std::pair<double, double> Centre(const json& board, const json& point) {
    // A 15-cell grid has its middle at index 7. With cells of 68, (0, 0) becomes (-476, 476).
    const double half = (board["gridSize"].get<int>() - 1) / 2.0, cell = board["cellSize"].get<double>();
    return {(point[0].get<double>() - half) * cell, (half - point[1].get<double>()) * cell};
}

json Built(const std::string& name) {
    // Text that does not parse gives a discarded value instead of an exception, so callers test
    // is_object() before they go on.
    return json::parse(
        arttest::ReadText(std::filesystem::path(QUADRACE_DATA_DIR) / arttest::kBoardPrefabs / name), nullptr,
        false);
}

// Looks at direct children only. The result points into node, which must outlive it.
const json* Child(const json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const json& child : node.at("children")) {
        if (child.value("name", "") == name) return &child;
    }
    return nullptr;
}

// A cell's whole node and its GridItem component, both copied, so they stay valid apart from the
// prefab they came from.
struct CellData {
    json node;
    json grid;
};

// Maps each gridIndex to its cell. A repeated key is reported and the later cell replaces the
// earlier one; a node without a GridItem adds nothing. Either way the map comes out smaller than
// the list of children, which is why the test checks both sizes.
std::map<int, CellData> Cells(const json& container) {
    std::map<int, CellData> cells;
    for (const json& node : container.at("children")) {
        for (const json& c : node["components"]) {
            if (c["type"] == "GridItem") {
                const int key = c["gridIndex"].get<int>();
                EXPECT_FALSE(cells.contains(key)) << "key " << key << " is used twice";
                cells[key] = {node, c};
            }
        }
    }
    return cells;
}

std::set<int> KeysWhere(const std::map<int, CellData>& cells,
                        const std::function<bool(const CellData&)>& test) {
    std::set<int> keys;
    for (const auto& [key, cell] : cells)
        if (test(cell)) keys.insert(key);
    return keys;
}

}  // namespace

TEST(BoardPrefab, HoldsEveryCellOnceWithItsFlagsAtTheDescribedPlace) {
    const json board = arttest::BoardDescription();
    const json grid = Built("BoardGrid.prefab");
    ASSERT_TRUE(grid.is_object());
    const json* round = Child(grid, "RoundGridTrans");
    const json* inside = Child(grid, "InsideGridTrans");
    ASSERT_TRUE(round && inside);

    // The home columns reuse numbers of the outer track, such as 4 and 51, so each container needs
    // its own map.
    const auto outer = Cells(*round);
    const auto home = Cells(*inside);
    ASSERT_EQ((*round)["children"].size(), 52u);
    ASSERT_EQ((*inside)["children"].size(), 24u);
    ASSERT_EQ(outer.size(), 52u);
    ASSERT_EQ(home.size(), 24u);
    // The map is sorted, so 52 distinct keys from 0 to 51 mean that each number occurs, which
    // outer.at(key) relies on further down.
    EXPECT_EQ(outer.begin()->first, 0);
    EXPECT_EQ(outer.rbegin()->first, 51);

    auto flag = [](const char* name) {
        return [name](const CellData& c) { return c.grid[name].get<bool>(); };
    };
    auto hasChild = [](const char* name) {
        return [name](const CellData& c) { return Child(c.node, name) != nullptr; };
    };
    // The keys form four pairs, each 13 on from the last: 0 and 8, 13 and 21, 26 and 34, 39 and
    // 47. The second of each pair is the star.
    EXPECT_EQ(KeysWhere(outer, flag("isHomeBase")), (std::set<int>{0, 8, 13, 21, 26, 34, 39, 47}));
    EXPECT_EQ(KeysWhere(outer, flag("isStar")), (std::set<int>{8, 21, 34, 47}));
    EXPECT_TRUE(KeysWhere(outer, flag("isEnd")).empty());
    EXPECT_TRUE(KeysWhere(outer, hasChild("stopImage")).empty());
    EXPECT_EQ(KeysWhere(home, flag("isEnd")), (std::set<int>{4, 17, 30, 43}));
    EXPECT_TRUE(KeysWhere(home, flag("isStar")).empty());
    EXPECT_EQ(KeysWhere(home, flag("isHomeBase")).size(), 24u);
    EXPECT_EQ(KeysWhere(home, hasChild("stopImage")), (std::set<int>{51, 12, 25, 38}));

    // Compares one cell with its point in the description. A failed ASSERT leaves only this
    // lambda, so the other cells are still checked.
    auto expectAt = [&](const CellData& cell, const json& point, const std::string& what) {
        const auto [x, y] = Centre(board, point);
        const json& rect = cell.node["rect"];
        EXPECT_EQ(rect["anchor"], "center") << what;
        EXPECT_DOUBLE_EQ(rect["pos"][0].get<double>(), x) << what;
        EXPECT_DOUBLE_EQ(rect["pos"][1].get<double>(), y) << what;
        EXPECT_EQ(rect["size"], json::array({68, 68})) << what;
        EXPECT_EQ(cell.grid["TokenSpriteList"].size(), 5u) << what;
        const json* picture = Child(cell.node, "gridTypeImage");
        ASSERT_TRUE(picture && Child(cell.node, "StarObj")) << what;
        EXPECT_FALSE((*picture)["active"].get<bool>()) << what << ": no reward token lies on a new cell";
    };
    for (int key = 0; key < 52; ++key)
        expectAt(outer.at(key), board["outerTrack"][key], "outer key " + std::to_string(key));
    for (const json& seat : board["seats"]) {
        for (int i = 0; i < 6; ++i) {
            // homeKeys and homeCells run side by side: entry i of one is the key of the cell at
            // entry i of the other.
            const int key = seat["homeKeys"][i].get<int>();
            ASSERT_TRUE(home.contains(key)) << "home key " << key;
            expectAt(home.at(key), seat["homeCells"][i], "home key " + std::to_string(key));
        }
    }

    for (int seat = 0; seat < 4; ++seat) {
        const json yard = Built("Home" + std::to_string(seat) + ".prefab");
        ASSERT_TRUE(yard.is_object()) << seat;
        EXPECT_EQ(yard["name"], "Home" + std::to_string(seat));
        ASSERT_EQ(yard["children"].size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const json* slot = Child(yard, "Position" + std::to_string(i));
            ASSERT_TRUE(slot) << seat << "/" << i;
            // Slot points can be fractional: (11.5, 3.5) would give (306, 238). The prefab stores
            // a slot relative to its yard, so the yard's own position is added before comparing.
            const auto [x, y] = Centre(board, board["seats"][seat]["slots"][i]);
            EXPECT_DOUBLE_EQ(yard["rect"]["pos"][0].get<double>() + (*slot)["rect"]["pos"][0].get<double>(),
                             x);
            EXPECT_DOUBLE_EQ(yard["rect"]["pos"][1].get<double>() + (*slot)["rect"]["pos"][1].get<double>(),
                             y);
        }
    }
}

class BoardPrefabLoad : public arttest::ArtTest {};

TEST_F(BoardPrefabLoad, BuildsWithEveryFieldAndBindingOfTheCells) {
    auto& loader = engine::prefab::PrefabLoader::Get();
    for (int seat = 0; seat < 4; ++seat) {
        std::vector<engine::prefab::PrefabProblem> problems;
        EXPECT_TRUE(
            loader.Build(arttest::kBoardPrefabs + "Home" + std::to_string(seat) + ".prefab", &problems));
        for (const auto& p : problems) ADD_FAILURE() << p.ToString();
    }
    std::vector<engine::prefab::PrefabProblem> problems;
    // The tree is owned by this test and is not attached to the scene.
    auto tree = loader.Build(arttest::kBoardPrefabs + "BoardGrid.prefab", &problems);
    ASSERT_TRUE(tree);
    for (const auto& p : problems) ADD_FAILURE() << p.ToString();

    std::map<std::string, std::set<int>> keys;
    for (const char* container : {"RoundGridTrans", "InsideGridTrans"}) {
        engine::GameObject* parent = engine::prefab::PrefabContext::FindByName(tree.get(), container);
        ASSERT_TRUE(parent) << container;
        for (int i = 0; i < parent->GetTransform()->GetChildCount(); ++i) {
            engine::Transform* child = parent->GetTransform()->GetChild(i);
            auto* cell = child->GetGameObject()->GetComponent<arttest::StandInGridItem>();
            ASSERT_TRUE(cell) << child->GetGameObject()->GetName();
            // A set drops repeats, so the sizes checked at the end also prove the keys distinct.
            keys[container].insert(cell->gridIndex);
            ASSERT_EQ(cell->TokenSpriteList.size(), 5u);
            for (const auto& sprite : cell->TokenSpriteList) EXPECT_TRUE(sprite);
            ASSERT_TRUE(cell->gridTypeImage && cell->StarObj);
            // The picture must be a child of this very cell; bound to another cell's picture, a
            // reward token would show up in the wrong place.
            EXPECT_EQ(cell->gridTypeImage->GetGameObject()->GetTransform()->GetParent(), child);
            EXPECT_FALSE(cell->gridTypeImage->raycastTarget)
                << "cell pictures must not catch the taps meant for tokens";
            // Only the four stop cells have this picture, so null is no failure.
            if (cell->stopImage) {
                EXPECT_TRUE(cell->stopImage->sprite);
            }
            const auto* rect = child->GetGameObject()->GetTransformAs<engine::ui::RectTransform>();
            EXPECT_EQ(rect->sizeDelta.x, 68);
        }
    }
    EXPECT_EQ(keys["RoundGridTrans"].size(), 52u);
    EXPECT_EQ(keys["InsideGridTrans"].size(), 24u);
}
