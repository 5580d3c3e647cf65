// Cost of drawing a screen with the off-screen renderer: sprites from the shared sheet and labels,
// once with the same texts every frame and once with a counter that changes every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Debug.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/render/Font.h"

using namespace engine;

namespace {

struct Screen {
    std::unique_ptr<IRenderer> renderer = OffscreenBackend::Create({1080, 1920}, 0.5f);
    std::shared_ptr<SpriteAtlas> atlas = AssetSystem::Get().LoadAtlas("Assets/AssetBundle/Atlas/Common.json");

    Screen() {
        renderer->SetDefaultFont(AssetSystem::Get().LoadFont("Assets/AssetBundle/Fonts/DejaVuSans.ttf"));
    }

    // About what a busy screen holds: a background, 40 sprites (a quarter sliced) and 12 labels.
    void Frame(int counter) {
        IRenderer& r = *renderer;
        r.BeginFrame({0, 0, 0, 1});
        r.DrawSprite(SpriteDraw::Place(atlas->Find("loading_bg").get(), {0, 0, 1080, 1920}));
        const char* names[] = {"btn_green", "icon_coin", "icon_star", "panel", "icon_cash"};
        for (int i = 0; i < 40; ++i) {
            SpriteDraw d = SpriteDraw::Place(atlas->Find(names[i % 5]).get(),
                                             {40.0f + (i % 5) * 200, 100.0f + (i / 5) * 220, 180, 120});
            if (i % 4 == 0) d.type = ImageType::Sliced;
            r.DrawSprite(d);
        }
        for (int i = 0; i < 12; ++i) {
            TextDraw t;
            t.text = i == 0 ? std::to_string(counter) : "Label number " + std::to_string(i);
            t.fontSize = 40;
            t.alignment = TextAnchor::MiddleCenter;
            t.rect = {40, 100.0f + i * 140, 1000, 80};
            r.DrawText(t);
        }
        r.EndFrame();
    }
};

void BM_StaticScreen(benchmark::State& state) {
    Debug::SetEcho(false);
    Screen screen;
    for (auto _ : state) screen.Frame(7);
}
BENCHMARK(BM_StaticScreen)->Unit(benchmark::kMillisecond);

void BM_ScreenWithChangingCounter(benchmark::State& state) {
    Debug::SetEcho(false);
    Screen screen;
    int counter = 0;
    for (auto _ : state) screen.Frame(counter++);
}
BENCHMARK(BM_ScreenWithChangingCounter)->Unit(benchmark::kMillisecond);

}  // namespace
