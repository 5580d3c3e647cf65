#include "engine/assets/AssetSystem.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Scheduler.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioDevice.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

bool LeavesTree(std::string_view assetPath) {
    const std::filesystem::path p(assetPath);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return true;
    for (const auto& part : p) {
        if (part == "..") return true;
    }
    return false;
}

/// The whole file in one read (screens load their layout file each time they open).
template <typename Buffer>
bool ReadWhole(const std::filesystem::path& file, Buffer& out) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) return false;
    return true;
}

// Sized from the file, so a held copy (a font, an encoded picture) takes no more than the file.
std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& file) {
    if (file.empty()) return std::nullopt;
    std::vector<uint8_t> bytes;
    if (!ReadWhole(file, bytes)) return std::nullopt;
    return bytes;
}

template <typename T>
std::shared_ptr<T> Cached(std::unordered_map<std::string, std::weak_ptr<T>>& cache, const std::string& key) {
    auto it = cache.find(key);
    if (it == cache.end()) return nullptr;
    auto live = it->second.lock();
    if (!live) cache.erase(it);
    return live;
}

}  // namespace

AssetSystem& AssetSystem::Get() {
    static AssetSystem system;
    return system;
}

std::filesystem::path AssetSystem::Resolve(std::string_view assetPath) const {
    if (LeavesTree(assetPath)) return {};
    if (!_updatePath.empty()) {
        std::error_code ec;
        std::filesystem::path updated = _updatePath / assetPath;
        if (std::filesystem::is_regular_file(updated, ec)) return updated;
    }
    return _root / assetPath;
}

bool AssetSystem::Exists(std::string_view assetPath) const {
    const std::filesystem::path file = Resolve(assetPath);
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

std::optional<std::vector<uint8_t>> AssetSystem::LoadBytes(std::string_view assetPath) const {
    return ReadFile(Resolve(assetPath));
}

std::optional<std::string> AssetSystem::LoadText(std::string_view assetPath) const {
    const std::filesystem::path file = Resolve(assetPath);
    if (file.empty()) return std::nullopt;
    std::string text;
    if (!ReadWhole(file, text)) return std::nullopt;
    return text;
}

std::shared_ptr<AssetInitRequest> AssetSystem::Initialize() {
    auto request = std::make_shared<AssetInitRequest>();
    _pending.push_back(request);
    // The boot sequence waits on the request from a job, so it must not complete within this call.
    Scheduler::Instance().DelayAction(nullptr, 0, [this] { Update(); });
    return request;
}

void AssetSystem::Update() {
    if (_pending.empty()) return;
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
    auto text = LoadText(kIndexPath);
    if (!text) return "Asset index not found: " + (_root / kIndexPath).string();
    const nlohmann::json index = nlohmann::json::parse(*text, nullptr, false);
    if (!index.is_object() || !index.contains("packs") || !index["packs"].is_object()) {
        return "Asset index is damaged: " + (_root / kIndexPath).string();
    }
    for (const auto& [name, list] : index["packs"].items()) {
        if (!list.is_array()) return "Asset index is damaged: pack " + name + " has no asset list";
        std::vector<std::string> paths;
        for (const auto& entry : list) {
            if (!entry.is_string() || LeavesTree(entry.get<std::string>())) {
                return "Asset index is damaged: pack " + name + " lists an unusable path";
            }
            paths.push_back(entry.get<std::string>());
        }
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
        std::filesystem::path candidate = stem;
        candidate += ext;
        if (auto it = _packOf.find(candidate.generic_string()); it != _packOf.end()) return it->second;
    }
    return std::nullopt;
}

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
    const std::filesystem::path file = Resolve(assetPath);
    auto bytes = ReadFile(file);
    if (!bytes) return nullptr;
    // Once on the renderer's device the encoded copy goes; the file gives it back when needed.
    auto texture = Texture::FromEncoded(std::filesystem::path(assetPath).stem().string(), std::move(*bytes),
                                        [file] { return ReadFile(file); });
    if (!texture) {
        Debug::LogError("Picture " + key + " is damaged");
        return nullptr;
    }
    _textures[key] = texture;
    return texture;
}

std::shared_ptr<Sprite> AssetSystem::LoadSprite(std::string_view assetPath) {
    constexpr std::string_view kSheetMark = ".spriteatlas/";
    if (const size_t mark = assetPath.find(kSheetMark); mark != std::string_view::npos) {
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
    auto text = LoadText(indexPath);
    if (!text) return nullptr;
    const std::string page = SpriteAtlas::PageFileName(*text);
    if (page.empty() || page.find_first_of("/\\") != std::string::npos || page == "." || page == "..") {
        Debug::LogError("Sprite sheet " + indexPath + " names no usable page");
        return nullptr;
    }
    const std::string pagePath = (stem.parent_path() / page).generic_string();
    std::string error;
    std::vector<std::string> warnings;
    auto atlas = SpriteAtlas::Parse(stem.filename().string(), *text, LoadTexture(pagePath), error, &warnings);
    for (const std::string& w : warnings) Debug::LogWarning("Sprite sheet " + indexPath + ": " + w);
    if (!atlas) {
        Debug::LogError("Sprite sheet " + indexPath + " cannot be loaded: " + error);
        return nullptr;
    }
    _atlases[indexPath] = atlas;
    return atlas;
}

std::shared_ptr<Font> AssetSystem::LoadFont(std::string_view assetPath) {
    const std::string key(assetPath);
    if (auto cached = Cached(_fonts, key)) return cached;
    auto bytes = LoadBytes(assetPath);
    if (!bytes) return nullptr;
    auto font = Font::FromBytes(std::filesystem::path(assetPath).stem().string(), std::move(*bytes));
    if (!font) {
        Debug::LogError("Font " + key + " is empty");
        return nullptr;
    }
    const std::filesystem::path p(assetPath);
    if (!p.stem().string().ends_with("-Bold")) {
        std::filesystem::path boldPath = p.parent_path() / (p.stem().string() + "-Bold");
        boldPath += p.extension();
        if (auto boldBytes = LoadBytes(boldPath.generic_string())) {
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
    auto bytes = LoadBytes(assetPath);
    if (!bytes) return nullptr;
    return _audioDevice->LoadClip(std::filesystem::path(assetPath).stem().string(), *bytes);
}

GameObject* AssetSystem::InstantiatePrefab(std::string_view assetPath) const {
    if (!_prefabLoader) {
        Debug::LogError("No prefab loader to create " + std::string(assetPath));
        return nullptr;
    }
    return _prefabLoader(assetPath);
}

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
