// Feeds arbitrary bytes to the prefab loader as a screen layout, with every component type of
// the game registered, as the game reads a layout file from the asset tree or the update folder.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "FuzzLayouts.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/prefab/PrefabLoader.h"

namespace {

volatile size_t g_layoutSink;

size_t CountComponents(const engine::GameObject& tree) {
    return tree.GetComponentsInChildren<engine::Component>(true).size();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InstallLayoutsForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::prefab::PrefabProblem> problems;
    std::unique_ptr<engine::GameObject> tree =
        engine::prefab::PrefabLoader::Get().BuildFromText(text, "fuzz.prefab", &problems);
    g_layoutSink = problems.size() + (tree ? CountComponents(*tree) : 0);
    return 0;
}
