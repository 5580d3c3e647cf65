#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetInitRequest.h"
#include "engine/assets/AssetPack.h"

namespace engine {

class AudioClip;
class Font;
class GameObject;
class IAudioDevice;
class Sprite;
class SpriteAtlas;
class Texture;

/// What an asset holds; each kind has a largest file that is read at all.
enum class AssetKind { Index, Layout, ScreenConfig, Table, Picture, SpriteSheet, Font, Sound, Other };

/// Maps asset paths ("Assets/AssetBundle/...") to files of the built asset tree. The tree is split in
/// packs, one per top folder below "Assets/AssetBundle/", listed in the tree's index file. Every read
/// takes regular files only, up to the size its kind allows; whatever is refused is logged with the
/// file's path.
class AssetSystem {
public:
    /// The index of the packs, relative to the root.
    static constexpr std::string_view kIndexPath = "Assets/AssetBundle/index.json";
    /// The folder name for updated packs below the persistent-data folder.
    static constexpr std::string_view kPackFolderName = "Bundles";

    static AssetSystem& Get();

    /// The folder that holds the built asset tree ("Assets/..." lives below it).
    void SetRoot(std::filesystem::path root) { _root = std::move(root); }
    const std::filesystem::path& Root() const { return _root; }
    /// A folder whose files take precedence over the tree's (updated assets); empty for none.
    void SetUpdatePath(std::filesystem::path path) { _updatePath = std::move(path); }
    const std::filesystem::path& UpdatePath() const { return _updatePath; }

    /// The file an asset path names; empty for paths that leave the tree (absolute, or with "..").
    std::filesystem::path Resolve(std::string_view assetPath) const;
    bool Exists(std::string_view assetPath) const;
    /// The largest file of a kind that is read: many times what the game ships, far below what would
    /// stall the start.
    static size_t MaxBytes(AssetKind kind);

    /// Why the contents of an updated file are unusable, empty when they can be used.
    using BytesCheck = std::function<std::string(std::span<const uint8_t> bytes)>;
    using TextCheck = std::function<std::string(std::string_view text)>;
    /// Whole file contents, or nothing when the asset is missing, is no regular file, is larger than
    /// its kind allows or cannot be read (logged, but for a missing built-in file). An updated file
    /// that cannot be read or that `usable` refuses gives way to the built-in copy, logged with the
    /// updated file's path; the built-in copy is returned as it is.
    std::optional<std::vector<uint8_t>> LoadBytes(std::string_view assetPath, AssetKind kind = AssetKind::Other,
                                                  const BytesCheck& usable = {}) const;
    std::optional<std::string> LoadText(std::string_view assetPath, AssetKind kind = AssetKind::Other,
                                        const TextCheck& usable = {}) const;

    /// Starts reading the pack index. The request completes on a later frame (or at the next Update,
    /// if that comes first), with an empty error or the reason the root or its index is unusable.
    std::shared_ptr<AssetInitRequest> Initialize();
    /// Completes the initialisation requests made so far.
    void Update();
    /// Pack name -> the asset paths it holds.
    using PackLists = std::map<std::string, std::vector<std::string>, std::less<>>;
    /// Reads the text of a pack index into `packs`; empty on success, else why it is unusable
    /// (naming `file`, the file it came from).
    static std::string ParseIndex(std::string_view text, const std::filesystem::path& file, PackLists& packs);
    /// True once an initialisation succeeded: assets are then read through their packs.
    bool UsesPacks() const { return _usesPacks; }
    /// The name of the pack that holds an asset, or nothing.
    std::optional<std::string> FindPackFor(std::string_view assetPath) const;
    /// A pack by name, or nullptr.
    const AssetPack* LoadPack(std::string_view packName) const;
    std::vector<std::string> PackNames() const;

    /// Pictures, sheets and fonts are shared while anyone holds them; nothing when missing or damaged.
    std::shared_ptr<Texture> LoadTexture(std::string_view assetPath);
    /// A picture as one sprite showing all of it, or one sprite of a sheet: "<sheet>.spriteatlas/<sprite>".
    std::shared_ptr<Sprite> LoadSprite(std::string_view assetPath);
    /// A sprite sheet by its index path (".json"), its page path (".png"), its ".spriteatlas" path or its
    /// path without extension.
    std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view assetPath);
    /// A TrueType font; "<name>-Bold.ttf" beside it, when present, becomes its bold face.
    std::shared_ptr<Font> LoadFont(std::string_view assetPath);
    /// A sound, loaded by the audio device set with SetAudioDevice.
    std::shared_ptr<AudioClip> LoadAudioClip(std::string_view assetPath);

    void SetAudioDevice(std::shared_ptr<IAudioDevice> device) { _audioDevice = std::move(device); }
    const std::shared_ptr<IAudioDevice>& AudioDevice() const { return _audioDevice; }

    /// Creates the object tree a prefab asset describes; installed by the UI layer.
    using PrefabLoader = std::function<GameObject*(std::string_view assetPath)>;
    void SetPrefabLoader(PrefabLoader loader) { _prefabLoader = std::move(loader); }
    /// The new object, or nullptr (logged when no loader is installed).
    GameObject* InstantiatePrefab(std::string_view assetPath) const;

    /// Forgets the packs, caches, pending requests and update path (the root and the installed
    /// devices stay).
    void Reset();

private:
    std::string InitializeNow();
    /// The files an asset path may be read from: the updated one (when there is one), then the
    /// built-in one; empty for paths that leave the tree.
    std::vector<std::filesystem::path> Candidates(std::string_view assetPath) const;

    std::filesystem::path _root = QUADRACE_DATA_DIR;
    std::filesystem::path _updatePath;
    std::vector<std::shared_ptr<AssetInitRequest>> _pending;
    bool _usesPacks = false;
    std::map<std::string, AssetPack, std::less<>> _packs;
    std::unordered_map<std::string, std::string> _packOf;
    std::unordered_map<std::string, std::weak_ptr<Texture>> _textures;
    /// Sheets are kept for the run once loaded: sprites hold their page but not the sheet's index,
    /// so a weak cache would read and parse the index again on every lookup.
    std::unordered_map<std::string, std::shared_ptr<SpriteAtlas>> _atlases;
    std::unordered_map<std::string, std::weak_ptr<Font>> _fonts;
    std::shared_ptr<IAudioDevice> _audioDevice;
    PrefabLoader _prefabLoader;
};

}  // namespace engine
