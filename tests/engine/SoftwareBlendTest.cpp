#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>

#include "engine/backend/SoftwareBlend.h"

using namespace engine;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A surface of `format` filled with a fixed pattern of colours and alphas, for blends to land on.
SurfacePtr PatternSurface(int w, int h, uint32_t format, uint32_t seed) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_FreeSurface);
    uint32_t state = seed;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            row[x] = state;
        }
    }
    return s;
}

SoftwareBlend::Pixels PixelsOf(SDL_Surface* s) {
    const SDL_PixelFormat& f = *s->format;
    return {static_cast<uint8_t*>(s->pixels),
            s->pitch,
            s->w,
            s->h,
            f.Rshift,
            f.Gshift,
            f.Bshift,
            f.Ashift,
            f.Amask != 0};
}

// The largest difference of a channel between two surfaces of one format (alpha only where the
// format has one), and the share of pixels that differ by more than `tolerance`.
std::pair<int, double> Difference(SDL_Surface* a, SDL_Surface* b, int tolerance) {
    const SDL_PixelFormat& f = *a->format;
    int worst = 0, over = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            int pixelWorst = 0;
            for (int shift : {f.Rshift, f.Gshift, f.Bshift}) {
                pixelWorst =
                    std::max(pixelWorst, std::abs(int(ra[x] >> shift & 0xFF) - int(rb[x] >> shift & 0xFF)));
            }
            if (f.Amask) {
                pixelWorst = std::max(
                    pixelWorst, std::abs(int(ra[x] >> f.Ashift & 0xFF) - int(rb[x] >> f.Ashift & 0xFF)));
            }
            worst = std::max(worst, pixelWorst);
            if (pixelWorst > tolerance) ++over;
        }
    }
    return {worst, static_cast<double>(over) / (a->w * a->h)};
}

// A soft picture (smooth gradients, a see-through ring, a clear margin), as the game's art is.
SurfacePtr SoftPicture(int kW, int kH) {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32),
                       SDL_FreeSurface);
    for (int y = 0; y < kH; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < kW; ++x) {
            const double d = std::hypot(x - kW / 2.0, y - kH / 2.0);
            row[4 * x + 0] = static_cast<uint8_t>(40 + 2 * x);
            row[4 * x + 1] = static_cast<uint8_t>(250 - 3 * y);
            row[4 * x + 2] = static_cast<uint8_t>(120 + 100 * std::sin(x * 0.1));
            const bool margin = x < 2 || y < 2 || x >= kW - 2 || y >= kH - 2;
            row[4 * x + 3] = static_cast<uint8_t>(margin   ? 0
                                                  : d < 20 ? 255
                                                  : d < 30 ? 255 - (d - 20) * 20
                                                           : 55);
        }
    }
    return picture;
}

// Both the screenshot surface's format and the X11 window's (no alpha).
constexpr uint32_t kOutputFormats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};

// Draws `picture` onto `target` through SDL's own software renderer, the reference the blends are
// held to: blended, sampled linearly, multiplied by `mod`, inside `clip`. False when SDL fails.
template <typename Copy>
bool DrawWithSdl(SDL_Surface* target, SDL_Surface* picture, SDL_Color mod, const SDL_Rect& clip,
                 Copy&& copy) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    if (!r) return false;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, picture);
    if (!t) {
        SDL_DestroyRenderer(r);
        return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(t, mod.a);
    SDL_RenderSetClipRect(r, &clip);
    copy(r, t);
    SDL_RenderFlush(r);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    return true;
}

// The given rows of `actual` are those of `untouched`, pixel for pixel.
void ExpectRowsUntouched(SDL_Surface* actual, SDL_Surface* untouched, std::initializer_list<int> rows,
                         const std::string& what) {
    for (int y : rows) {
        const auto* got = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(actual->pixels) +
                                                            y * actual->pitch);
        const auto* was = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(untouched->pixels) +
                                                            y * untouched->pitch);
        for (int x = 0; x < actual->w; ++x) {
            if (got[x] != was[x]) {
                ADD_FAILURE() << what << " changed a pixel outside the clip at " << x << "," << y;
                return;
            }
        }
    }
}

// A see-through fill blended in place gives exactly SDL's software fill, clipped to the pixels.
TEST(SoftwareBlend, FillIsSdlsBlendedFillExactly) {
    const SDL_Rect areas[] = {{0, 0, 37, 23}, {-5, 4, 20, 40}, {30, 20, 20, 20}};
    const SDL_Color colors[] = {{0, 0, 0, 181}, {230, 77, 26, 102}, {255, 255, 255, 1}, {12, 200, 99, 254}};
    for (uint32_t format : kOutputFormats) {
        for (const SDL_Rect& area : areas) {
            for (const SDL_Color& c : colors) {
                SurfacePtr expected = PatternSurface(37, 23, format, 7);
                SurfacePtr actual = PatternSurface(37, 23, format, 7);
                SDL_Renderer* r = SDL_CreateSoftwareRenderer(expected.get());
                ASSERT_TRUE(r) << SDL_GetError();
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
                SDL_RenderFillRect(r, &area);
                SDL_RenderFlush(r);
                SDL_DestroyRenderer(r);
                SoftwareBlend::Fill(PixelsOf(actual.get()), {area.x, area.y, area.w, area.h},
                                    {c.r, c.g, c.b, c.a});
                EXPECT_EQ(Difference(actual.get(), expected.get(), 0).first, 0)
                    << SDL_GetPixelFormatName(format) << " alpha " << int(c.a) << " at " << area.x << ","
                    << area.y;
            }
        }
    }
}

// A turned, scaled, tinted picture blended in place looks as SDL's own turned copy of it does,
// and leaves the pixels outside the clip alone.
TEST(SoftwareBlend, TurnedPictureLooksLikeSdlsTurnedCopy) {
    constexpr int kW = 90, kH = 70;
    SurfacePtr picture = SoftPicture(kW, kH);
    struct Case {
        double degrees;
        float scale;
        SDL_Color mod;
        SDL_RendererFlip flip;
    };
    const Case cases[] = {
        {3, 1.1f, {255, 255, 255, 255}, SDL_FLIP_NONE},
        {-2.5, 1, {255, 200, 120, 180}, SDL_FLIP_NONE},
        {33, 0.8f, {255, 255, 255, 255}, SDL_FLIP_VERTICAL},
        {90, 1, {255, 255, 255, 255}, SDL_FLIP_NONE},
    };
    for (uint32_t format : kOutputFormats) {
        for (const Case& c : cases) {
            const std::string what =
                std::string(SDL_GetPixelFormatName(format)) + " " + std::to_string(c.degrees);
            SurfacePtr expected = PatternSurface(160, 140, format, 3);
            SurfacePtr actual = PatternSurface(160, 140, format, 3);
            const float w = kW * c.scale, h = kH * c.scale;
            const SDL_FRect dst{80 - w / 2, 70 - h / 2, w, h};
            const SDL_Rect clip{4, 6, 150, 120};
            ASSERT_TRUE(DrawWithSdl(expected.get(), picture.get(), c.mod, clip,
                                    [&](SDL_Renderer* r, SDL_Texture* t) {
                                        SDL_RenderCopyExF(r, t, nullptr, &dst, c.degrees, nullptr, c.flip);
                                    }))
                << SDL_GetError();

            // The same corners: the picture's top-left, its top edge and its left edge, turned
            // clockwise on screen about the centre.
            const double a = c.degrees * std::numbers::pi / 180;
            const Vector2 right{static_cast<float>(w * std::cos(a)), static_cast<float>(w * std::sin(a))};
            Vector2 down{static_cast<float>(-h * std::sin(a)), static_cast<float>(h * std::cos(a))};
            Vector2 topLeft = Vector2{80, 70} - (right + down) * 0.5f;
            if (c.flip == SDL_FLIP_VERTICAL) {
                topLeft = topLeft + down;
                down = down * -1;
            }
            SoftwareBlend::Transformed(PixelsOf(actual.get()), {clip.x, clip.y, clip.w, clip.h},
                                       {static_cast<const uint8_t*>(picture->pixels), picture->pitch, kW, kH},
                                       topLeft, right, down, {c.mod.r, c.mod.g, c.mod.b, c.mod.a});
            // SDL rounds its turned copy's size and place to whole pixels, so along the outline the
            // two may lie up to a pixel apart; the body of the picture is within the golden
            // images' tolerance.
            const auto [worst, share] = Difference(actual.get(), expected.get(), 12);
            EXPECT_LT(share, 0.03) << what << " (worst " << worst << ")";
            EXPECT_LT(worst, 64) << what;
            ExpectRowsUntouched(actual.get(), PatternSurface(160, 140, format, 3).get(), {0, 5, 126, 139},
                                what);
        }
    }
}

// A picture stretched in place looks as SDL's own stretched copy of it does (a pop-up opening
// draws its pictures at a new size each frame), inside the clip only.
TEST(SoftwareBlend, StretchedPictureLooksLikeSdlsStretchedCopy) {
    constexpr int kW = 90, kH = 70;
    SurfacePtr picture = SoftPicture(kW, kH);
    struct Case {
        SDL_Rect to;
        SDL_Color mod;
    };
    const Case cases[] = {
        {{20, 30, 63, 49}, {255, 255, 255, 255}},  // shrunk, as a pop-up starts opening
        {{5, 8, 140, 121}, {255, 255, 255, 255}},  // enlarged past the clip
        {{30, 20, 97, 75}, {200, 255, 140, 170}},  // tinted and see-through
    };
    for (uint32_t format : kOutputFormats) {
        for (const Case& c : cases) {
            const std::string what =
                std::string(SDL_GetPixelFormatName(format)) + " " + std::to_string(c.to.w);
            SurfacePtr expected = PatternSurface(160, 140, format, 5);
            SurfacePtr actual = PatternSurface(160, 140, format, 5);
            const SDL_Rect clip{4, 6, 150, 120};
            ASSERT_TRUE(
                DrawWithSdl(expected.get(), picture.get(), c.mod, clip,
                            [&](SDL_Renderer* r, SDL_Texture* t) { SDL_RenderCopy(r, t, nullptr, &c.to); }))
                << SDL_GetError();
            SoftwareBlend::Stretched(PixelsOf(actual.get()), {clip.x, clip.y, clip.w, clip.h},
                                     {static_cast<const uint8_t*>(picture->pixels), picture->pitch, kW, kH},
                                     {c.to.x, c.to.y, c.to.w, c.to.h}, {c.mod.r, c.mod.g, c.mod.b, c.mod.a});
            // SDL places its samples a little differently when it enlarges: the steepest edges (a
            // clear margin against a see-through body) may lie a fraction of a pixel apart.
            const auto [worst, share] = Difference(actual.get(), expected.get(), 12);
            EXPECT_LT(share, 0.01) << what << " (worst " << worst << ")";
            EXPECT_LT(worst, 32) << what;
            // Outside the clip nothing changed.
            ExpectRowsUntouched(actual.get(), PatternSurface(160, 140, format, 5).get(), {0, 5, 126, 139},
                                what);
        }
    }
}

}  // namespace
