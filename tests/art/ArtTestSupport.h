#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetSystem.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "tests/support/World.h"

namespace arttest {

/// The sheets of the match art.
inline const std::array<const char*, 9> kSheets = {"Board",  "Token", "Dice", "Reward", "Panel",
                                                   "Result", "Wheel", "Box",  "Item"};

inline const std::string kBoardPrefabs = "Assets/AssetBundle/Prefabs/Board/";

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::filesystem::path SourcePath(const std::string& relative) {
    return std::filesystem::path(QUADRACE_SOURCE_DIR) / relative;
}

/// The board description as committed.
inline nlohmann::json BoardDescription() {
    return nlohmann::json::parse(ReadText(SourcePath("assets/board/board.json")), nullptr, false);
}

/// Pictures for people to look at go beside the asset tree, in the build folder.
inline std::filesystem::path ScreenshotDir() {
    return std::filesystem::path(QUADRACE_DATA_DIR).parent_path() / "screenshots";
}

/// Takes the place of the board screen's cell component, which lives in a library these tests do
/// not link: the same layout fields and bindings, so a layout that loads here loads there.
class StandInGridItem : public engine::Cloneable<StandInGridItem, engine::Component> {
public:
    int gridIndex = -1;
    bool isHomeBase = false;
    bool isStar = false;
    bool isEnd = false;
    std::vector<std::shared_ptr<engine::Sprite>> TokenSpriteList;
    engine::ui::Image* gridTypeImage = nullptr;
    engine::ui::Image* stopImage = nullptr;
    engine::GameObject* StarObj = nullptr;

    static void Register() {
        engine::prefab::ComponentRegistry::Instance()
            .Register<StandInGridItem>("GridItem")
            .Field("gridIndex", &StandInGridItem::gridIndex)
            .Field("isHomeBase", &StandInGridItem::isHomeBase)
            .Field("isStar", &StandInGridItem::isStar)
            .Field("isEnd", &StandInGridItem::isEnd)
            .Field("TokenSpriteList", &StandInGridItem::TokenSpriteList)
            .Bind("gridTypeImage", &StandInGridItem::gridTypeImage)
            .BindOptional("stopImage", &StandInGridItem::stopImage)
            .Bind("StarObj", &StandInGridItem::StarObj);
    }
    void RemapReferences(const engine::CloneMap& map) override {
        engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
    }
};

/// The built asset tree on a manual clock, with an empty scene and the grid stand-in registered.
class ArtTest : public testsupport::AssetWorldTest {
protected:
    void SetUp() override {
        AssetWorldTest::SetUp();
        StandInGridItem::Register();
    }
};


}  // namespace arttest
