#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Maps asset paths ("Assets/AssetBundle/...") to files of the built asset tree.
class AssetSystem {
public:
    static AssetSystem& Get();

    /// The folder that holds the built asset tree ("Assets/..." lives below it).
    void SetRoot(std::filesystem::path root) { _root = std::move(root); }
    const std::filesystem::path& Root() const { return _root; }

    std::filesystem::path Resolve(std::string_view assetPath) const;
    bool Exists(std::string_view assetPath) const;
    /// Whole file contents, or nothing when the asset is missing or unreadable.
    std::optional<std::vector<uint8_t>> LoadBytes(std::string_view assetPath) const;
    std::optional<std::string> LoadText(std::string_view assetPath) const;

private:
    std::filesystem::path _root = QUADRACE_DATA_DIR;
};

}  // namespace engine
