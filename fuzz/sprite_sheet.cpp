// Feeds arbitrary bytes to the sprite-sheet index reader over a fixed 64 x 32 page: the page name,
// every sprite's rectangle, pivot and border, then a look-up of each sprite it kept.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Debug.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {

volatile size_t g_sheetSink;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t n = engine::SpriteAtlas::PageFileName(text).size();
    std::string error;
    std::vector<std::string> warnings;
    // A fresh page each time: a page keeps the rectangles that sheets cut from it.
    auto page = engine::Texture::FromImage("Sheet", engine::Image(64, 32, {255, 255, 255, 255}));
    auto atlas = engine::SpriteAtlas::Parse("Sheet", text, page, error, &warnings);
    n += error.size() + warnings.size();
    if (atlas) {
        for (const auto& sprite : atlas->Sprites()) {
            const auto& r = sprite->textureRect;
            // What the reader kept lies on its page.
            if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > 64 || r.y + r.height > 32)
                __builtin_trap();
            if (atlas->Find(sprite->name) == nullptr) __builtin_trap();
            n += sprite->name.size();
        }
    }
    g_sheetSink = n;
    return 0;
}
