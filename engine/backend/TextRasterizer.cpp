/*
 * Draws text runs with SDL_ttf and keeps the results in two least-recently-used caches, one of
 * open faces and one of finished textures. Rasterize looks for the run first and opens a face only
 * on a miss; Measure and LineSkip go straight to the face. The caller is expected to call Trim
 * once a frame, since the frame counter it advances tells runs still in use from old ones. Forget
 * must come before a font's bytes are released, because open faces read from them.
 */
#include "engine/backend/TextRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <list>
#include <unordered_map>

#include "engine/Debug.h"
#include "engine/render/Font.h"

namespace engine {

namespace {

// Enough for every label of a few screens; beyond it the least recently drawn runs go. Counters that
// tick through many values fill the cache with runs of numbers drawn once, so it has a size limit
// too, which never drops a run drawn in the frame that ends.
constexpr size_t kMaxRuns = 768;
// 2u << 20 is 2097152 bytes. A run of 200 by 50 pixels takes 200 * 50 * 4 = 40000 bytes, so about
// 52 of them fit.
constexpr size_t kMaxRunBytes = 2u << 20;
constexpr size_t kMaxFaces = 32;
constexpr int kMaxPixelSize = 512;

// Used in two ways: Open leaves size at 0, so that all sizes of a font and weight share one face,
// while Rasterize fills in the real size to tell runs apart.
struct FaceKey {
    uint64_t font;
    int size;
    bool bold;
    bool operator==(const FaceKey&) const = default;
};

struct FaceKeyHash {
    size_t operator()(const FaceKey& k) const {
        return std::hash<uint64_t>()(k.font) ^ (std::hash<int>()(k.size) << 1) ^ (k.bold ? 0x9e3779b9u : 0);
    }
};

// One open face per font and weight, set to the size last asked for: a face per size holds its own
// copy of the font's tables and glyph caches (about half a megabyte each).
struct Face {
    FaceKey key;
    TTF_Font* font = nullptr;
    int size = 0;
};

struct Run {
    std::string key;
    uint64_t font = 0;
    TextRasterizer::RunTexture texture;
    uint64_t lastUsed = 0;
};

size_t RunBytes(const TextRasterizer::RunTexture& t) {
    // A run whose texture could not be made may still carry a width and height, but it counts as 0
    // bytes. DropRun subtracts by the same formula, which keeps runBytes exact.
    return t.texture ? static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4 : 0;
}

// Font 7 at size 24 in bold with the text "Go" gives "7:24b:Go". The text comes last, so colons
// inside it cannot make two different runs share a key.
std::string RunKey(const FaceKey& face, const std::string& text) {
    std::string key = std::to_string(face.font) + ':' + std::to_string(face.size) + (face.bold ? "b:" : "n:");
    key += text;
    return key;
}

}  // namespace

// Both lists run from most to least recently used, and the maps hold iterators into them.
// std::list keeps those iterators valid when a node is spliced to the front or another node is
// erased.
struct TextRasterizer::Impl {
    SDL_Renderer* renderer;
    std::list<Face> faces;
    std::unordered_map<FaceKey, std::list<Face>::iterator, FaceKeyHash> faceIndex;
    std::list<Run> runs;
    std::unordered_map<std::string, std::list<Run>::iterator> runIndex;
    size_t runBytes = 0;
    // Counts Trim calls, one a frame.
    uint64_t frame = 0;

    TTF_Font* Open(const Font& font, int size, bool bold) {
        const Font& face = bold && font.bold ? *font.bold : font;
        // Without a bold font, the regular face is opened and SDL_ttf thickens its glyphs.
        const bool synthetic = bold && !font.bold;
        const int pixels = std::clamp(size, 1, kMaxPixelSize);
        const FaceKey key{font.Id(), 0, bold};
        if (auto it = faceIndex.find(key); it != faceIndex.end()) {
            faces.splice(faces.begin(), faces, it->second);
            Face& open = *it->second;
            if (open.size != pixels) {
                if (TTF_SetFontSize(open.font, pixels) != 0) {
                    Debug::LogError("Font " + face.Name() + " cannot be set to size " + std::to_string(pixels) +
                                    ": " + TTF_GetError());
                    // The face is no longer known to have a usable size, so it is closed; the next
                    // request opens it afresh.
                    DropFace(it->second);
                    return nullptr;
                }
                open.size = pixels;
            }
            return open.font;
        }
        // SDL reads the font straight from this memory without copying it, so the bytes must
        // outlive the face. The 1 passed below makes SDL_ttf close the stream itself.
        SDL_RWops* rw = SDL_RWFromConstMem(face.Bytes().data(), static_cast<int>(face.Bytes().size()));
        TTF_Font* opened = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
        if (!opened) {
            Debug::LogError("Font " + face.Name() + " cannot be opened: " + TTF_GetError());
            return nullptr;
        }
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
        if (synthetic) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
        faces.push_front({key, opened, pixels});
        faceIndex[key] = faces.begin();
        return opened;
    }

    void DropRun(std::list<Run>::iterator it) {
        if (it->texture.texture) SDL_DestroyTexture(it->texture.texture);
        runBytes -= RunBytes(it->texture);
        // The map entry goes before the list node, because the key used to find it lives in that
        // node.
        runIndex.erase(it->key);
        runs.erase(it);
    }

    void DropFace(std::list<Face>::iterator it) {
        TTF_CloseFont(it->font);
        faceIndex.erase(it->key);
        faces.erase(it);
    }
};

TextRasterizer::TextRasterizer(SDL_Renderer* renderer) : _impl(std::make_unique<Impl>()) {
    _impl->renderer = renderer;
}

// The renderer and SDL_ttf must still be alive here, as the textures belong to the one and the
// faces are closed by the other.
TextRasterizer::~TextRasterizer() {
    while (!_impl->runs.empty()) _impl->DropRun(_impl->runs.begin());
    while (!_impl->faces.empty()) _impl->DropFace(_impl->faces.begin());
}

int TextRasterizer::Measure(const Font& font, int pixelSize, bool bold, std::string_view text) {
    if (text.empty()) return 0;
    TTF_Font* face = _impl->Open(font, pixelSize, bold);
    if (!face) return 0;
    int w = 0, h = 0;
    // A string_view need not end in a zero byte, which SDL_ttf's C interface requires.
    const std::string copy(text);
    if (TTF_SizeUTF8(face, copy.c_str(), &w, &h) != 0) return 0;
    return w;
}

int TextRasterizer::LineSkip(const Font& font, int pixelSize, bool bold) {
    TTF_Font* face = _impl->Open(font, pixelSize, bold);
    return face ? TTF_FontLineSkip(face) : pixelSize;
}

TextRasterizer::RunTexture TextRasterizer::Rasterize(const Font& font, int pixelSize, bool bold,
                                                     const std::string& text) {
    if (text.empty()) return {};
    // Clamped just as in Open, so sizes 600 and 700 both become 512 and share one cached run.
    const FaceKey faceKey{font.Id(), std::clamp(pixelSize, 1, kMaxPixelSize), bold};
    std::string key = RunKey(faceKey, text);
    if (auto it = _impl->runIndex.find(key); it != _impl->runIndex.end()) {
        _impl->runs.splice(_impl->runs.begin(), _impl->runs, it->second);
        it->second->lastUsed = _impl->frame;
        return it->second->texture;
    }
    TTF_Font* face = _impl->Open(font, pixelSize, bold);
    if (!face) return {};
    RunTexture result;
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255})) {
        result.texture = SDL_CreateTextureFromSurface(_impl->renderer, surface);
        result.width = surface->w;
        result.height = surface->h;
        SDL_FreeSurface(surface);
        if (result.texture) {
            SDL_SetTextureBlendMode(result.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(result.texture, SDL_ScaleModeLinear);
        }
    }
    // A run that cannot be drawn is remembered too, so it is not retried every frame.
    _impl->runs.push_front({key, font.Id(), result, _impl->frame});
    _impl->runBytes += RunBytes(result);
    _impl->runIndex[std::move(key)] = _impl->runs.begin();
    return result;
}

void TextRasterizer::Trim() {
    // The count limit can drop even runs drawn in this frame. The byte limit stops at the first
    // such run from the back, since the list is ordered by use and those ahead of it are as
    // recent.
    while (_impl->runs.size() > kMaxRuns ||
           (_impl->runBytes > kMaxRunBytes && !_impl->runs.empty() && _impl->runs.back().lastUsed != _impl->frame)) {
        _impl->DropRun(std::prev(_impl->runs.end()));
    }
    // Advanced after the loop, so that during Trim an equal lastUsed means the run was drawn since
    // the previous Trim.
    ++_impl->frame;
    while (_impl->faces.size() > kMaxFaces) _impl->DropFace(std::prev(_impl->faces.end()));
}

void TextRasterizer::Clear() {
    while (!_impl->runs.empty()) _impl->DropRun(_impl->runs.begin());
}

void TextRasterizer::Forget(uint64_t fontId) {
    for (auto it = _impl->runs.begin(); it != _impl->runs.end();) {
        // Taken before the drop, which would invalidate the iterator being stepped.
        auto next = std::next(it);
        if (it->font == fontId) _impl->DropRun(it);
        it = next;
    }
    for (auto it = _impl->faces.begin(); it != _impl->faces.end();) {
        auto next = std::next(it);
        if (it->key.font == fontId) _impl->DropFace(it);
        it = next;
    }
}

}  // namespace engine
