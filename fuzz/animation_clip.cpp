// Feeds arbitrary bytes to the animation clip reader as a clip file (one clip, or an array of
// clips) of an Animation component in a layout, then samples every clip it gave over a small
// tree: the curves' paths, properties, keys and eases all come from the bytes.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "FuzzLayouts.h"
#include "engine/GameObject.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/ui/Animation.h"
#include "engine/ui/AnimationClip.h"

namespace {

volatile size_t g_clipSink;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InstallLayoutsForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json clips = nlohmann::json::parse(text, nullptr, false);
    if (clips.is_discarded()) return 0;
    if (!clips.is_array()) clips = nlohmann::json::array({clips});
    // A root with an image and a panel with a fade group and a label, for the curves to drive.
    const nlohmann::json layout = {
        {"name", "Root"},
        {"components", {{{"type", "Image"}}, {{"type", "Animation"}, {"clips", clips}}}},
        {"children",
         {{{"name", "Panel"},
           {"components", {{{"type", "CanvasGroup"}}}},
           {"children", {{{"name", "Title"}, {"components", {{{"type", "Text"}}}}}}}}}},
    };
    std::vector<engine::prefab::PrefabProblem> problems;
    std::unique_ptr<engine::GameObject> tree =
        engine::prefab::PrefabLoader::Get().BuildFromText(layout.dump(), "fuzz.prefab", &problems);
    g_clipSink = problems.size();
    if (!tree) return 0;
    auto* animation = tree->GetComponent<engine::ui::Animation>();
    if (!animation) return 0;
    for (const auto& clip : animation->clips) {
        if (!clip) continue;
        const float times[] = {0, clip->length * 0.5f, clip->length, -1, std::numeric_limits<float>::max()};
        for (float t : times) {
            clip->SampleAt(tree.get(), t);
            for (const auto& curve : clip->curves) g_clipSink = static_cast<size_t>(curve.Evaluate(t) != 0);
        }
    }
    return 0;
}
