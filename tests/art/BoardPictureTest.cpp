/*
 * Builds the board as a scene, draws it off screen and checks the pixels. Layout describes the
 * scene as JSON, Build loads it and attaches it, Picture and Stand add tokens and markers, and
 * Render returns the drawn image. One test compares a fully dressed board with a stored picture;
 * the other samples two points for each of the four colours. Both work on the scene shared through
 * SceneManager, so anything left in it is drawn too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/SpriteAtlas.h"
#include "engine/backend/ImageCodec.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/prefab/PrefabContext.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/CanvasDrawer.h"
#include "tests/support/GoldenImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/art/ArtTestSupport.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using nlohmann::json;

namespace {

// The picture is half size: 1080 canvas units become 540 pixels.
constexpr float kScale = 0.5f;

// The board as the board screen lays it out: shadow, background turned by the player's colour, the
// generated cells and the four yards' slots.
std::string Layout(int color) {
    json homes = json::array();
    for (int seat = 0; seat < 4; ++seat)
        homes.push_back({{"include", arttest::kBoardPrefabs + "Home" + std::to_string(seat) + ".prefab"}});
    // Children are drawn in order, so the shadow lies under the board and the cells lie over it.
    // Only BG is turned; the grid and the yards stay where they are. Matching the width of 1080 on
    // a 1080-wide screen gives a scale of 1, so canvas units equal screen units, which At relies
    // on.
    const json layout = {
        {"name", "BoardPreview"},
        {"components",
         {{{"type", "Canvas"}},
          {{"type", "CanvasScaler"}, {"referenceResolution", {1080, 1920}}, {"matchWidthOrHeight", 0}}}},
        {"children",
         {{{"name", "Backdrop"},
           {"rect", {{"anchor", "stretch"}}},
           {"components", {{{"type", "Image"}, {"color", "#4F8DEB"}}}}},
          {{"name", "Shadow"},
           {"rect", {{"anchor", "center"}, {"pos", {0, -16}}, {"size", {1060, 1060}}}},
           {"components", {{{"type", "Image"}, {"sprite", "Board/board_shadow"}, {"imageType", "Sliced"}}}}},
          {{"name", "BG"},
           {"rect", {{"anchor", "center"}, {"size", {1060, 1060}}, {"rotation", color * 90}}},
           {"components", {{{"type", "Image"}, {"sprite", "Board/board"}}}}},
          {{"include", arttest::kBoardPrefabs + "BoardGrid.prefab"}},
          {{"name", "Homes"},
           {"rect", {{"anchor", "center"}, {"size", {1020, 1020}}}},
           {"children", homes}}}}};
    return layout.dump();
}

class BoardPicture : public arttest::ArtTest {
protected:
    // Loader problems are reported but do not stop the build; null means that no tree came out.
    // The tree is handed over to the scene, so the returned pointer does not own it.
    GameObject* Build(int color) {
        engine::Platform::SetScreenSize(1080, 1080);
        std::vector<engine::prefab::PrefabProblem> problems;
        auto tree =
            engine::prefab::PrefabLoader::Get().BuildFromText(Layout(color), "BoardPreview", &problems);
        for (const auto& p : problems) ADD_FAILURE() << p.ToString();
        if (!tree) return nullptr;
        return GameObject::Attach(std::move(tree));
    }

    // Draws every loaded root, not just the last board built. The image is empty when the renderer
    // cannot be created or the pixels cannot be read, so callers check Empty() first.
    engine::Image Render() {
        auto renderer = engine::OffscreenBackend::Create({1080, 1080}, kScale);
        if (!renderer) return {};
        engine::Application::Instance().RunFrames(1);
        engine::ui::CanvasDrawer drawer(*renderer);
        drawer.Draw(engine::SceneManager::Instance().GetLoadedRoots());
        auto pixels = renderer->ReadPixels();
        return pixels ? *pixels : engine::Image();
    }

    static arttest::StandInGridItem* Cell(GameObject* root, const std::string& name) {
        GameObject* go = engine::prefab::PrefabContext::FindByName(root, name);
        return go ? go->GetComponent<arttest::StandInGridItem>() : nullptr;
    }

    // A picture as a new child of `parent`, centred at `pos` in its frame.
    static GameObject* Picture(GameObject* parent, const std::string& sprite, Vector2 size, Vector2 pos = {},
                               engine::Color color = {1, 1, 1, 1}) {
        auto* go = GameObject::Create<RectTransform>("Picture", parent->GetTransform());
        auto* rt = go->GetTransformAs<RectTransform>();
        // With both anchors on the parent's centre, sizeDelta is the full size and
        // anchoredPosition the offset from that centre.
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->sizeDelta = size;
        rt->anchoredPosition = pos;
        auto* image = go->AddComponent<engine::ui::Image>();
        // "Token/token_0" is split into the atlas Assets/AssetBundle/Atlas/Token.json and the
        // sprite token_0.
        const size_t slash = sprite.find('/');
        auto atlas = engine::AssetSystem::Get().LoadAtlas("Assets/AssetBundle/Atlas/" +
                                                          sprite.substr(0, slash) + ".json");
        image->sprite = atlas ? atlas->Find(sprite.substr(slash + 1)) : nullptr;
        EXPECT_TRUE(image->sprite) << sprite;
        image->color = color;
        return go;
    }

    // Tokens stand on a cell as the board lays out a shared cell: in a row, each 1/n of full size.
    static void Stand(arttest::StandInGridItem* cell, const std::vector<int>& colors) {
        // A failed assertion leaves only this function; the calling test goes on.
        ASSERT_TRUE(cell);
        const float size = 68, n = static_cast<float>(colors.size());
        for (size_t i = 0; i < colors.size(); ++i) {
            // The centres divide the width of 68 into n + 1 equal parts: one token stands at 0,
            // two at -11.33 and 11.33, three at -17, 0 and 17.
            GameObject* token = Picture(cell->GetGameObject(), "Token/token_" + std::to_string(colors[i]),
                                        {64, 76}, {size / (n + 1) * (i + 1) - size / 2, 0});
            token->GetTransform()->SetLocalScale({1 / n, 1 / n, 1});
        }
    }

    // Canvas points count from the centre with y up, pixels from the top left with y down: (68,
    // 68) becomes (304, 236). Points must lie inside the 1080 square.
    static engine::Color32 At(const engine::Image& image, Vector2 canvas) {
        return image.At(static_cast<int>((540 + canvas.x) * kScale),
                        static_cast<int>((540 - canvas.y) * kScale));
    }
};

}  // namespace

TEST_F(BoardPicture, CellsTokensAndRewardTokensLandWhereTheBoardShowsThem) {
    GameObject* root = Build(0);
    ASSERT_TRUE(root);
    // A dot on every cell: blue for safe, gold for star, purple for end, white for the rest.
    for (const char* container : {"RoundGridTrans", "InsideGridTrans"}) {
        GameObject* parent = engine::prefab::PrefabContext::FindByName(root, container);
        ASSERT_TRUE(parent);
        // The dots become children of the cells, so the container's child count does not change
        // while it is walked.
        for (int i = 0; i < parent->GetTransform()->GetChildCount(); ++i) {
            auto* cell = parent->GetTransform()
                             ->GetChild(i)
                             ->GetGameObject()
                             ->GetComponent<arttest::StandInGridItem>();
            ASSERT_TRUE(cell);
            // The order of these tests matters. Home-column cells carry isHomeBase, the end cells
            // among them, and star cells carry it too, so end and star are asked first and
            // isHomeBase counts only on the outer track.
            const engine::Color color = cell->isEnd    ? engine::Color::FromRGBA(0x8a4dffff)
                                        : cell->isStar ? engine::Color::FromRGBA(0xffb300ff)
                                        : cell->isHomeBase && std::string(container) == "RoundGridTrans"
                                            ? engine::Color::FromRGBA(0x1d43a3ff)
                                            : engine::Color::FromRGBA(0x2b3a67aa);
            Picture(cell->GetGameObject(), "Common/white_circle", {14, 14}, {0, 0}, color);
        }
    }
    // Reward tokens, one of each kind, and a closed home column.
    const std::vector<std::string> rewardCells = {"RoundGrid_03", "RoundGrid_19", "RoundGrid_29",
                                                  "RoundGrid_41", "RoundGrid_50"};
    for (size_t kind = 0; kind < rewardCells.size(); ++kind) {
        auto* cell = Cell(root, rewardCells[kind]);
        ASSERT_TRUE(cell && cell->gridTypeImage) << rewardCells[kind];
        // The index doubles as the kind: RoundGrid_03 gets sprite 0 and RoundGrid_50 sprite 4. The
        // image starts out inactive, so setting the sprite alone would show nothing.
        cell->gridTypeImage->sprite = cell->TokenSpriteList.at(kind);
        cell->gridTypeImage->GetGameObject()->SetActive(true);
    }
    auto* stop = Cell(root, "InsideGrid_12");
    ASSERT_TRUE(stop && stop->stopImage);
    stop->stopImage->GetGameObject()->SetActive(true);
    // Tokens: alone, shared by two and by three, in home columns and at home.
    Stand(Cell(root, "RoundGrid_00"), {0});
    Stand(Cell(root, "RoundGrid_08"), {0, 1});
    Stand(Cell(root, "RoundGrid_22"), {2, 3, 1});
    Stand(Cell(root, "RoundGrid_45"), {3});
    Stand(Cell(root, "InsideGrid_02"), {0});
    Stand(Cell(root, "InsideGrid_30"), {2, 2});
    Stand(Cell(root, "InsideGrid_43"), {3});
    for (int seat = 0; seat < 4; ++seat) {
        GameObject* home = engine::prefab::PrefabContext::FindByName(root, "Home" + std::to_string(seat));
        ASSERT_TRUE(home);
        // Starting at the seat's own number puts four tokens in Home0, three in Home1, two in
        // Home2 and one in Home3.
        for (int slot = seat; slot < 4; ++slot) {
            GameObject* position =
                engine::prefab::PrefabContext::FindByName(home, "Position" + std::to_string(slot));
            ASSERT_TRUE(position);
            Picture(position, "Token/token_" + std::to_string(seat), {64, 76});
        }
    }
    // The token offered for a tap: pulse ring under it, arrow over it.
    GameObject* offered = engine::prefab::PrefabContext::FindByName(root, "RoundGrid_45");
    // Added after the token, the ring would cover it; as first sibling it is drawn beneath the
    // rest of the cell.
    Picture(offered, "Token/pulse_ring", {92, 92}, {}, engine::Color::FromRGBA(0xffffffcc))
        ->GetTransform()
        ->SetAsFirstSibling();
    // The token is 76 high and reaches 38 above the centre. The arrow, 52 high and centred at 66,
    // starts at 40 and so clears it by 2.
    Picture(offered, "Token/arrow_3", {40, 52}, {0, 66});

    const engine::Image image = Render();
    ASSERT_FALSE(image.Empty());
    std::filesystem::create_directories(arttest::ScreenshotDir());
    // Saved before the comparison, so the picture is there to look at when that fails.
    engine::ImageCodec::SavePNG(image, arttest::ScreenshotDir() / "board_cells.png");
    EXPECT_TRUE(testsupport::MatchesGolden(image, arttest::SourcePath("tests/art/golden/board_cells.png"), 16, 0.004));
}

TEST_F(BoardPicture, TurningTheBoardByTheColourPutsThatColourAtTheBottomLeftSeat) {
    const json board = arttest::BoardDescription();
    // Turns a grid point into canvas units. Grid rows count downwards, so (7, 7) gives (0, 0) and
    // (6, 13) gives (-68, -408).
    auto canvas = [&](const json& p) {
        return Vector2{(p[0].get<float>() - 7) * 68, (7 - p[1].get<float>()) * 68};
    };
    for (int color = 0; color < 4; ++color) {
        // Without the reset, the board of the previous colour would still be among the roots that
        // Render draws.
        engine::SceneManager::Instance().Reset();
        ASSERT_TRUE(Build(color));
        const engine::Image image = Render();
        ASSERT_FALSE(image.Empty());
        engine::ImageCodec::SavePNG(
            image, arttest::ScreenshotDir() / ("board_color" + std::to_string(color) + ".png"));
        const std::string hex = board["colors"][color]["main"].get<std::string>();
        // Reads the pairs of hex digits after the '#': "#4F8DEB" gives 79, 141 and 235.
        const engine::Color32 expected{static_cast<uint8_t>(std::stoi(hex.substr(1, 2), nullptr, 16)),
                                       static_cast<uint8_t>(std::stoi(hex.substr(3, 2), nullptr, 16)),
                                       static_cast<uint8_t>(std::stoi(hex.substr(5, 2), nullptr, 16)), 255};
        // Seat 0's start cell (beside its arrow) and its home column take the player's colour.
        const Vector2 start = canvas(board["outerTrack"][0]) + Vector2{22, 22};
        const Vector2 column = canvas(board["seats"][0]["homeCells"][2]);
        for (const Vector2 p : {start, column}) {
            const engine::Color32 got = At(image, p);
            EXPECT_NEAR(got.r, expected.r, 12) << "colour " << color;
            EXPECT_NEAR(got.g, expected.g, 12) << "colour " << color;
            EXPECT_NEAR(got.b, expected.b, 12) << "colour " << color;
        }
    }
}
