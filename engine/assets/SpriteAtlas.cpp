/*
 * Turns a JSON sheet index and a texture page into named sprites that share the page. PageFileName
 * reads only the picture's file name, so a caller can load that page before handing it to Parse.
 * Parse checks the entries one by one and passes the accepted rectangles on to the page. Find goes
 * through _byName, which holds positions in _sprites, so the two must grow together.
 */
#include "engine/assets/SpriteAtlas.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

// A number a float can hold; read as a double, since narrowing a larger one is undefined.
bool Finite(const json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    // A value such as 1e300 is finite as a double but still fails here, because it exceeds the
    // float range.
    return std::isfinite(out) && std::abs(out) <= std::numeric_limits<float>::max();
}

bool Number(const json& j, const char* key, double& out) {
    auto it = j.find(key);
    return it != j.end() && Finite(*it, out);
}

// A rectangle value may be cast to int only once it lies within the page's side.
bool OnPage(double v, int side) {
    return v >= 0 && v <= side;
}

}  // namespace

std::string SpriteAtlas::PageFileName(std::string_view indexJson) {
    // With the last argument false, bad JSON gives a discarded value instead of an exception, and
    // is_object() is false for it.
    const json doc = json::parse(indexJson, nullptr, false);
    if (!doc.is_object() || !doc.contains("texture") || !doc["texture"].is_string()) return {};
    return doc["texture"].get<std::string>();
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string name, std::string_view indexJson,
                                                std::shared_ptr<Texture> page, std::string& error,
                                                std::vector<std::string>* warnings) {
    const json doc = json::parse(indexJson, nullptr, false);
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
        error = "sprite sheet index of " + name + " is damaged";
        return nullptr;
    }
    if (!page) {
        error = "sprite sheet " + name + " has no readable page";
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<SpriteAtlas> atlas(new SpriteAtlas());
    atlas->_name = std::move(name);
    atlas->_page = std::move(page);
    auto warn = [&](const std::string& text) {
        if (warnings) warnings->push_back(text);
    };
    for (const json& entry : doc["sprites"]) {
        double x = 0, y = 0, w = 0, h = 0;
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !Number(entry, "x", x) || !Number(entry, "y", y) || !Number(entry, "w", w) ||
            !Number(entry, "h", h)) {
            warn("a sprite entry of " + atlas->_name + " is incomplete");
            continue;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = entry["name"].get<std::string>();
        const int pageWidth = atlas->_page->Width(), pageHeight = atlas->_page->Height();
        if (!OnPage(x, pageWidth) || !OnPage(w, pageWidth) || !OnPage(y, pageHeight) ||
            !OnPage(h, pageHeight)) {
            warn("sprite " + sprite->name + " of " + atlas->_name + " lies outside its page");
            continue;
        }
        sprite->textureRect = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                               static_cast<int>(h)};
        // So far each value was checked alone: on a page 256 wide, x = 200 and w = 100 both pass,
        // though the right edge would be at 300.
        if (!sprite->textureRect.FitsIn(pageWidth, pageHeight)) {
            warn("sprite " + sprite->name + " of " + atlas->_name + " lies outside its page");
            continue;
        }
        // The first entry of a name wins. Adding a second would redirect _byName while the earlier
        // sprite stayed in the list.
        if (atlas->_byName.contains(sprite->name)) {
            warn("sprite " + sprite->name + " of " + atlas->_name + " is listed twice");
            continue;
        }
        double px = 0, py = 0;
        // An absent or malformed pivot leaves the sprite's default in place, without a warning.
        if (auto p = entry.find("pivot"); p != entry.end() && p->is_array() && p->size() == 2 &&
                                          Finite((*p)[0], px) && Finite((*p)[1], py)) {
            sprite->pivot = {static_cast<float>(px), static_cast<float>(py)};
        }
        if (auto b = entry.find("border"); b != entry.end() && b->is_array() && b->size() == 4) {
            float v[4] = {};
            bool ok = true;
            for (size_t i = 0; i < 4; ++i) {
                double d = 0;
                // Once one value fails, ok stays false and the rest are not read. Negative borders
                // are raised to 0.
                ok = ok && Finite((*b)[i], d);
                if (ok) v[i] = std::max(0.0f, static_cast<float>(d));
            }
            // Opposite borders must fit side by side: with w = 10, left 6 and right 5 need 11, so
            // the sprite is kept without borders and a warning is added.
            if (ok && v[0] + v[2] <= static_cast<float>(w) && v[1] + v[3] <= static_cast<float>(h)) {
                sprite->border = {v[0], v[1], v[2], v[3]};
            } else {
                warn("sprite " + sprite->name + " of " + atlas->_name + " has unusable borders");
            }
        }
        sprite->texture = atlas->_page;
        // The size before the push is the slot the sprite is about to take.
        atlas->_byName[sprite->name] = atlas->_sprites.size();
        atlas->_sprites.push_back(std::move(sprite));
    }
    // A renderer that keeps only the sprites it draws reads them straight from the page's file.
    std::vector<PixelRect> regions;
    for (const auto& sprite : atlas->_sprites) regions.push_back(sprite->textureRect);
    atlas->_page->SetRegions(std::move(regions));
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view spriteName) const {
    auto it = _byName.find(std::string(spriteName));
    return it == _byName.end() ? nullptr : _sprites[it->second];
}

}  // namespace engine
