#include "engine/assets/SpriteAtlas.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

bool Number(const json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<float>();
    return true;
}

}  // namespace

std::string SpriteAtlas::PageFileName(std::string_view indexJson) {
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
    std::shared_ptr<SpriteAtlas> atlas(new SpriteAtlas());
    atlas->_name = std::move(name);
    atlas->_page = std::move(page);
    auto warn = [&](const std::string& text) {
        if (warnings) warnings->push_back(text);
    };
    for (const json& entry : doc["sprites"]) {
        float x = 0, y = 0, w = 0, h = 0;
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !Number(entry, "x", x) || !Number(entry, "y", y) || !Number(entry, "w", w) ||
            !Number(entry, "h", h)) {
            warn("a sprite entry of " + atlas->_name + " is incomplete");
            continue;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = entry["name"].get<std::string>();
        sprite->textureRect = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                               static_cast<int>(h)};
        const PixelRect& r = sprite->textureRect;
        if (r.Empty() || r.x < 0 || r.y < 0 || r.x + r.width > atlas->_page->Width() ||
            r.y + r.height > atlas->_page->Height()) {
            warn("sprite " + sprite->name + " of " + atlas->_name + " lies outside its page");
            continue;
        }
        if (atlas->_byName.contains(sprite->name)) {
            warn("sprite " + sprite->name + " of " + atlas->_name + " is listed twice");
            continue;
        }
        if (auto p = entry.find("pivot"); p != entry.end() && p->is_array() && p->size() == 2 &&
                                          (*p)[0].is_number() && (*p)[1].is_number()) {
            sprite->pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
        }
        if (auto b = entry.find("border"); b != entry.end() && b->is_array() && b->size() == 4) {
            float v[4] = {};
            bool ok = true;
            for (size_t i = 0; i < 4; ++i) {
                ok = ok && (*b)[i].is_number();
                if (ok) v[i] = std::max(0.0f, (*b)[i].get<float>());
            }
            if (ok && v[0] + v[2] <= w && v[1] + v[3] <= h) {
                sprite->border = {v[0], v[1], v[2], v[3]};
            } else {
                warn("sprite " + sprite->name + " of " + atlas->_name + " has unusable borders");
            }
        }
        sprite->texture = atlas->_page;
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
