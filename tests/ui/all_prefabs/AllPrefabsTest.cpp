#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/prefab/PrefabLoader.h"
#include "tests/ui/all_prefabs/GameLayoutsFixture.h"

namespace {

class AllPrefabsTest : public GameLayoutsFixture {};

TEST_F(AllPrefabsTest, EveryPrefabBuildsWithAllItsBindings) {
    auto& loader = engine::prefab::PrefabLoader::Get();
    const std::vector<std::string> paths = loader.ListPrefabs(engine::AssetSystem::Get());
    // One known path must be listed. Otherwise an empty listing would let the check below pass
    // with nothing examined.
    EXPECT_NE(std::find(paths.begin(), paths.end(), "Assets/AssetBundle/Prefabs/UIRoot/UIRoot.prefab"),
              paths.end());
    for (const auto& problem : loader.CheckAll(engine::AssetSystem::Get()))
        ADD_FAILURE() << problem.ToString();
}

TEST_F(AllPrefabsTest, EveryScreenOfTheScreenConfigurationIsAPrefab) {
    const std::string config = "Assets/AssetBundle/UIConfig/UIConfig.json";
    auto text = engine::AssetSystem::Get().LoadText(config);
    if (!text) GTEST_SKIP() << config << " is not in the asset tree";
    // Parsing runs with exceptions off, so malformed text gives a discarded value, which the next
    // check rejects as not being an object.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(json.is_object()) << config << " is not a JSON object";
    for (const auto& [name, path] : json.items()) {
        ASSERT_TRUE(path.is_string()) << name;
        EXPECT_TRUE(engine::AssetSystem::Get().Exists(path.get<std::string>())) << name << " -> " << path;
    }
}

}  // namespace
