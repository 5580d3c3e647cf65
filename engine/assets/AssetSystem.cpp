#include "engine/assets/AssetSystem.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Debug.h"
#include "engine/Scheduler.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioDevice.h"
#include "engine/backend/ImageCodec.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Judges the text of the path alone, without touching the disk. Any ".." part is refused, even in
// "a/../b.png", which would stay inside, while a name such as "a..b.png" passes. The root checks
// catch Windows forms like "C:x" and "/x", which are not absolute there.
bool LeavesTree(std::string_view assetPath) {
    const std::filesystem::path p(assetPath);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return true;
    for (const auto& part : p) {
        if (part == "..") return true;
    }
    return false;
}

/// The whole file in one read (screens load their layout file each time they open), when it is a
/// regular file of at most `maxBytes`. Otherwise false with the reason in `error`, naming the file;
/// `error` stays empty when the file does not exist. A folder, whose "size" is its end offset, or a
/// device would otherwise be read as a file of any length.
template <typename Buffer>
bool ReadWhole(const std::filesystem::path& file, size_t maxBytes, Buffer& out, std::string& error) {
    if (file.empty()) return false;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return false;
    if (ec) {
        error = "Asset file " + file.string() + " cannot be read: " + ec.message();
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "Asset file " + file.string() +
                (std::filesystem::is_directory(status) ? " is a folder" : " is not a regular file");
        return false;
    }
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) {
        error = "Asset file " + file.string() + " cannot be read";
        return false;
    }
    if (static_cast<uintmax_t>(size) > maxBytes) {
        error = "Asset file " + file.string() + " is too large (" + std::to_string(size) + " bytes, at most " +
                std::to_string(maxBytes) + ")";
        return false;
    }
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        error = "Asset file " + file.string() + " cannot be read";
        return false;
    }
    return true;
}

// Sized from the file, so a held copy (a font, an encoded picture) takes no more than the file.
std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& file, AssetKind kind,
                                             std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadWhole(file, AssetSystem::MaxBytes(kind), bytes, error)) return std::nullopt;
    return bytes;
}

template <typename T>
std::shared_ptr<T> Cached(std::unordered_map<std::string, std::weak_ptr<T>>& cache, const std::string& key) {
    auto it = cache.find(key);
    if (it == cache.end()) return nullptr;
    auto live = it->second.lock();
    // Expired entries are dropped when they are looked up, and the null result tells the caller to
    // load again.
    if (!live) cache.erase(it);
    return live;
}

// Reads an asset from the first of its files that `load` accepts, the updated file first. `load`
// (called with the file and whether it is the updated one) returns the asset, or nothing with the
// reason in `error` naming the file (left empty when the file does not exist: a missing built-in
// file is not worth a line). A refused updated file is logged and the built-in copy read instead, so
// a damaged download never hides a good shipped asset.
template <typename Load>
auto FirstUsable(const std::vector<std::filesystem::path>& files, Load load) {
    decltype(load(files.front(), false, std::declval<std::string&>())) result{};
    for (size_t i = 0; i < files.size(); ++i) {
        std::string error;
        const bool updated = i + 1 < files.size();
        result = load(files[i], updated, error);
        if (result) break;
        if (error.empty() && !updated) continue;
        if (error.empty()) error = "Updated file " + files[i].string() + " cannot be read";
        if (updated) error += "; the built-in copy is read instead";
        Debug::LogError(error);
    }
    return result;
}

// A text or byte asset: the file's contents, the updated file's only when `usable` takes them.
template <typename Buffer, typename Check>
std::optional<Buffer> LoadContents(const std::vector<std::filesystem::path>& files, AssetKind kind,
                                   const Check& usable) {
    if (files.empty()) return std::nullopt;
    return FirstUsable(files, [&](const std::filesystem::path& file, bool updated, std::string& error) {
        std::optional<Buffer> contents;
        Buffer read;
        if (!ReadWhole(file, AssetSystem::MaxBytes(kind), read, error)) return contents;
        if (updated && usable) {
            const std::string why = usable(read);
            if (!why.empty()) {
                error = "Updated file " + file.string() + " is damaged: " + why;
                return contents;
            }
        }
        contents = std::move(read);
        return contents;
    });
}

}  // namespace

std::string AssetSystem::ParseIndex(std::string_view text, const std::filesystem::path& file, PackLists& packs) {
    const std::string damaged = "Asset index is damaged: " + file.string();
    const nlohmann::json index = nlohmann::json::parse(text, nullptr, false);
    if (!index.is_object() || !index.contains("packs") || !index["packs"].is_object()) return damaged;
    for (const auto& [name, list] : index["packs"].items()) {
        if (!list.is_array()) return damaged + ": pack " + name + " has no asset list";
        std::vector<std::string> paths;
        for (const auto& entry : list) {
            if (!entry.is_string() || LeavesTree(entry.get<std::string>())) {
                return damaged + ": pack " + name + " lists an unusable path";
            }
            paths.push_back(entry.get<std::string>());
        }
        packs[name] = std::move(paths);
    }
    return {};
}

AssetSystem& AssetSystem::Get() {
    static AssetSystem system;
    return system;
}

std::filesystem::path AssetSystem::Resolve(std::string_view assetPath) const {
    const auto files = Candidates(assetPath);
    return files.empty() ? std::filesystem::path() : files.front();
}

std::vector<std::filesystem::path> AssetSystem::Candidates(std::string_view assetPath) const {
    if (LeavesTree(assetPath)) return {};
    std::vector<std::filesystem::path> files;
    if (!_updatePath.empty()) {
        std::error_code ec;
        std::filesystem::path updated = _updatePath / assetPath;
        // The updated file is listed only if it exists, the built-in one without a check. A path
        // that is accepted therefore gives one or two entries, with the built-in one at the back,
        // which FirstUsable and LoadTexture rely on.
        if (std::filesystem::is_regular_file(updated, ec)) files.push_back(std::move(updated));
    }
    files.push_back(_root / assetPath);
    return files;
}

bool AssetSystem::Exists(std::string_view assetPath) const {
    const std::filesystem::path file = Resolve(assetPath);
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

size_t AssetSystem::MaxBytes(AssetKind kind) {
    constexpr size_t kMiB = size_t{1} << 20;
    switch (kind) {
        case AssetKind::Index:
        case AssetKind::ScreenConfig:
            return 1 * kMiB;
        case AssetKind::Layout:
        case AssetKind::SpriteSheet:
            return 8 * kMiB;
        case AssetKind::Table:
            return 16 * kMiB;
        case AssetKind::Picture:
        case AssetKind::Font:
        case AssetKind::Sound:
            return 32 * kMiB;
        case AssetKind::Other:
            break;
    }
    return 16 * kMiB;
}

std::optional<std::vector<uint8_t>> AssetSystem::LoadBytes(std::string_view assetPath, AssetKind kind,
                                                           const BytesCheck& usable) const {
    return LoadContents<std::vector<uint8_t>>(Candidates(assetPath), kind, usable);
}

std::optional<std::string> AssetSystem::LoadText(std::string_view assetPath, AssetKind kind,
                                                 const TextCheck& usable) const {
    return LoadContents<std::string>(Candidates(assetPath), kind, usable);
}

std::shared_ptr<AssetInitRequest> AssetSystem::Initialize() {
    auto request = std::make_shared<AssetInitRequest>();
    _pending.push_back(request);
    // The boot sequence waits on the request from a job, so it must not complete within this call.
    Scheduler::Instance().DelayAction(nullptr, 0, [this] { Update(); });
    return request;
}

void AssetSystem::Update() {
    // Each Initialize schedules its own Update. Two requests made before the first one runs are
    // both settled by it, and the second finds nothing to do.
    if (_pending.empty()) return;
    // Taken out before any callback runs, so a callback that calls Initialize again adds to a
    // fresh list and waits for its own Update.
    auto pending = std::move(_pending);
    _pending.clear();
    const std::string error = InitializeNow();
    if (!error.empty()) Debug::LogError(error);
    for (auto& request : pending) request->Complete(error);
}

std::string AssetSystem::InitializeNow() {
    _usesPacks = false;
    _packs.clear();
    _packOf.clear();
    std::error_code ec;
    if (!std::filesystem::is_directory(_root, ec)) return "Asset root not found: " + _root.string();
    const std::vector<std::filesystem::path> files = Candidates(kIndexPath);
    PackLists packs;
    std::string error;
    for (size_t i = 0; i < files.size(); ++i) {
        std::string text;
        if (ReadWhole(files[i], MaxBytes(AssetKind::Index), text, error)) {
            error = ParseIndex(text, files[i], packs);
        } else if (error.empty()) {
            error = "Asset index not found: " + files[i].string();
        }
        if (error.empty()) break;
        // An updated index that cannot be used must not stop the game while the built-in one can.
        if (i + 1 < files.size()) {
            Debug::LogError(error + "; the built-in index is read instead");
            packs.clear();
        }
    }
    if (!error.empty()) return error;
    for (auto& [name, paths] : packs) {
        for (const std::string& path : paths) _packOf[path] = name;
        _packs.emplace(name, AssetPack(name, std::move(paths), *this));
    }
    _usesPacks = true;
    return {};
}

std::optional<std::string> AssetSystem::FindPackFor(std::string_view assetPath) const {
    if (auto it = _packOf.find(std::string(assetPath)); it != _packOf.end()) return it->second;
    // A sheet is named by its page or without extension as well as by its index.
    const std::filesystem::path p(assetPath);
    std::filesystem::path stem = p;
    stem.replace_extension();
    for (const char* ext : {".json", ".png"}) {
        // For "ui/hero.spriteatlas" this tries "ui/hero.json", then "ui/hero.png". The generic
        // form keeps forward slashes on every platform.
        std::filesystem::path candidate = stem;
        candidate += ext;
        if (auto it = _packOf.find(candidate.generic_string()); it != _packOf.end()) return it->second;
    }
    return std::nullopt;
}

// The pointer refers into _packs and holds until the next initialisation or Reset clears them; an
// unknown name gives null.
const AssetPack* AssetSystem::LoadPack(std::string_view packName) const {
    auto it = _packs.find(packName);
    return it == _packs.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetSystem::PackNames() const {
    std::vector<std::string> names;
    for (const auto& [name, pack] : _packs) names.push_back(name);
    return names;
}

std::shared_ptr<Texture> AssetSystem::LoadTexture(std::string_view assetPath) {
    const std::string key(assetPath);
    if (auto cached = Cached(_textures, key)) return cached;
    const std::vector<std::filesystem::path> files = Candidates(assetPath);
    if (files.empty()) return nullptr;
    // Pictures are read as PNG only: a decoder that guesses the format from the bytes opens every
    // format the image library knows to whatever a damaged file holds.
    if (std::filesystem::path(assetPath).extension() != ".png") {
        Debug::LogError("Picture " + files.back().string() + " is no PNG file; only PNG pictures are read");
        return nullptr;
    }
    auto texture = FirstUsable(files, [&](const std::filesystem::path& file, bool updated, std::string& error) {
        std::shared_ptr<Texture> loaded;
        auto bytes = ReadFile(file, AssetKind::Picture, error);
        if (!bytes) return loaded;
        // Only the header is read here, the pixels when the picture is drawn; an updated file is read
        // to its end first, so that a damaged one gives way to the built-in picture while it still can.
        if (updated && !ImageCodec::DecodesWhole(*bytes)) {
            error = "Picture " + file.string() + " is damaged";
            return loaded;
        }
        // Once on the renderer's device the encoded copy goes; the file gives it back when needed.
        loaded = Texture::FromEncoded(
            std::filesystem::path(assetPath).stem().string(), std::move(*bytes),
            [file] {
                std::string why;
                auto reread = ReadFile(file, AssetKind::Picture, why);
                if (!why.empty()) Debug::LogError(why);
                return reread;
            },
            file.string());
        if (!loaded) error = "Picture " + file.string() + " is damaged";
        return loaded;
    });
    if (texture) _textures[key] = texture;
    return texture;
}

std::shared_ptr<Sprite> AssetSystem::LoadSprite(std::string_view assetPath) {
    constexpr std::string_view kSheetMark = ".spriteatlas/";
    if (const size_t mark = assetPath.find(kSheetMark); mark != std::string_view::npos) {
        // For "ui.spriteatlas/coin" the mark is at 2 and 13 long: the sheet is the first 14
        // characters, "ui.spriteatlas", and the sprite name starts at 15, "coin". The slash
        // between them is dropped.
        auto atlas = LoadAtlas(assetPath.substr(0, mark + kSheetMark.size() - 1));
        return atlas ? atlas->Find(assetPath.substr(mark + kSheetMark.size())) : nullptr;
    }
    return Sprite::Whole(LoadTexture(assetPath));
}

std::shared_ptr<SpriteAtlas> AssetSystem::LoadAtlas(std::string_view assetPath) {
    std::filesystem::path stem(assetPath);
    stem.replace_extension();
    const std::string indexPath = stem.generic_string() + ".json";
    if (auto it = _atlases.find(indexPath); it != _atlases.end()) return it->second;
    auto atlas = FirstUsable(Candidates(indexPath), [&](const std::filesystem::path& file, bool,
                                                        std::string& error) {
        std::shared_ptr<SpriteAtlas> loaded;
        std::string text;
        if (!ReadWhole(file, MaxBytes(AssetKind::SpriteSheet), text, error)) return loaded;
        const std::string page = SpriteAtlas::PageFileName(text);
        if (page.empty() || page.find_first_of("/\\") != std::string::npos || page == "." || page == "..") {
            error = "Sprite sheet " + file.string() + " names no usable page";
            return loaded;
        }
        const std::string pagePath = (stem.parent_path() / page).generic_string();
        auto pageTexture = LoadTexture(pagePath);
        if (!pageTexture) {
            error = "Sprite sheet " + file.string() + " cannot be loaded: its page " +
                    Resolve(pagePath).string() + " is missing or damaged";
            return loaded;
        }
        std::string why;
        std::vector<std::string> warnings;
        loaded = SpriteAtlas::Parse(stem.filename().string(), text, std::move(pageTexture), why, &warnings);
        for (const std::string& w : warnings) Debug::LogWarning("Sprite sheet " + file.string() + ": " + w);
        if (!loaded) error = "Sprite sheet " + file.string() + " cannot be loaded: " + why;
        return loaded;
    });
    if (atlas) _atlases[indexPath] = atlas;
    return atlas;
}

std::shared_ptr<Font> AssetSystem::LoadFont(std::string_view assetPath) {
    const std::string key(assetPath);
    if (auto cached = Cached(_fonts, key)) return cached;
    auto font =
        FirstUsable(Candidates(assetPath), [&](const std::filesystem::path& file, bool, std::string& error) {
            std::shared_ptr<Font> loaded;
            auto bytes = ReadFile(file, AssetKind::Font, error);
            if (!bytes) return loaded;
            loaded = Font::FromBytes(std::filesystem::path(assetPath).stem().string(), std::move(*bytes));
            if (!loaded) error = "Font " + file.string() + " is empty";
            return loaded;
        });
    if (!font) return nullptr;
    const std::filesystem::path p(assetPath);
    if (!p.stem().string().ends_with("-Bold")) {
        std::filesystem::path boldPath = p.parent_path() / (p.stem().string() + "-Bold");
        boldPath += p.extension();
        if (auto boldBytes = LoadBytes(boldPath.generic_string(), AssetKind::Font)) {
            font->bold = Font::FromBytes(boldPath.stem().string(), std::move(*boldBytes));
        }
    }
    _fonts[key] = font;
    return font;
}

std::shared_ptr<AudioClip> AssetSystem::LoadAudioClip(std::string_view assetPath) {
    if (!_audioDevice) {
        Debug::LogError("No audio device to load " + std::string(assetPath));
        return nullptr;
    }
    return FirstUsable(Candidates(assetPath), [&](const std::filesystem::path& file, bool, std::string& error) {
        std::shared_ptr<AudioClip> clip;
        auto bytes = ReadFile(file, AssetKind::Sound, error);
        if (!bytes) return clip;
        clip = _audioDevice->LoadClip(std::filesystem::path(assetPath).stem().string(), *bytes);
        if (!clip) error = "Sound " + file.string() + " cannot be played";
        return clip;
    });
}

GameObject* AssetSystem::InstantiatePrefab(std::string_view assetPath) const {
    // The path goes to the loader as it is, without a lookup of updated files here.
    if (!_prefabLoader) {
        Debug::LogError("No prefab loader to create " + std::string(assetPath));
        return nullptr;
    }
    return _prefabLoader(assetPath);
}

// Waiting requests are dropped without being completed, and an Update already scheduled finds an
// empty list. Textures and fonts still held elsewhere live on, but are loaded anew when next asked
// for. The root, audio device and prefab loader stay set.
void AssetSystem::Reset() {
    _pending.clear();
    _usesPacks = false;
    _packs.clear();
    _packOf.clear();
    _textures.clear();
    _atlases.clear();
    _fonts.clear();
    _updatePath.clear();
}

}  // namespace engine
