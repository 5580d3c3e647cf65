#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/OffscreenBackend.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/WritableTexture.h"
#include "tests/support/GoldenImage.h"

namespace {

std::shared_ptr<engine::Sprite> SolidFillWhite(bool flagged) {
    auto sprite = engine::Sprite::Whole(engine::WritableTexture::Create("white", 4, 4, {1, 1, 1, 1}));
    sprite->solidWhite = flagged;
    return sprite;
}

// A dimming veil or a plain panel drawn from a solid white sprite is filled in place: the same
// pixels as a copy of a plain white picture (blending rounds up to two levels apart), and no copy of the veil's size made ready for it.
TEST(SolidFillRender, ASolidSpriteIsFilledLikeACopyAndMakesNoReadyCopy) {
    struct Case {
        const char* what;
        engine::Rect rect;
        engine::Color color;
    };
    const Case cases[] = {
        {"a veil over the whole canvas", {0, 0, 108, 192}, {0, 0, 0, 0.71f}},
        {"an opaque panel", {10, 20, 60, 40}, {0.9f, 0.3f, 0.1f, 1}},
        {"a see-through tinted panel", {30, 50, 50, 90}, {0.2f, 0.8f, 0.4f, 0.4f}},
    };
    const auto picture = SolidFillWhite(false);
    auto pictureOf = [&](const engine::Sprite& veil, const Case& c, size_t& prepared) {
        auto renderer = engine::OffscreenBackend::Create({108, 192}, 1);
        EXPECT_TRUE(renderer);
        if (!renderer) return engine::Image();
        auto* sdl = dynamic_cast<engine::SdlRenderer*>(renderer.get());
        // Twice: a copy is made ready when a draw comes again.
        for (int frame = 0; frame < 2; ++frame) {
            renderer->BeginFrame({0.3f, 0.5f, 0.7f, 1});
            // Something under the veil, for it to blend with.
            renderer->DrawSprite(engine::SpriteDraw::Place(picture.get(), {20, 40, 40, 100}, {1, 1, 0, 1}));
            const size_t before = sdl ? sdl->PreparedBytes() : 0;
            renderer->DrawSprite(engine::SpriteDraw::Place(&veil, c.rect, c.color));
            prepared = sdl ? sdl->PreparedBytes() - before : 0;
        }
        auto pixels = renderer->ReadPixels();
        return pixels ? *pixels : engine::Image();
    };
    const auto solid = SolidFillWhite(true);
    for (const Case& c : cases) {
        size_t filledBytes = 0, copiedBytes = 0;
        const engine::Image filled = pictureOf(*solid, c, filledBytes);
        const engine::Image copied = pictureOf(*picture, c, copiedBytes);
        EXPECT_TRUE(testsupport::SameWithinTolerance(filled, copied, 2, 0)) << c.what;
        EXPECT_EQ(filledBytes, 0u) << c.what;
        EXPECT_GT(copiedBytes, 0u) << c.what;
    }
}

}  // namespace
