#include "engine/assets/AssetSystem.h"

#include <fstream>
#include <iterator>

namespace engine {

AssetSystem& AssetSystem::Get() {
    static AssetSystem system;
    return system;
}

std::filesystem::path AssetSystem::Resolve(std::string_view assetPath) const { return _root / assetPath; }

bool AssetSystem::Exists(std::string_view assetPath) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(Resolve(assetPath), ec);
}

std::optional<std::vector<uint8_t>> AssetSystem::LoadBytes(std::string_view assetPath) const {
    std::ifstream in(Resolve(assetPath), std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> AssetSystem::LoadText(std::string_view assetPath) const {
    std::ifstream in(Resolve(assetPath), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace engine
