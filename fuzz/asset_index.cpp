// Feeds arbitrary bytes to the asset index reader (pack names to the asset paths they hold), then
// looks a few paths up the way the asset system does once the index is in.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Debug.h"
#include "engine/assets/AssetSystem.h"

namespace {

volatile size_t g_indexSink;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::AssetSystem::PackLists packs;
    const std::string error = engine::AssetSystem::ParseIndex(text, "index.json", packs);
    size_t n = error.size();
    for (const auto& [name, paths] : packs) {
        n += name.size();
        // Every path the index accepted stays inside the tree.
        for (const auto& path : paths) {
            if (engine::AssetSystem::Get().Resolve(path).empty()) __builtin_trap();
            n += path.size();
        }
    }
    g_indexSink = n;
    return 0;
}
