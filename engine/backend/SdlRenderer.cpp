#include "engine/backend/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/backend/ImageCodec.h"
#include "engine/backend/SdlSystem.h"
#include "engine/backend/SoftwareBlend.h"
#include "engine/backend/TextRasterizer.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/RadialFill.h"
#include "engine/render/RichText.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

constexpr float kEpsilon = 1e-3f;
// Layouts of text that was not drawn for this many frames are forgotten once the cache is full.
constexpr size_t kMaxLayouts = 512;
constexpr uint64_t kLayoutMaxAge = 120;
// Device copies of pictures are kept while they fit this budget. Beyond it, those not drawn for the
// idle time go, least recently drawn first, and are read from their files again when next drawn: the
// screens a player has left (home, wheel, box) do not hold their sheets through a match.
constexpr size_t kTextureBudgetBytes = 16u << 20;
constexpr uint64_t kTextureIdleFrames = 60;
// A software renderer's textures are process memory; a sheet's page is half empty space, and a screen
// draws only some of its sprites. So such a picture is held as one texture per sprite, read straight
// from its file; the sprites not drawn by the time no new one came for this many frames go, and one
// drawn later is read again from the file alone.
constexpr uint64_t kSheetSettleFrames = 30;
// Sprites drawn stretched or tinted are kept ready at their output size and colour once the same
// draw came twice, in textures of at most this many outputs' worth of bytes in all (and at least the
// floor); a ready copy not drawn for the idle time goes, and a draw seen once is forgotten after the
// frames a moving sprite's draws differ. A frame whose still layer changes draws the board's
// full-screen pictures again, which need about three outputs' worth.
constexpr size_t kPreparedBudgetOutputs = 4;
constexpr size_t kPreparedBudgetFloorBytes = 8u << 20;
constexpr uint64_t kPreparedIdleFrames = 60;
constexpr uint64_t kPreparedSeenFrames = 2;

// Four bytes a pixel, multiplied as size_t so that large sides do not overflow an int; a negative
// side counts as zero. Creation and destruction must pass the same sides, or textureBytes drifts.
size_t PixelBytes(int width, int height) {
    return static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4;
}

// A rectangle of a sheet as one key: pictures are at most ImageCodec::kMaxSide a side, below 2^16.
uint64_t RectKey(const PixelRect& r) {
    // Narrowing to 16 bits first keeps each part in its own field of the key: {1, 2, 3, 4} becomes
    // 0x0001000200030004.
    auto part = [](int v) { return static_cast<uint64_t>(static_cast<uint16_t>(v)); };
    return part(r.x) << 48 | part(r.y) << 32 | part(r.width) << 16 | part(r.height);
}

// What the draw calls sample from. Width and height are those of this texture, which for a cut is
// the sprite alone, because texture coordinates are divided by them. It does not own the texture.
struct DrawSource {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

// One sprite of a cut picture in a texture of its own. A lastUsed of 0 means not drawn yet:
// BeginFrame raises the counter to 1 before the first frame's draws, so a drawn cut holds a larger
// number.
struct Cut {
    SDL_Texture* texture = nullptr;
    PixelRect rect;
    uint64_t lastUsed = 0;
};

// The device side of one picture, in one of three usable states: a whole texture, a set of cuts,
// or failed. Width and height must stay those of the existing texture until it is destroyed, since
// the byte count is reduced by them.
struct TextureEntry {
    // Weak, so that the cache does not keep a picture alive; TrimCaches drops the entry once the
    // picture is gone.
    std::weak_ptr<Texture> owner;
    // The whole picture; null once it is cut in sprites.
    SDL_Texture* texture = nullptr;
    // The picture's version at the last upload or attempt; Upload does its work again when the two
    // differ.
    uint64_t version = 0;
    int width = 0;
    int height = 0;
    // Stops Upload from reading a broken picture again on each draw. It holds until the picture's
    // version changes or the entry is forgotten.
    bool failed = false;
    uint64_t lastUsed = 0;
    // Cut in sprites (software renderer, pictures read from files): the textures by rectangle, the
    // frame the last new sprite was drawn, and whether the undrawn sprites went.
    bool cut = false;
    std::unordered_map<uint64_t, Cut> cuts;
    // Rectangles that could not be cut: not tried again, frame after frame, until the picture changes.
    std::unordered_set<uint64_t> failedCuts;
    uint64_t lastNewSprite = 0;
    bool pruned = false;
};

// A part of a texture in its pixels, with y counted down from the top. Floats, because a partial
// fill can take a fraction of a pixel.
struct SourceRect {
    float x, y, width, height;
};

// Both the layout and lineHeight are in local units, before the draw's transform; lineHeight
// already includes the draw's line spacing.
struct CachedLayout {
    TextLayout layout;
    float lineHeight = 0;
    uint64_t lastUsed = 0;
};

// What decides the pixels of a sprite drawn into its own texture: the picture, how it fills its
// rectangle, and where its corners fall in that texture's pixels.
struct PreparedKey {
    uint64_t textureId = 0;
    uint64_t textureVersion = 0;
    PixelRect textureRect;
    SpriteBorder border;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool fillClockwise = true;
    float borderScale = 1;
    Color color;
    Vector2 size;
    Vector2 topLeft;
    Vector2 bottomRight;
    bool operator==(const PreparedKey&) const = default;
};

struct PreparedKeyHash {
    size_t operator()(const PreparedKey& k) const {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
        auto bits = [](float f) {
            uint32_t u = 0;
            std::memcpy(&u, &f, sizeof u);
            return static_cast<uint64_t>(u);
        };
        mix(k.textureId);
        mix(k.textureVersion);
        mix(RectKey(k.textureRect));
        mix(static_cast<uint64_t>(k.type) << 8 | static_cast<uint64_t>(k.fillMethod));
        for (float f : {k.border.left, k.border.right, k.border.top, k.border.bottom, k.fillAmount,
                        k.borderScale, k.color.r, k.color.g, k.color.b, k.color.a, k.size.x, k.size.y,
                        k.topLeft.x, k.topLeft.y, k.bottomRight.x, k.bottomRight.y}) {
            mix(bits(f));
        }
        return static_cast<size_t>(h);
    }
};

struct Prepared {
    // Null while the draw was seen once only.
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
};

SDL_Color ToSdl(Color c) {
    return {Color32::ToByte(c.r), Color32::ToByte(c.g), Color32::ToByte(c.b), Color32::ToByte(c.a)};
}

float Dot(Vector2 p, Vector2 q) {
    return p.x * q.x + p.y * q.y;
}

}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    // The surface a software renderer draws into, or null when there is none to free. It must
    // outlive the renderer.
    SDL_Surface* target = nullptr;
    Vector2 canvas;
    bool present = false;

    int outputWidth = 0;
    int outputHeight = 0;
    float scale = 1;
    float offsetX = 0;
    float offsetY = 0;

    // While it lives, output pixel (x0, y0) is the origin: a sprite lands where it would in the
    // output, less that corner (for drawing into a ready copy of it).
    struct OriginAt {
        OriginAt(Impl& impl, float x0, float y0) : impl(impl), keptX(impl.offsetX), keptY(impl.offsetY) {
            impl.offsetX -= x0;
            impl.offsetY -= y0;
        }
        ~OriginAt() {
            impl.offsetX = keptX;
            impl.offsetY = keptY;
        }
        OriginAt(const OriginAt&) = delete;
        OriginAt& operator=(const OriginAt&) = delete;
        Impl& impl;
        const float keptX, keptY;
    };

    // A picture's source rectangle in whole pixels, at least one each way.
    static SDL_Rect SourcePixels(const SourceRect& src) {
        const int x = static_cast<int>(std::lround(src.x)), y = static_cast<int>(std::lround(src.y));
        return {x, y, std::max(1, static_cast<int>(std::lround(src.x + src.width)) - x),
                std::max(1, static_cast<int>(std::lround(src.y + src.height)) - y)};
    }

    // The output pixels from `topLeft` to `bottomRight`, each corner rounded to the nearest pixel.
    static SDL_Rect PixelBox(Vector2 topLeft, Vector2 bottomRight) {
        const int x = static_cast<int>(std::lround(topLeft.x)), y = static_cast<int>(std::lround(topLeft.y));
        return {x, y, static_cast<int>(std::lround(bottomRight.x)) - x,
                static_cast<int>(std::lround(bottomRight.y)) - y};
    }

    bool software = false;
    std::unordered_map<uint64_t, TextureEntry> textures;
    // Bytes of the textures made by CreateTexture, whole and cut alike; compared with
    // kTextureBudgetBytes when trimming.
    size_t textureBytes = 0;
    // In output pixels. Each one is already intersected with the one below it, so the last alone
    // is the clip in force.
    std::vector<SDL_Rect> clips;
    // Draws return early while this is set; SDL is not given the empty rectangle and still holds
    // the clip before it.
    bool clipEmpty = false;

    std::unique_ptr<TextRasterizer> text;
    std::shared_ptr<Font> defaultFont;
    // Holds a reference to each font used, so that a use count of 1 tells TrimCaches that nobody
    // else has the font any more.
    std::unordered_map<uint64_t, std::shared_ptr<Font>> fontsInUse;
    std::unordered_map<std::string, CachedLayout> layouts;
    uint64_t frame = 0;
    bool warnedNoFont = false;

    // The format of the output's pixels, which copies onto it are quickest from.
    uint32_t outputFormat = SDL_PIXELFORMAT_ARGB8888;
    std::unordered_map<PreparedKey, Prepared, PreparedKeyHash> prepared;
    size_t preparedBytes = 0;
    bool preparing = false;
    // How pictures are put down: blended, or copied while a ready copy is made.
    SDL_BlendMode sourceBlend = SDL_BLENDMODE_BLEND;
    // The still layer: the whole output as it was kept.
    SDL_Texture* layer = nullptr;
    int layerWidth = 0;
    int layerHeight = 0;
    bool redrawRequested = false;

    // Fits the canvas in the output without distortion and centres it. A 1080 x 1920 canvas in a
    // 1920 x 1080 output gets scale min(1.78, 0.5625) = 0.5625, is 607.5 pixels wide and starts at
    // x = floor(656.25) = 656. Sizes that are not positive fall back to scale 1 with no offset,
    // which avoids dividing by zero.
    void ReadOutputSize() {
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        if (canvas.x <= 0 || canvas.y <= 0 || outputWidth <= 0 || outputHeight <= 0) {
            scale = 1;
            offsetX = offsetY = 0;
            return;
        }
        scale = std::min(outputWidth / canvas.x, outputHeight / canvas.y);
        offsetX = std::floor((outputWidth - canvas.x * scale) / 2);
        offsetY = std::floor((outputHeight - canvas.y * scale) / 2);
    }

    // Turns y over: canvas y counts up from the bottom, pixel y down from the top. With scale
    // 0.5625, offsetY 0 and a canvas 1920 high, y = 0 lands on pixel row 1080.
    Vector2 ToPixel(Vector2 p) const { return {offsetX + p.x * scale, offsetY + (canvas.y - p.y) * scale}; }

    // The pixels of a canvas rectangle, its edges rounded to the nearest pixel.
    SDL_Rect PixelsOf(const Rect& r) const {
        const Vector2 tl = ToPixel({r.x, r.y + r.height}), br = ToPixel({r.x + r.width, r.y});
        SDL_Rect pixels{static_cast<int>(std::lround(std::min(tl.x, br.x))),
                        static_cast<int>(std::lround(std::min(tl.y, br.y))), 0, 0};
        pixels.w = static_cast<int>(std::lround(std::max(tl.x, br.x))) - pixels.x;
        pixels.h = static_cast<int>(std::lround(std::max(tl.y, br.y))) - pixels.y;
        return pixels;
    }

    // Rounds the edges and takes the size as their difference, so the far edge lands where it
    // would round by itself: from 656 to 1263.5 gives x = 656 and a width of 608.
    SDL_Rect CanvasPixels() const {
        const int x0 = static_cast<int>(std::lround(offsetX));
        const int y0 = static_cast<int>(std::lround(offsetY));
        return {x0, y0, static_cast<int>(std::lround(offsetX + canvas.x * scale)) - x0,
                static_cast<int>(std::lround(offsetY + canvas.y * scale)) - y0};
    }

    // Must follow each change of `clips`. With no clip pushed, the canvas area itself is the clip,
    // which keeps draws out of the bars beside it.
    void ApplyClip() {
        const SDL_Rect r = clips.empty() ? CanvasPixels() : clips.back();
        clipEmpty = r.w <= 0 || r.h <= 0;
        if (!clipEmpty) SDL_RenderSetClipRect(renderer, &r);
    }

    // The pixels a software renderer draws on when it draws on its output (not into a texture), for
    // blending straight into them, once SDL's queued draws are done; nothing otherwise.
    std::optional<SoftwareBlend::Pixels> DirectPixels() {
        if (!software || clipEmpty || SDL_GetRenderTarget(renderer)) return std::nullopt;
        SDL_Surface* s = target;
        if (!s) {
            SDL_Window* window = SDL_RenderGetWindow(renderer);
            s = window ? SDL_GetWindowSurface(window) : nullptr;
        }
        if (!s || !s->format || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return std::nullopt;
        const SDL_PixelFormat& f = *s->format;
        const auto byteAt = [](uint32_t mask, int shift) {
            return shift % 8 == 0 && mask == (0xFFu << shift);
        };
        if (!byteAt(f.Rmask, f.Rshift) || !byteAt(f.Gmask, f.Gshift) || !byteAt(f.Bmask, f.Bshift) ||
            (f.Amask != 0 && !byteAt(f.Amask, f.Ashift))) {
            return std::nullopt;
        }
        if (SDL_RenderFlush(renderer) != 0) return std::nullopt;
        return SoftwareBlend::Pixels{static_cast<uint8_t*>(s->pixels),
                                     s->pitch,
                                     s->w,
                                     s->h,
                                     f.Rshift,
                                     f.Gshift,
                                     f.Bshift,
                                     f.Ashift,
                                     f.Amask != 0};
    }

    SoftwareBlend::Area ClipArea() const {
        const SDL_Rect r = clips.empty() ? CanvasPixels() : clips.back();
        return {r.x, r.y, r.w, r.h};
    }

    // Counts the bytes only when SDL made the texture, so a null result needs no undoing. Textures
    // made here must go through DestroyCounted with the same size.
    SDL_Texture* CreateTexture(int width, int height, SDL_TextureAccess access) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, access, width, height);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        textureBytes += PixelBytes(width, height);
        return t;
    }

    // The other half of CreateTexture: the texture goes and its bytes leave the count.
    void DestroyCounted(SDL_Texture* t, int width, int height) {
        textureBytes -= PixelBytes(width, height);
        SDL_DestroyTexture(t);
    }

    void DestroyWhole(TextureEntry& e) {
        if (!e.texture) return;
        DestroyCounted(e.texture, e.width, e.height);
        e.texture = nullptr;
    }

    // Brings the entry back to holding nothing. The version and the failed flag stay, so the
    // caller sets those or erases the entry.
    void DestroyTexture(TextureEntry& e) {
        DestroyWhole(e);
        for (auto& [key, c] : e.cuts) {
            DestroyCounted(c.texture, c.rect.width, c.rect.height);
        }
        e.cuts.clear();
        e.failedCuts.clear();
        e.cut = false;
        e.pruned = false;
    }

    static bool Uploaded(const TextureEntry& e, const Texture& texture) {
        return e.version == texture.Version() && (e.texture || e.cut || e.failed);
    }

    // `wanted`: the rectangles to cut when the picture is cut in sprites; all of its sprites when null.
    TextureEntry* Upload(const std::shared_ptr<Texture>& texture,
                         const std::vector<PixelRect>* wanted = nullptr) {
        TextureEntry& e = textures[texture->Id()];
        e.lastUsed = frame;
        if (Uploaded(e, *texture)) return e.failed ? nullptr : &e;
        e.owner = texture;
        e.version = texture->Version();
        if (e.cut) DestroyTexture(e);
        if (software && !texture->ResidentPixels()) return UploadCut(e, *texture, wanted);
        const Image* pixels = texture->ResidentPixels();
        std::optional<Image> decoded;
        if (!pixels) {
            decoded = texture->ReadPixels();  // says itself why it failed
            if (!decoded) {
                e.failed = true;
                return nullptr;
            }
            pixels = &*decoded;
        }
        if (e.texture && (e.width != pixels->Width() || e.height != pixels->Height())) DestroyWhole(e);
        if (!e.texture) {
            e.texture = CreateTexture(pixels->Width(), pixels->Height(), SDL_TEXTUREACCESS_STATIC);
            if (!e.texture) {
                Debug::LogError("Texture " + texture->Name() + " cannot be uploaded: " + SDL_GetError());
                e.failed = true;
                return nullptr;
            }
            e.width = pixels->Width();
            e.height = pixels->Height();
        }
        SDL_UpdateTexture(e.texture, nullptr, pixels->Data(), pixels->Pitch());
        e.failed = false;
        texture->PixelsUploaded();
        return &e;
    }

    // Cuts of `rects` of a picture, decoded straight into their streaming textures (the pixels of a
    // software renderer's texture); rectangles already cut or outside the picture are skipped.
    bool MakeCuts(TextureEntry& e, const Texture& texture, const std::vector<PixelRect>& rects) {
        std::vector<ImageRegion> targets;
        std::vector<Cut> made;
        bool ok = true;
        for (const PixelRect& r : rects) {
            const uint64_t key = RectKey(r);
            // The list may name a rectangle twice, and those made in this call are not in e.cuts
            // yet, so `made` is searched as well.
            if (!r.FitsIn(e.width, e.height) || e.cuts.contains(key) ||
                std::any_of(made.begin(), made.end(), [&](const Cut& c) { return RectKey(c.rect) == key; })) {
                continue;
            }
            // The textures stay locked from here until the read is over, because the targets point
            // straight into their pixels. One read then fills them all.
            SDL_Texture* t = CreateTexture(r.width, r.height, SDL_TEXTUREACCESS_STREAMING);
            void* pixels = nullptr;
            int pitch = 0;
            if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
                Debug::LogError("Texture " + texture.Name() + " cannot be uploaded: " + SDL_GetError());
                if (t) DestroyCounted(t, r.width, r.height);
                ok = false;
                break;
            }
            made.push_back({t, r, 0});
            targets.push_back({r, static_cast<uint8_t*>(pixels), pitch});
        }
        ok = ok && texture.ReadRegions(targets);  // says itself why it failed
        // All or nothing: after any failure the textures made in this call are unlocked and
        // destroyed, and e.cuts is left as it was.
        for (Cut& c : made) {
            SDL_UnlockTexture(c.texture);
            if (ok) {
                e.cuts.emplace(RectKey(c.rect), c);
            } else {
                DestroyCounted(c.texture, c.rect.width, c.rect.height);
            }
        }
        return ok;
    }

    TextureEntry* UploadCut(TextureEntry& e, Texture& texture, const std::vector<PixelRect>* wanted) {
        DestroyTexture(e);
        e.width = texture.Width();
        e.height = texture.Height();
        e.cut = true;
        e.lastNewSprite = frame;
        std::vector<PixelRect> rects = wanted ? *wanted : texture.Regions();
        if (rects.empty()) rects.push_back({0, 0, e.width, e.height});
        if (!MakeCuts(e, texture, rects)) {
            DestroyTexture(e);
            e.failed = true;
            return nullptr;
        }
        e.failed = false;
        texture.PixelsUploaded();
        return &e;
    }

    // The texture and rectangle that draw `rect` of an uploaded picture, in that texture's pixels.
    std::optional<std::pair<DrawSource, SourceRect>> Source(TextureEntry& e, const Texture& texture,
                                                            const PixelRect& rect) {
        if (!e.cut) {
            return std::pair{DrawSource{e.texture, e.width, e.height},
                             SourceRect{static_cast<float>(rect.x), static_cast<float>(rect.y),
                                        static_cast<float>(rect.width), static_cast<float>(rect.height)}};
        }
        const uint64_t key = RectKey(rect);
        auto it = e.cuts.find(key);
        if (it == e.cuts.end()) {
            if (e.failedCuts.contains(key)) return std::nullopt;
            if (MakeCuts(e, texture, {rect})) it = e.cuts.find(key);
            if (it == e.cuts.end()) {
                e.failedCuts.insert(key);
                return std::nullopt;
            }
        }
        if (it->second.lastUsed == 0) e.lastNewSprite = frame;
        it->second.lastUsed = frame;
        return std::pair{DrawSource{it->second.texture, rect.width, rect.height},
                         SourceRect{0, 0, static_cast<float>(rect.width), static_cast<float>(rect.height)}};
    }

    // Drops the sprites a settled picture did not draw, see kSheetSettleFrames; with `now`, those of
    // every picture, settled or not (a renderer that draws seldom, as for screenshots, never sees a
    // picture settle).
    void PruneSettled(bool now) {
        for (auto& [id, e] : textures) {
            // A picture whose last new sprite came in frame 100 is pruned from frame 130 on.
            // `pruned` makes this happen once per upload; cuts made later are made because they
            // are drawn.
            if (!e.cut || e.pruned || (!now && frame - e.lastNewSprite < kSheetSettleFrames)) continue;
            for (auto it = e.cuts.begin(); it != e.cuts.end();) {
                if (it->second.lastUsed != 0) {
                    ++it;
                    continue;
                }
                DestroyCounted(it->second.texture, it->second.rect.width, it->second.rect.height);
                it = e.cuts.erase(it);
            }
            e.pruned = true;
        }
    }

    // Drops device copies beyond the budget, see kTextureBudgetBytes.
    void TrimTextures() {
        if (textureBytes <= kTextureBudgetBytes) return;
        std::vector<std::pair<uint64_t, uint64_t>> idle;  // last drawn, texture id
        for (const auto& [id, e] : textures) {
            if ((e.texture || e.cut) && frame - e.lastUsed >= kTextureIdleFrames)
                idle.emplace_back(e.lastUsed, id);
        }
        std::sort(idle.begin(), idle.end());
        for (const auto& [lastUsed, id] : idle) {
            if (textureBytes <= kTextureBudgetBytes) break;
            auto it = textures.find(id);
            DestroyTexture(it->second);
            textures.erase(it);
        }
    }

    void ForgetTextures() {
        for (auto& [id, e] : textures) DestroyTexture(e);
        textures.clear();
        ForgetPrepared();
        ForgetLayer();
    }

    void ForgetPrepared() {
        for (auto& [key, p] : prepared) {
            if (p.texture) SDL_DestroyTexture(p.texture);
        }
        prepared.clear();
        preparedBytes = 0;
    }

    void ForgetLayer() {
        if (layer) SDL_DestroyTexture(layer);
        layer = nullptr;
        layerWidth = layerHeight = 0;
    }

    // Drops ready copies not drawn lately, and the oldest beyond the budget.
    void TrimPrepared() {
        std::vector<std::pair<uint64_t, const PreparedKey*>> kept;
        for (auto it = prepared.begin(); it != prepared.end();) {
            Prepared& p = it->second;
            const uint64_t age = frame - p.lastUsed;
            if (age > (p.texture ? kPreparedIdleFrames : kPreparedSeenFrames)) {
                if (p.texture) {
                    SDL_DestroyTexture(p.texture);
                    preparedBytes -= PixelBytes(p.width, p.height);
                }
                it = prepared.erase(it);
                continue;
            }
            if (p.texture) kept.emplace_back(p.lastUsed, &it->first);
            ++it;
        }
        EvictPrepared(kept, PreparedBudget());
    }

    size_t PreparedBudget() const {
        return std::max(kPreparedBudgetFloorBytes,
                        kPreparedBudgetOutputs * PixelBytes(outputWidth, outputHeight));
    }

    // Drops the least recently drawn of `kept` (last drawn, key) until the ready copies fit `limit`.
    void EvictPrepared(std::vector<std::pair<uint64_t, const PreparedKey*>>& kept, size_t limit) {
        if (preparedBytes <= limit) return;
        std::sort(kept.begin(), kept.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& [lastUsed, key] : kept) {
            if (preparedBytes <= limit) break;
            auto it = prepared.find(*key);
            SDL_DestroyTexture(it->second.texture);
            preparedBytes -= PixelBytes(it->second.width, it->second.height);
            prepared.erase(it);
        }
    }

    // Makes room for a new ready copy of `bytes` within the budget from copies not drawn this frame
    // (those of a screen just left go first), so that the copies never hold more than the budget, even
    // within a frame that readies many.
    void MakeRoomForPrepared(size_t bytes) {
        const size_t budget = PreparedBudget();
        if (preparedBytes + bytes <= budget) return;
        std::vector<std::pair<uint64_t, const PreparedKey*>> older;
        for (const auto& [key, p] : prepared) {
            if (p.texture && p.lastUsed < frame) older.emplace_back(p.lastUsed, &key);
        }
        EvictPrepared(older, bytes < budget ? budget - bytes : 0);
    }

    // Draws the src part of a texture over a local rectangle mapped by `t`. `native` asks for an
    // unscaled copy when the mapped size is within a pixel of the source size (crisp text).
    void Quad(SDL_Texture* tex, int texW, int texH, SourceRect src, const Rect& local, const Transform2D& t,
              Color color, bool native = false) {
        if (clipEmpty || local.width == 0 || local.height == 0 || src.width <= 0 || src.height <= 0) return;
        const Vector2 tl = ToPixel(t.Apply({local.x, local.y + local.height}));
        const Vector2 tr = ToPixel(t.Apply({local.x + local.width, local.y + local.height}));
        const Vector2 bl = ToPixel(t.Apply({local.x, local.y}));
        const Vector2 u = tr - tl, v = bl - tl;
        const SDL_Color c = ToSdl(color);
        const SDL_Rect srcRect = SourcePixels(src);

        if (std::fabs(u.y) < kEpsilon && std::fabs(v.x) < kEpsilon) {
            float x0 = tl.x, x1 = tr.x, y0 = tl.y, y1 = bl.y;
            int flip = SDL_FLIP_NONE;
            if (x1 < x0) std::swap(x0, x1), flip |= SDL_FLIP_HORIZONTAL;
            if (y1 < y0) std::swap(y0, y1), flip |= SDL_FLIP_VERTICAL;
            SDL_Rect dst = PixelBox({x0, y0}, {x1, y1});
            if (native && std::abs(dst.w - srcRect.w) <= 1 && std::abs(dst.h - srcRect.h) <= 1) {
                dst.w = srcRect.w;
                dst.h = srcRect.h;
            }
            if (dst.w <= 0 || dst.h <= 0) return;
            // SDL's software renderer stretches a blended picture through two whole surfaces it
            // makes and frees per copy (converted, then stretched); a picture drawn at a new size
            // each frame (a pop-up opening) is blended in place when its pixels can be read.
            if (flip == SDL_FLIP_NONE && sourceBlend == SDL_BLENDMODE_BLEND &&
                (dst.w != srcRect.w || dst.h != srcRect.h) && StretchedInPlace(tex, srcRect, dst, c)) {
                return;
            }
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            SDL_SetTextureBlendMode(tex, sourceBlend);
            if (flip == SDL_FLIP_NONE) {
                SDL_RenderCopy(renderer, tex, &srcRect, &dst);
            } else {
                SDL_RenderCopyEx(renderer, tex, &srcRect, &dst, 0, nullptr,
                                 static_cast<SDL_RendererFlip>(flip));
            }
            return;
        }

        const float lu = std::sqrt(Dot(u, u)), lv = std::sqrt(Dot(v, v));
        if (std::fabs(Dot(u, v)) <= kEpsilon * lu * lv) {
            // A turned rectangle: a rotated copy samples better than triangles. SDL's software
            // renderer makes and frees a turned surface the size of the picture for each such copy,
            // so there the picture is blended in place when its pixels can be read.
            if (sourceBlend == SDL_BLENDMODE_BLEND && TurnedInPlace(tex, srcRect, tl, u, v, c)) return;
            const Vector2 centre = tl + (u + v) * 0.5f;
            const SDL_FRect dst{centre.x - lu / 2, centre.y - lv / 2, lu, lv};
            const double angle = std::atan2(u.y, u.x) * 180.0 / std::numbers::pi;
            const bool mirrored = u.x * v.y - u.y * v.x < 0;
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            SDL_SetTextureBlendMode(tex, sourceBlend);
            SDL_RenderCopyExF(renderer, tex, &srcRect, &dst, angle, nullptr,
                              mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            return;
        }

        const float iw = 1.0f / texW, ih = 1.0f / texH;
        const Vector2 br = tl + u + v;
        SDL_Vertex verts[4] = {
            {{tl.x, tl.y}, c, {src.x * iw, src.y * ih}},
            {{tr.x, tr.y}, c, {(src.x + src.width) * iw, src.y * ih}},
            {{br.x, br.y}, c, {(src.x + src.width) * iw, (src.y + src.height) * ih}},
            {{bl.x, bl.y}, c, {src.x * iw, (src.y + src.height) * ih}},
        };
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, sourceBlend);
        SDL_RenderGeometry(renderer, tex, verts, 4, indices, 6);
    }

    // Calls draw(output, picture) with the output's pixels and the srcRect part of a streaming RGBA
    // picture, for blending it in place; false when it cannot (another renderer, a texture that
    // cannot be read).
    template <typename Draw>
    bool InPlace(SDL_Texture* tex, const SDL_Rect& srcRect, Draw&& draw) {
        if (!Readable(tex)) return false;
        const std::optional<SoftwareBlend::Pixels> out = DirectPixels();
        if (!out) return false;
        const std::optional<SoftwareBlend::Picture> picture = LockPicture(tex, srcRect);
        if (!picture) return false;
        draw(*out, *picture);
        SDL_UnlockTexture(tex);
        return true;
    }

    // Whether a picture's pixels can be read in place: a streaming RGBA texture of the software
    // renderer, whose lock hands out the texture's own pixels.
    bool Readable(SDL_Texture* tex) const {
        uint32_t format = 0;
        int access = 0;
        return software && SDL_QueryTexture(tex, &format, &access, nullptr, nullptr) == 0 &&
               access == SDL_TEXTUREACCESS_STREAMING && format == SDL_PIXELFORMAT_RGBA32;
    }

    // The srcRect part of a Readable picture, locked (unlock it with SDL_UnlockTexture); nullopt
    // when it cannot be locked.
    static std::optional<SoftwareBlend::Picture> LockPicture(SDL_Texture* tex, const SDL_Rect& srcRect) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(tex, &srcRect, &pixels, &pitch) != 0) return std::nullopt;
        return SoftwareBlend::Picture{static_cast<const uint8_t*>(pixels), pitch, srcRect.w, srcRect.h};
    }

    // The parallelogram at `tl` with edges `u` and `v`.
    bool TurnedInPlace(SDL_Texture* tex, const SDL_Rect& srcRect, Vector2 tl, Vector2 u, Vector2 v,
                       SDL_Color c) {
        return InPlace(
            tex, srcRect, [&](const SoftwareBlend::Pixels& out, const SoftwareBlend::Picture& picture) {
                SoftwareBlend::Transformed(out, ClipArea(), picture, tl, u, v, {c.r, c.g, c.b, c.a});
            });
    }

    bool StretchedInPlace(SDL_Texture* tex, const SDL_Rect& srcRect, const SDL_Rect& dst, SDL_Color c) {
        return InPlace(tex, srcRect,
                       [&](const SoftwareBlend::Pixels& out, const SoftwareBlend::Picture& picture) {
                           SoftwareBlend::Stretched(out, ClipArea(), picture, {dst.x, dst.y, dst.w, dst.h},
                                                    {c.r, c.g, c.b, c.a});
                       });
    }

    // Draws nine pieces: corners at their border size, edges stretched one way, the centre both
    // ways. borderScale changes the borders on the canvas only; the source is split at the
    // unscaled ones.
    void Sliced(const DrawSource& e, SourceRect src, const SpriteBorder& border, const SpriteDraw& d) {
        const Rect& r = d.rect;
        float left = border.left * d.borderScale, right = border.right * d.borderScale;
        float bottom = border.bottom * d.borderScale, top = border.top * d.borderScale;
        const float w = std::fabs(r.width), h = std::fabs(r.height);
        // Borders wider than the rectangle shrink in proportion: left 30 and right 10 in a width
        // of 20 become 15 and 5. Nothing is left for the middle column, and Quad skips pieces
        // without size.
        if (left + right > w && left + right > 0) {
            const float k = w / (left + right);
            left *= k;
            right *= k;
        }
        if (bottom + top > h && bottom + top > 0) {
            const float k = h / (bottom + top);
            bottom *= k;
            top *= k;
        }
        const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
        const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
        const float sx[4] = {src.x, src.x + border.left, src.x + src.width - border.right, src.x + src.width};
        const float sy[4] = {src.y, src.y + border.top, src.y + src.height - border.bottom,
                             src.y + src.height};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const Rect piece{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
                // Local rows count up from the bottom; texture rows count down from the top.
                const int srow = 2 - row;
                const SourceRect s{sx[col], sy[srow], sx[col + 1] - sx[col], sy[srow + 1] - sy[srow]};
                Quad(e.texture, e.width, e.height, s, piece, d.transform, d.color);
            }
        }
    }

    // The rectangle of a `width` × `height` picture that a sprite's rectangle draws from (the whole
    // picture for an empty one); nullopt when nothing of it is in a picture cut in sprites.
    static std::optional<PixelRect> DrawnRect(const PixelRect& asked, int width, int height, bool cut) {
        PixelRect tr = asked.Empty() ? PixelRect{0, 0, width, height} : asked;
        if (tr.FitsIn(width, height) || !cut) return tr;
        // SDL clips such a source on a whole texture; a cut one is clipped here, in 64 bits so that a
        // rectangle far outside cannot wrap around into the picture.
        const int64_t x0 = std::max(tr.x, 0), y0 = std::max(tr.y, 0);
        const int64_t x1 = std::min<int64_t>(int64_t{tr.x} + tr.width, width);
        const int64_t y1 = std::min<int64_t>(int64_t{tr.y} + tr.height, height);
        if (x1 <= x0 || y1 <= y0) return std::nullopt;
        return PixelRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                         static_cast<int>(y1 - y0)};
    }

    // A picture cut in sprites that is not uploaded yet is cut for the sprites these commands draw
    // only, all in one reading of its file: the others of its sheet would cost memory until they
    // settle, and a screen draws few of them.
    void WillDraw(const DrawList& list, size_t begin, size_t end) {
        if (!software) return;
        std::vector<std::pair<std::shared_ptr<Texture>, std::vector<PixelRect>>> pending;
        const auto& commands = list.Commands();
        for (size_t i = begin; i < end && i < commands.size(); ++i) {
            const auto* s = std::get_if<DrawList::SpriteCommand>(&commands[i]);
            if (!s || !s->draw.sprite || !s->draw.sprite->texture) continue;
            const std::shared_ptr<Texture>& texture = s->draw.sprite->texture;
            if (texture->ResidentPixels()) continue;
            auto found = textures.find(texture->Id());
            if (found != textures.end() && Uploaded(found->second, *texture)) continue;
            auto it = std::find_if(pending.begin(), pending.end(),
                                   [&](const auto& p) { return p.first == texture; });
            if (it == pending.end()) it = pending.insert(pending.end(), {texture, {}});
            const std::optional<PixelRect> r =
                DrawnRect(s->draw.sprite->textureRect, texture->Width(), texture->Height(), true);
            if (r) it->second.push_back(*r);
        }
        for (auto& [texture, rects] : pending) {
            if (!rects.empty()) Upload(texture, &rects);
        }
    }

    // Draws a sprite straight from its picture, stretched and tinted as it asks.
    void DrawSpriteNow(const SpriteDraw& d) {
        TextureEntry* entry = Upload(d.sprite->texture);
        if (!entry) return;
        const std::optional<PixelRect> tr =
            DrawnRect(d.sprite->textureRect, entry->width, entry->height, entry->cut);
        if (!tr) return;
        auto source = Source(*entry, *d.sprite->texture, *tr);
        if (!source) return;
        const DrawSource* e = &source->first;
        SourceRect src = source->second;
        switch (d.type) {
            case ImageType::Simple:
                Quad(e->texture, e->width, e->height, src, d.rect, d.transform, d.color);
                break;
            case ImageType::Sliced:
                if (d.sprite->border.IsZero()) {
                    Quad(e->texture, e->width, e->height, src, d.rect, d.transform, d.color);
                } else {
                    Sliced(*e, src, d.sprite->border, d);
                }
                break;
            case ImageType::Filled: {
                const float amount = Clamp01(d.fillAmount);
                if (amount <= 0) break;
                if (d.fillMethod == FillMethod::Radial360) {
                    Radial(*e, src, d);
                } else if (d.fillMethod == FillMethod::Horizontal) {
                    Rect r = d.rect;
                    r.width *= amount;
                    src.width *= amount;
                    Quad(e->texture, e->width, e->height, src, r, d.transform, d.color);
                } else {
                    Rect r = d.rect;
                    r.height *= amount;
                    src.y += src.height * (1 - amount);
                    src.height *= amount;
                    Quad(e->texture, e->width, e->height, src, r, d.transform, d.color);
                }
                break;
            }
        }
    }

    // Draws a sprite from a ready copy at its output size and colour when the same draw was seen
    // before; false when it is to be drawn straight (turned, radial, plain copies, first sight).
    // A solid white sprite over whole output pixels is a rectangle of the draw's colour: filled
    // in place, with no copy made ready for it (a dimming veil would need one as large as the screen).
    bool DrawSolid(const SpriteDraw& d) {
        if (!d.sprite->solidWhite || preparing || d.type != ImageType::Simple || d.transform.b != 0 ||
            d.transform.c != 0) {
            return false;
        }
        const Rect& r = d.rect;
        const Vector2 tl = ToPixel(d.transform.Apply({r.x, r.y + r.height}));
        const Vector2 br = ToPixel(d.transform.Apply({r.x + r.width, r.y}));
        const float edges[] = {tl.x, tl.y, br.x, br.y};
        for (float e : edges) {
            if (std::abs(e - std::round(e)) > 1e-3f) return false;
        }
        const int x0 = static_cast<int>(std::lround(std::min(tl.x, br.x)));
        const int y0 = static_cast<int>(std::lround(std::min(tl.y, br.y)));
        const SDL_Rect area{x0, y0, static_cast<int>(std::lround(std::max(tl.x, br.x))) - x0,
                            static_cast<int>(std::lround(std::max(tl.y, br.y))) - y0};
        if (area.w <= 0 || area.h <= 0) return true;
        const SDL_Color c = ToSdl(d.color);
        // SDL blends a see-through fill a pixel at a time through a general routine; the same sums
        // straight on the output's pixels take a fraction of that (a veil over the whole screen).
        if (c.a < 255) {
            if (const std::optional<SoftwareBlend::Pixels> out = DirectPixels()) {
                const SoftwareBlend::Area clip = ClipArea();
                SDL_Rect bounds{clip.x, clip.y, clip.w, clip.h}, inside{};
                if (SDL_IntersectRect(&bounds, &area, &inside)) {
                    SoftwareBlend::Fill(*out, {inside.x, inside.y, inside.w, inside.h}, {c.r, c.g, c.b, c.a});
                }
                return true;
            }
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, &area);
        return true;
    }

    bool DrawPrepared(const SpriteDraw& d) {
        if (preparing || d.transform.b != 0 || d.transform.c != 0) return false;
        if (d.type == ImageType::Filled && d.fillMethod == FillMethod::Radial360) return false;
        const Rect& r = d.rect;
        if (r.width == 0 || r.height == 0) return false;
        const Vector2 tl = ToPixel(d.transform.Apply({r.x, r.y + r.height}));
        const Vector2 br = ToPixel(d.transform.Apply({r.x + r.width, r.y}));
        const float x0 = std::floor(std::min(tl.x, br.x)), y0 = std::floor(std::min(tl.y, br.y));
        const long w = std::lround(std::max(tl.x, br.x) - x0), h = std::lround(std::max(tl.y, br.y) - y0);
        if (w <= 0 || h <= 0 || w * h > static_cast<long>(outputWidth) * outputHeight) return false;
        const Texture& texture = *d.sprite->texture;
        const PixelRect tr = d.sprite->textureRect.Empty()
                                 ? PixelRect{0, 0, texture.Width(), texture.Height()}
                                 : d.sprite->textureRect;
        const SDL_Color c = ToSdl(d.color);
        const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
        const bool whole = d.type == ImageType::Simple ||
                           (d.type == ImageType::Sliced && d.sprite->border.IsZero()) ||
                           (d.type == ImageType::Filled && d.fillAmount >= 1);
        const bool stretched =
            !whole || std::lround(std::max(tl.x, br.x)) - std::lround(std::min(tl.x, br.x)) != tr.width ||
            std::lround(std::max(tl.y, br.y)) - std::lround(std::min(tl.y, br.y)) != tr.height;
        if (!tinted && !stretched) return false;
        PreparedKey key{texture.Id(),
                        texture.Version(),
                        tr,
                        d.sprite->border,
                        d.type,
                        d.fillMethod,
                        d.fillAmount,
                        d.fillClockwise,
                        d.borderScale,
                        d.color,
                        {r.width, r.height},
                        {tl.x - x0, tl.y - y0},
                        {br.x - x0, br.y - y0}};
        auto [it, inserted] = prepared.try_emplace(key);
        Prepared& p = it->second;
        p.lastUsed = frame;
        if (!p.texture && (inserted || !Prepare(p, d, x0, y0, static_cast<int>(w), static_cast<int>(h)))) {
            return false;
        }
        const SDL_Rect dst{static_cast<int>(x0), static_cast<int>(y0), p.width, p.height};
        SDL_RenderCopy(renderer, p.texture, nullptr, &dst);
        return true;
    }

    // The ready copy of a plain picture that is stretched or tinted, stretched straight into the
    // copy's pixels (SDL's software renderer would stretch it through two surfaces it makes and frees,
    // 11 ms for a pop-up's rays); null when that cannot be done, see Prepare.
    SDL_Texture* PrepareStretched(const SpriteDraw& d, float x0, float y0, int w, int h) {
        if (!software || d.type != ImageType::Simple || d.transform.b != 0 || d.transform.c != 0)
            return nullptr;
        TextureEntry* entry = Upload(d.sprite->texture);
        if (!entry) return nullptr;
        const std::optional<PixelRect> tr =
            DrawnRect(d.sprite->textureRect, entry->width, entry->height, entry->cut);
        if (!tr) return nullptr;
        const auto source = Source(*entry, *d.sprite->texture, *tr);
        if (!source) return nullptr;
        SDL_Texture* from = source->first.texture;
        if (!Readable(from)) return nullptr;
        // Where Quad puts the picture in the copy's pixels, rounded as it rounds.
        Vector2 tl, br;
        {
            const OriginAt origin(*this, x0, y0);
            const Rect& r = d.rect;
            tl = ToPixel(d.transform.Apply({r.x, r.y + r.height}));
            br = ToPixel(d.transform.Apply({r.x + r.width, r.y}));
        }
        if (br.x < tl.x || br.y < tl.y) return nullptr;
        const SDL_Rect dst = PixelBox(tl, br);
        const SDL_Rect srcRect = SourcePixels(source->second);
        if (dst.w <= 0 || dst.h <= 0) return nullptr;
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!t) return nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(t);
            return nullptr;
        }
        const std::optional<SoftwareBlend::Picture> picture = LockPicture(from, srcRect);
        if (!picture) {
            SDL_UnlockTexture(t);
            SDL_DestroyTexture(t);
            return nullptr;
        }
        for (int y = 0; y < h; ++y) {
            std::memset(static_cast<uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch, 0,
                        4 * static_cast<size_t>(w));
        }
        const SDL_Color c = ToSdl(d.color);
        SoftwareBlend::Stretched({static_cast<uint8_t*>(pixels), pitch, w, h, 16, 8, 0, 24, true},
                                 {0, 0, w, h}, *picture, {dst.x, dst.y, dst.w, dst.h}, {c.r, c.g, c.b, c.a},
                                 true);
        SDL_UnlockTexture(from);
        SDL_UnlockTexture(t);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

    // Draws `d` into a new texture of w × h output pixels whose top-left corner is the output pixel
    // (x0, y0), copying its pixels (no blending onto the cleared texture).
    bool Prepare(Prepared& p, const SpriteDraw& d, float x0, float y0, int w, int h) {
        MakeRoomForPrepared(PixelBytes(w, h));
        if (SDL_Texture* t = PrepareStretched(d, x0, y0, w, h)) {
            p.texture = t;
            p.width = w;
            p.height = h;
            preparedBytes += PixelBytes(w, h);
            return true;
        }
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t) return false;
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        if (SDL_SetRenderTarget(renderer, t) != 0) {
            SDL_DestroyTexture(t);
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_RenderSetClipRect(renderer, nullptr);
        {
            const OriginAt origin(*this, x0, y0);
            const bool keptEmpty = clipEmpty;
            clipEmpty = false;
            preparing = true;
            sourceBlend = SDL_BLENDMODE_NONE;
            DrawSpriteNow(d);
            sourceBlend = SDL_BLENDMODE_BLEND;
            preparing = false;
            clipEmpty = keptEmpty;
        }
        SDL_SetRenderTarget(renderer, previous);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        ApplyClip();
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        p.texture = t;
        p.width = w;
        p.height = h;
        preparedBytes += PixelBytes(w, h);
        return true;
    }

    void Radial(const DrawSource& e, SourceRect src, const SpriteDraw& d) {
        if (clipEmpty) return;
        const std::vector<Vector2> fan = RadialFill::Fan(d.fillAmount, d.fillClockwise);
        if (fan.size() < 3) return;
        const SDL_Color c = ToSdl(d.color);
        const float iw = 1.0f / e.width, ih = 1.0f / e.height;
        std::vector<SDL_Vertex> verts;
        verts.reserve(fan.size());
        for (const Vector2& p : fan) {
            const Vector2 pixel =
                ToPixel(d.transform.Apply({d.rect.x + p.x * d.rect.width, d.rect.y + p.y * d.rect.height}));
            verts.push_back({{pixel.x, pixel.y},
                             c,
                             {(src.x + p.x * src.width) * iw, (src.y + (1 - p.y) * src.height) * ih}});
        }
        std::vector<int> indices;
        for (size_t k = 1; k + 1 < fan.size(); ++k) {
            indices.insert(indices.end(), {0, static_cast<int>(k), static_cast<int>(k + 1)});
        }
        SDL_SetTextureColorMod(e.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(e.texture, 255);
        SDL_SetTextureBlendMode(e.texture, sourceBlend);
        SDL_RenderGeometry(renderer, e.texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }

    // The draw's own font, else the default. The plain pointer stays good through the frame
    // because fontsInUse holds the font. A missing font is logged once, until SetDefaultFont is
    // called.
    const Font* ResolveFont(const TextDraw& d) {
        const std::shared_ptr<Font>& font = d.font ? d.font : defaultFont;
        if (!font) {
            if (!warnedNoFont) Debug::LogError("Text cannot be drawn: no font is set");
            warnedNoFont = true;
            return nullptr;
        }
        fontsInUse.emplace(font->Id(), font);
        if (font->bold) fontsInUse.emplace(font->bold->Id(), font->bold);
        return font.get();
    }

    static int LayoutPixels(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

    // The layout of d's text at fontSize, in local units.
    const CachedLayout& Layout(const Font& font, const TextDraw& d, float fontSize) {
        // Measured at a size taken from the font size alone, not from the output's scale, so lines
        // break at the same words at any output size.
        const int px = LayoutPixels(fontSize);
        const float wrapWidth = d.wrap ? std::max(d.rect.width, 0.0f) : 0.0f;
        const Color32 c = Color32::From(d.color);
        // Holds each input the layout depends on, the colour too because the runs carry it. The
        // font's id comes first, as TrimCaches finds a font's layouts by that prefix; the text
        // comes last, so a '|' in it cannot be mistaken for a separator.
        std::string key = std::to_string(font.Id()) + '|' + std::to_string(fontSize) + '|' +
                          std::to_string(wrapWidth) + '|' + std::to_string(d.lineSpacing) + '|' +
                          (d.richText ? 'r' : 'p') + (d.style == FontStyle::Bold ? 'b' : 'n') + '|' +
                          std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b) + ',' +
                          std::to_string(c.a) + '|' + d.text;
        auto it = layouts.find(key);
        if (it == layouts.end()) {
            const bool bold = d.style == FontStyle::Bold;
            std::vector<TextRun> runs = d.richText ? RichText::Parse(d.text, d.color, bold)
                                                   : std::vector<TextRun>{{d.text, d.color, bold}};
            // Makes up for measuring at a whole pixel size: a font size of 20.4 is measured at 20
            // and the widths are multiplied by 1.02.
            const float k = fontSize / static_cast<float>(px);
            auto measure = [&](std::string_view s, bool b) { return text->Measure(font, px, b, s) * k; };
            CachedLayout entry{TextLayout::Build(runs, measure, wrapWidth),
                               text->LineSkip(font, px, bold) * k * d.lineSpacing, frame};
            it = layouts.emplace(std::move(key), std::move(entry)).first;
        }
        it->second.lastUsed = frame;
        return it->second;
    }

    // Tries sizes downward until the text fits: from 20.5 it goes to 19, 18 and so on. The
    // smallest size is returned untested, so text may still overflow at it. Each size tried leaves
    // a layout in the cache, which the draw then finds again.
    float Fitted(const Font& font, const TextDraw& d) {
        if (!d.bestFit) return d.fontSize;
        const float minSize = std::min(d.minFontSize, d.fontSize);
        for (float size = d.fontSize; size > minSize; size = std::max(minSize, std::floor(size - 1))) {
            const CachedLayout& l = Layout(font, d, size);
            // Half a unit of tolerance, so that rounding in the measured widths does not cost a
            // whole size.
            if (l.layout.Width() <= d.rect.width + 0.5f &&
                l.lineHeight * l.layout.Lines().size() <= d.rect.height + 0.5f) {
                return size;
            }
        }
        return minSize;
    }

    void TrimCaches() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.owner.expired()) {
                DestroyTexture(it->second);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = fontsInUse.begin(); it != fontsInUse.end();) {
            if (it->second.use_count() == 1) {
                text->Forget(it->first);
                for (auto l = layouts.begin(); l != layouts.end();) {
                    l = l->first.starts_with(std::to_string(it->first) + '|') ? layouts.erase(l)
                                                                              : std::next(l);
                }
                it = fontsInUse.erase(it);
            } else {
                ++it;
            }
        }
        if (layouts.size() > kMaxLayouts) {
            for (auto it = layouts.begin(); it != layouts.end();) {
                it = frame - it->second.lastUsed > kLayoutMaxAge ? layouts.erase(it) : std::next(it);
            }
        }
        text->Trim();
        TrimPrepared();
        PruneSettled(false);
        if (textureBytes > kTextureBudgetBytes) PruneSettled(true);
        TrimTextures();
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, Vector2 canvasSize, bool present,
                         std::unique_ptr<SdlSystem> sdl)
    : _sdl(std::move(sdl)), _impl(std::make_unique<Impl>()) {
    _impl->renderer = renderer;
    _impl->target = target;
    _impl->canvas = canvasSize;
    _impl->present = present;
    _impl->text = std::make_unique<TextRasterizer>(renderer);
    SDL_RendererInfo info{};
    _impl->software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (target) {
        _impl->outputFormat = target->format->format;
    } else if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
        const uint32_t format = SDL_GetWindowPixelFormat(window);
        if (format != SDL_PIXELFORMAT_UNKNOWN) _impl->outputFormat = format;
    }
    _impl->ReadOutputSize();
    _impl->ApplyClip();
}

// The order matters: textures go before the renderer, which would free them itself and leave the
// caches with dead pointers, and the surface goes after the renderer that draws into it. The SDL
// system is a member and so outlives this body.
SdlRenderer::~SdlRenderer() {
    _impl->text.reset();
    _impl->ForgetTextures();
    SDL_DestroyRenderer(_impl->renderer);
    if (_impl->target) SDL_FreeSurface(_impl->target);
    _impl.reset();
}

Vector2 SdlRenderer::CanvasSize() const {
    return _impl->canvas;
}

float SdlRenderer::PixelScale() const {
    return _impl->scale;
}

void SdlRenderer::UpdateOutputSize() {
    const int w = _impl->outputWidth, h = _impl->outputHeight;
    _impl->ReadOutputSize();
    if (w != _impl->outputWidth || h != _impl->outputHeight) {
        // Ready copies are made for the old size.
        _impl->ForgetPrepared();
        _impl->ForgetLayer();
        _impl->redrawRequested = true;
    }
}

void SdlRenderer::ForgetDeviceTextures() {
    _impl->ForgetTextures();
    _impl->text->Clear();
    _impl->redrawRequested = true;
}

void SdlRenderer::RequestRedraw() {
    _impl->redrawRequested = true;
}

void SdlRenderer::WillDraw(const DrawList& list, size_t begin, size_t end) {
    _impl->WillDraw(list, begin, end);
}

bool SdlRenderer::TakeRedrawRequest() {
    return std::exchange(_impl->redrawRequested, false);
}

void SdlRenderer::KeepLayer() {
    Impl& m = *_impl;
    if (m.outputWidth <= 0 || m.outputHeight <= 0) return;
    if (m.layer && (m.layerWidth != m.outputWidth || m.layerHeight != m.outputHeight)) m.ForgetLayer();
    if (!m.layer) {
        m.layer = SDL_CreateTexture(m.renderer, m.outputFormat, SDL_TEXTUREACCESS_STREAMING, m.outputWidth,
                                    m.outputHeight);
        if (!m.layer) return;
        SDL_SetTextureBlendMode(m.layer, SDL_BLENDMODE_NONE);
        m.layerWidth = m.outputWidth;
        m.layerHeight = m.outputHeight;
    }
    void* pixels = nullptr;
    int pitch = 0;
    SDL_RenderSetClipRect(m.renderer, nullptr);
    bool ok = SDL_LockTexture(m.layer, nullptr, &pixels, &pitch) == 0;
    if (ok) {
        ok = SDL_RenderReadPixels(m.renderer, nullptr, m.outputFormat, pixels, pitch) == 0;
        SDL_UnlockTexture(m.layer);
    }
    m.ApplyClip();
    if (!ok) {
        Debug::LogWarning(std::string("The still layer cannot be kept: ") + SDL_GetError());
        m.ForgetLayer();
    }
}

void SdlRenderer::KeepLayerArea(const Rect& canvasRect) {
    Impl& m = *_impl;
    if (!m.layer || m.layerWidth != m.outputWidth || m.layerHeight != m.outputHeight) {
        KeepLayer();
        return;
    }
    const SDL_Rect wanted = m.PixelsOf(canvasRect);
    const SDL_Rect output{0, 0, m.outputWidth, m.outputHeight};
    SDL_Rect area{};
    if (!SDL_IntersectRect(&wanted, &output, &area)) return;
    void* pixels = nullptr;
    int pitch = 0;
    SDL_RenderSetClipRect(m.renderer, nullptr);
    bool ok = SDL_LockTexture(m.layer, &area, &pixels, &pitch) == 0;
    if (ok) {
        ok = SDL_RenderReadPixels(m.renderer, &area, m.outputFormat, pixels, pitch) == 0;
        SDL_UnlockTexture(m.layer);
    }
    m.ApplyClip();
    if (!ok) {
        Debug::LogWarning(std::string("The still layer cannot be kept: ") + SDL_GetError());
        m.ForgetLayer();
    }
}

bool SdlRenderer::RestoreLayer() {
    Impl& m = *_impl;
    m.ReadOutputSize();
    if (!m.layer || m.layerWidth != m.outputWidth || m.layerHeight != m.outputHeight) return false;
    ++m.frame;
    m.clips.clear();
    SDL_RenderSetClipRect(m.renderer, nullptr);
    SDL_RenderCopy(m.renderer, m.layer, nullptr, nullptr);
    m.ApplyClip();
    return true;
}

size_t SdlRenderer::PreparedBytes() const {
    return _impl->preparedBytes;
}

size_t SdlRenderer::DeviceTextureBytes() const {
    return _impl->textureBytes;
}

// The inverse of ToPixel. At scale 0.5 without offsets, pixel row 100 of a canvas 1920 high is y =
// 1920 - 200 = 1720.
Vector2 SdlRenderer::PixelToCanvas(Vector2 pixel) const {
    const float s = _impl->scale > 0 ? _impl->scale : 1;
    return {(pixel.x - _impl->offsetX) / s, _impl->canvas.y - (pixel.y - _impl->offsetY) / s};
}

void SdlRenderer::BeginFrame(Color clear) {
    Impl& m = *_impl;
    // Advanced before any draw of the frame, since the ages of textures, cuts and layouts are
    // counted from it.
    ++m.frame;
    m.ReadOutputSize();
    m.clips.clear();
    SDL_RenderSetClipRect(m.renderer, nullptr);
    // Without blending, the clear colour replaces the black under it even when it is translucent.
    // The whole output is made black first, so the bars beside the canvas do not keep old pixels.
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(m.renderer, c.r, c.g, c.b, c.a);
    const SDL_Rect area = m.CanvasPixels();
    SDL_RenderFillRect(m.renderer, &area);
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    m.ApplyClip();
}

// Trimming comes after the frame's last draw and also runs when nothing is presented, so
// off-screen renderers stay within the same limits.
void SdlRenderer::EndFrame() {
    if (_impl->present) SDL_RenderPresent(_impl->renderer);
    _impl->TrimCaches();
}

void SdlRenderer::DrawSprite(const SpriteDraw& d) {
    Impl& m = *_impl;
    if (!d.sprite || !d.sprite->texture || d.color.a <= 0 || m.clipEmpty) return;
    if (m.DrawSolid(d) || m.DrawPrepared(d)) return;
    m.DrawSpriteNow(d);
}

// Lays the text out in local units, then rasterizes each run at the size it will have on the
// output and places it with Quad. Layout and raster sizes are separate, so zooming sharpens the
// glyphs without moving the line breaks.
void SdlRenderer::DrawText(const TextDraw& d) {
    Impl& m = *_impl;
    if (d.text.empty() || d.color.a <= 0 || m.clipEmpty) return;
    const Font* font = m.ResolveFont(d);
    if (!font) return;
    const float fontSize = m.Fitted(*font, d);
    if (fontSize <= 0) return;
    const CachedLayout& cached = m.Layout(*font, d, fontSize);
    const auto& lines = cached.layout.Lines();
    const float blockHeight = cached.lineHeight * static_cast<float>(lines.size());

    const int anchor = static_cast<int>(d.alignment);
    // The alignments are numbered in rows of three from the top left: 5 gives column 2 and row 1,
    // the right edge at middle height.
    const int column = anchor % 3, row = anchor / 3;
    float top = d.rect.y + d.rect.height;
    if (row == 1) top = d.rect.y + d.rect.height / 2 + blockHeight / 2;
    if (row == 2) top = d.rect.y + blockHeight;

    // The longer of the transform's two axes, so that uneven scaling shrinks glyphs rather than
    // enlarging them. A font size of 30 drawn at twice its size on an output scale of 0.5 is
    // rasterized at 30 pixels.
    const float axisScale =
        std::max(std::hypot(d.transform.a, d.transform.b), std::hypot(d.transform.c, d.transform.d));
    const int rasterPx = std::max(1, static_cast<int>(std::lround(fontSize * axisScale * m.scale)));
    const float unitsPerRasterPixel = fontSize / static_cast<float>(rasterPx);

    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLayout::Line& line = lines[i];
        float x = d.rect.x;
        if (column == 1) x += (d.rect.width - line.width) / 2;
        if (column == 2) x += d.rect.width - line.width;
        const float lineTop = top - cached.lineHeight * static_cast<float>(i);
        for (const TextLayout::Run& run : line.runs) {
            // A run of spaces has nothing to show; its width is already in the positions of the
            // runs after it.
            if (run.text.find_first_not_of(' ') == std::string::npos) continue;
            const TextRasterizer::RunTexture tex = m.text->Rasterize(*font, rasterPx, run.bold, run.text);
            if (!tex.texture) continue;
            const float w = tex.width * unitsPerRasterPixel, h = tex.height * unitsPerRasterPixel;
            // The lower edge of the run, centred in its line: a line top of 100, a line height of
            // 30 and a texture 20 high give 75, with 5 units free above and below.
            const float y = lineTop - (cached.lineHeight - h) / 2 - h;
            // Whole output pixels keep glyphs sharp when nothing scales or turns the text.
            Rect local{x + run.x, y, w, h};
            if (d.transform.b == 0 && d.transform.c == 0) {
                const Vector2 p = m.ToPixel(d.transform.Apply({local.x, local.y + local.height}));
                const Vector2 snapped{std::round(p.x), std::round(p.y)};
                const float sx = d.transform.a * m.scale, sy = d.transform.d * m.scale;
                if (sx != 0 && sy != 0) {
                    // The shift to the whole pixel is turned back into local units. y is
                    // subtracted because pixels count downward: moving 0.4 pixels up at scale 0.5
                    // adds 0.8 to local.y.
                    local.x += (snapped.x - p.x) / sx;
                    local.y -= (snapped.y - p.y) / sy;
                }
            }
            m.Quad(tex.texture, tex.width, tex.height,
                   {0, 0, static_cast<float>(tex.width), static_cast<float>(tex.height)}, local, d.transform,
                   run.color, true);
        }
    }
}

// The size before the draw's transform, taken from the same cached layout that DrawText uses, so
// both agree. Empty text or a missing font gives zero.
Vector2 SdlRenderer::MeasureText(const TextDraw& d) {
    Impl& m = *_impl;
    if (d.text.empty()) return {};
    const Font* font = m.ResolveFont(d);
    if (!font) return {};
    const CachedLayout& cached = m.Layout(*font, d, m.Fitted(*font, d));
    return {cached.layout.Width(), cached.lineHeight * static_cast<float>(cached.layout.Lines().size())};
}

float SdlRenderer::FittedFontSize(const TextDraw& d) {
    const Font* font = _impl->ResolveFont(d);
    return font ? _impl->Fitted(*font, d) : d.fontSize;
}

void SdlRenderer::PushClip(const Rect& r) {
    Impl& m = *_impl;
    const SDL_Rect pixels = m.PixelsOf(r);
    const SDL_Rect outer = m.clips.empty() ? m.CanvasPixels() : m.clips.back();
    SDL_Rect inner{};
    if (!SDL_IntersectRect(&outer, &pixels, &inner)) inner = {0, 0, 0, 0};
    m.clips.push_back(inner);
    m.ApplyClip();
}

void SdlRenderer::PopClip() {
    if (_impl->clips.empty()) {
        Debug::LogWarning("PopClip without a matching PushClip");
        return;
    }
    _impl->clips.pop_back();
    _impl->ApplyClip();
}

void SdlRenderer::SetDefaultFont(std::shared_ptr<Font> font) {
    _impl->defaultFont = std::move(font);
    // Lets a font that is still missing be reported once more.
    _impl->warnedNoFont = false;
}

// Reads the whole output, including the bars around the canvas. The image has the output's size in
// pixels, not the canvas size.
std::optional<Image> SdlRenderer::ReadPixels() {
    Impl& m = *_impl;
    if (m.outputWidth <= 0 || m.outputHeight <= 0) return std::nullopt;
    Image image(m.outputWidth, m.outputHeight);
    SDL_RenderSetClipRect(m.renderer, nullptr);
    const int rc =
        SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(), image.Pitch());
    // Put back before the result is checked, so a failed read leaves the clip as it was.
    m.ApplyClip();
    if (rc != 0) {
        Debug::LogError(std::string("Cannot read the rendered pixels: ") + SDL_GetError());
        return std::nullopt;
    }
    return image;
}

bool SdlRenderer::SavePNG(const std::filesystem::path& path) {
    auto pixels = ReadPixels();
    return pixels && ImageCodec::SavePNG(*pixels, path);
}

}  // namespace engine
