#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Debug.h"
#include "engine/render/Texture.h"
#include "scratch/MaskScratchSurface.h"
#include "scratch/PixelEraser.h"

namespace {

std::shared_ptr<engine::Texture> OpaqueCover(int width, int height) {
    return engine::Texture::FromImage("cover", engine::Image(width, height, {180, 30, 30, 255}));
}

}  // namespace

// One touch point of the pixel eraser over pixels not yet erased: the disc of radius 50 (7,845
// pixels) plus the share's log line. Points step 101 pixels over a 1010 × 1010 cover, which is
// prepared afresh (not timed) after each 100 points.
static void BM_PixelEraserStampFresh(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    const auto cover = OpaqueCover(1010, 1010);
    PixelEraser eraser;
    eraser.finishPercent = 2;  // never finishes, so every point is erased and measured
    eraser.Init(*cover);
    int point = 0;
    for (auto _ : state) {
        if (point == 100) {
            state.PauseTiming();
            eraser.Init(*cover);
            point = 0;
            state.ResumeTiming();
        }
        eraser.ErasePoint({-505.0f + 50 + 101.0f * (point % 10), -505.0f + 50 + 101.0f * (point / 10)});
        ++point;
    }
    benchmark::DoNotOptimize(eraser.eraseLength);
}
BENCHMARK(BM_PixelEraserStampFresh)->Unit(benchmark::kMicrosecond);

// A touch point over pixels that are already erased: the disc is read but nothing is written.
static void BM_PixelEraserStampErased(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    const auto cover = OpaqueCover(400, 400);
    PixelEraser eraser;
    eraser.finishPercent = 2;
    eraser.Init(*cover);
    eraser.ErasePoint({0, 0});
    for (auto _ : state) eraser.ErasePoint({0, 0});
    benchmark::DoNotOptimize(eraser.eraseLength);
}
BENCHMARK(BM_PixelEraserStampErased)->Unit(benchmark::kMicrosecond);

// One brush stamp (64 × 64 disc at scale 1) into the mask of a 1080 × 1920 cover, at quality
// divisor 1, 2 and 4.
static void BM_MaskStamp(benchmark::State& state) {
    MaskScratchSurface surface;
    surface.qualityDivisor = static_cast<int>(state.range(0));
    surface.SetImage(1080, 1920);
    int step = 0;
    for (auto _ : state) {
        surface.Stamp(
            {static_cast<float>(40 + (step * 37) % 1000), static_cast<float>(40 + (step * 53) % 1840)});
        ++step;
    }
    benchmark::DoNotOptimize(surface.ErasedShare());
}
BENCHMARK(BM_MaskStamp)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// One frame of a fast stroke: a 100-pixel segment stamped at the quality step, then measured.
static void BM_MaskStrokeFrame(benchmark::State& state) {
    MaskScratchSurface surface;
    surface.qualityDivisor = static_cast<int>(state.range(0));
    surface.SetImage(1080, 1920);
    surface.isReady = true;
    float x = 100;
    surface.Update(engine::Vector2{x, 960});
    for (auto _ : state) {
        x = x == 100 ? 200 : 100;
        surface.Update(engine::Vector2{x, 960});
    }
    benchmark::DoNotOptimize(surface.ErasedShare());
}
BENCHMARK(BM_MaskStrokeFrame)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
