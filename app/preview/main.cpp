// quadrace-preview: renders one prefab to a PNG file, or checks every prefab of the asset tree.
//   quadrace-preview <asset path of prefab> <out.png> [--size 1080x1920 | --width 1080 --height 1920]
//                    [--time <seconds>] [--data <asset tree folder>]
//   quadrace-preview --check [--data <asset tree folder>]
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/ScreenSize.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/assets/AssetSystem.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "loading/GameScreens.h"

namespace {

// Filled by ParseArgs and read by Render and main. The initial values stand for switches that are
// left out, so a plain call renders 1080x1920 at time 0.
struct Options {
    std::string prefab;
    std::string output;
    std::string data;
    int width = 1080;
    int height = 1920;
    double time = 0;
    bool check = false;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: quadrace-preview <asset path of prefab> <out.png>\n"
                 "                        [--size 1080x1920 | --width 1080 --height 1920]\n"
                 "                        [--time <seconds>] [--data <asset tree folder>]\n"
                 "       quadrace-preview --check [--data <asset tree folder>]\n");
}

// Succeeds only when the whole text is one number: "1080px" stops at the "p", so the end check
// fails, and an empty text fails with an error code. `out` may already be overwritten when the
// result is false.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseArgs(int argc, char** argv, Options& o) {
    std::vector<std::string_view> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--check") {
            o.check = true;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            const std::optional<ScreenSize> size = ScreenSize::Parse(v);
            if (!size) return false;
            o.width = size->width;
            o.height = size->height;
        } else if (arg == "--width") {
            if (!value(v) || !ParseNumber(v, o.width) || o.width <= 0 || o.width > 8192) return false;
        } else if (arg == "--height") {
            if (!value(v) || !ParseNumber(v, o.height) || o.height <= 0 || o.height > 8192) return false;
        } else if (arg == "--time") {
            if (!value(v) || !ParseNumber(v, o.time) || !(o.time >= 0 && o.time <= 600)) return false;
        } else if (arg == "--data") {
            if (!value(v)) return false;
            o.data = v;
        } else if (arg.starts_with("--")) {
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (o.check) return positional.empty();
    if (positional.size() != 2) return false;
    o.prefab = positional[0];
    o.output = positional[1];
    return true;
}

int Check() {
    auto& loader = engine::prefab::PrefabLoader::Get();
    const auto paths = loader.ListPrefabs(engine::AssetSystem::Get());
    if (paths.empty()) {
        // Nothing checked is no pass: the asset tree is missing or holds no layouts.
        std::fprintf(stderr, "quadrace-preview: no prefabs in %s\n",
                     (engine::AssetSystem::Get().Root() / engine::prefab::PrefabLoader::kPrefabFolder).string().c_str());
        return 1;
    }
    const auto problems = loader.CheckAll(engine::AssetSystem::Get());
    for (const auto& p : problems) std::printf("%s\n", p.ToString().c_str());
    std::printf("%zu prefabs, %zu problems\n", paths.size(), problems.size());
    return problems.empty() ? 0 : 1;
}

int Render(const Options& o) {
    engine::Platform::SetScreenSize(o.width, o.height);
    auto clock = std::make_shared<engine::ManualClock>(1.0 / 60.0);
    engine::Clock::SetCurrent(clock);

    const float canvasWidth = 1080;
    const float canvasHeight = canvasWidth * static_cast<float>(o.height) / static_cast<float>(o.width);
    auto renderer = engine::OffscreenBackend::Create({canvasWidth, canvasHeight}, o.width / canvasWidth);
    if (!renderer) return 1;

    std::vector<engine::prefab::PrefabProblem> problems;
    std::unique_ptr<engine::GameObject> tree = engine::prefab::PrefabLoader::Get().Build(o.prefab, &problems);
    if (!tree) {
        std::fprintf(stderr, "quadrace-preview: %s cannot be built\n", o.prefab.c_str());
        return 1;
    }
    // Screens are stored switched off; the preview shows them.
    tree->SetActive(true);
    if (tree->GetComponent<engine::ui::Canvas>()) {
        engine::GameObject::Attach(std::move(tree));
    } else {
        auto* canvas = engine::GameObject::Create<engine::ui::RectTransform>("PreviewCanvas");
        // Scaled as the game's own canvas is, so a preview at any size shows what a player sees.
        canvas->AddComponent<engine::ui::CanvasScaler>()->screenMatchMode =
            engine::ui::CanvasScaler::ScreenMatchMode::Expand;
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject::Attach(std::move(tree), canvas->GetTransform());
    }

    auto drawer = std::make_shared<engine::ui::CanvasDrawer>(*renderer);
    engine::Application& app = engine::Application::Instance();
    const int frames = std::max(1, static_cast<int>(o.time * 60 + 0.5));
    app.RunFrames(frames);
    drawer->Draw(engine::SceneManager::Instance().GetLoadedRoots());
    if (!renderer->SavePNG(o.output)) return 1;
    std::printf("quadrace-preview: %s -> %s (%dx%d, %zu problems)\n", o.prefab.c_str(), o.output.c_str(),
                o.width, o.height, problems.size());
    engine::SceneManager::Instance().DestroyAll();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) {
        Usage();
        return 2;
    }
    if (!options.data.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options.data, ec)) {
            std::fprintf(stderr, "quadrace-preview: the asset tree %s is no folder\n", options.data.c_str());
            return 1;
        }
        engine::AssetSystem::Get().SetRoot(options.data);
    }
    engine::prefab::PrefabLoader::Get().Install(engine::AssetSystem::Get());
    GameScreens::RegisterAll();
    return options.check ? Check() : Render(options);
}
