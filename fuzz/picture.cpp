// Feeds arbitrary bytes to the picture decoder the way the asset system and the renderer use it:
// the size from the header, the check that the whole file decodes, a whole decode and a decode of
// a few rectangles straight into their targets.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/backend/ImageCodec.h"

namespace {

volatile size_t g_pictureSink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const auto header = engine::ImageCodec::ReadSize(bytes);
    g_pictureSink = engine::ImageCodec::DecodesWhole(bytes) ? 1 : 0;
    if (auto image = engine::ImageCodec::Decode(bytes)) {
        g_pictureSink = image->Width() * image->Height() + image->Data()[0];
    }
    if (!header) return 0;
    const auto [width, height] = *header;
    // Two rectangles, one at the top-left corner, one at the bottom-right, as a sprite sheet's.
    const int w = std::min(width, 16), h = std::min(height, 16);
    std::vector<uint8_t> first(static_cast<size_t>(w) * h * 4), second(first.size());
    const engine::ImageRegion regions[] = {
        {{0, 0, w, h}, first.data(), w * 4},
        {{width - w, height - h, w, h}, second.data(), w * 4},
    };
    if (engine::ImageCodec::DecodeRegions(bytes, width, height, regions)) g_pictureSink = first[0] + second.back();
    return 0;
}
