#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

/// A sprite sheet: one texture page and the named sprites on it. Its index is JSON:
/// {"texture": "<page file name>", "width": W, "height": H, "sprites": [{"name", "x", "y", "w", "h",
/// "pivot": [x, y], "border": [left, bottom, right, top]}]}, rectangles in page pixels from the
/// top-left corner, pivot and border optional.
class SpriteAtlas {
public:
    /// Reads an index against its page. Nothing when the index cannot be read, with the reason in
    /// `error`; single bad sprite entries are skipped and named in `warnings`.
    static std::shared_ptr<SpriteAtlas> Parse(std::string name, std::string_view indexJson,
                                              std::shared_ptr<Texture> page, std::string& error,
                                              std::vector<std::string>* warnings = nullptr);
    /// The page's file name as the index names it; empty when the index cannot be read.
    static std::string PageFileName(std::string_view indexJson);

    const std::string& Name() const { return _name; }
    const std::shared_ptr<Texture>& Page() const { return _page; }
    /// The sprite of that name, or nothing.
    std::shared_ptr<Sprite> Find(std::string_view spriteName) const;
    /// In the order of the index.
    const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return _sprites; }

private:
    SpriteAtlas() = default;

    std::string _name;
    std::shared_ptr<Texture> _page;
    std::vector<std::shared_ptr<Sprite>> _sprites;
    std::unordered_map<std::string, size_t> _byName;
};

}  // namespace engine
