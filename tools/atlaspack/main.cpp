// atlaspack --name <Sheet> --out <dir> [--meta <sheet.json>] [--padding 2] [--max-width 4096] <png>...
//
// Packs the pictures into <dir>/<Sheet>.png and writes the index <dir>/<Sheet>.json. A sprite is
// named by its picture's file name without extension; the optional meta file gives pivots and
// nine-slice borders: {"sprites": {"<name>": {"pivot": [x, y], "border": [l, b, r, t]}}}.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ShelfPacker.h"

namespace {

// Returns the exit code, so that main can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "atlaspack: %s\n", message.c_str());
    return 1;
}

}  // namespace

// Works in a fixed order: options, meta file, pictures, packing, pixel copy, then the PNG and last
// the JSON index. The output folder is not touched until the inputs have been read and packed, so
// an error before that leaves earlier output as it was.
int main(int argc, char** argv) {
    std::string name, outDir, metaPath;
    int padding = 2, maxWidth = 4096;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Advances i past the value, so the loop does not take it for a picture. A flag at the
        // very end yields an empty string, which for --name and --out leads to the usage message.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--name") {
            name = value();
        } else if (arg == "--out") {
            outDir = value();
        } else if (arg == "--meta") {
            metaPath = value();
        } else if (arg == "--padding") {
            padding = std::stoi(value());
        } else if (arg == "--max-width") {
            maxWidth = std::stoi(value());
        } else {
            // Whatever is not a known flag counts as a picture path, so flags and pictures may be
            // mixed in any order.
            inputs.push_back(arg);
        }
    }
    if (name.empty() || outDir.empty() || inputs.empty()) {
        return Fail("usage: atlaspack --name <Sheet> --out <dir> [--meta <file>] [--padding N] <png>...");
    }

    // Starts as an empty object, so the lookup of "sprites" below also works when no meta file is
    // given.
    nlohmann::json meta = nlohmann::json::object();
    if (!metaPath.empty()) {
        std::ifstream in(metaPath);
        // Exceptions are off, so a file that is absent or malformed gives a discarded value and
        // ends in the message below.
        meta = nlohmann::json::parse(in, nullptr, false);
        if (!meta.is_object()) return Fail("meta file " + metaPath + " is not a JSON object");
    }
    const nlohmann::json spriteMeta = meta.value("sprites", nlohmann::json::object());

    std::map<std::string, SDL_Surface*> pictures;
    std::vector<ShelfPacker::Item> items;
    for (const std::string& input : inputs) {
        const std::string sprite = std::filesystem::path(input).stem().string();
        // Only the file stem names a sprite, so a/coin.png and b/coin.png would collide in both
        // the map and the index.
        if (pictures.contains(sprite)) return Fail("two pictures are named " + sprite);
        SDL_Surface* loaded = IMG_Load(input.c_str());
        if (!loaded) return Fail("cannot read " + input + ": " + IMG_GetError());
        // One common format with four bytes a pixel lets the copy below move whole rows without
        // converting anything.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return Fail("cannot convert " + input);
        pictures[sprite] = rgba;
        // The position stays at zero until Pack fills it in.
        items.push_back({sprite, rgba->w, rgba->h});
    }
    for (const auto& [sprite, value] : spriteMeta.items()) {
        // A misspelt name in the meta file stops the run here. Without this check its pivot and
        // border would just never be used.
        if (!pictures.contains(sprite)) return Fail("meta names a sprite without a picture: " + sprite);
    }

    int pageWidth = 0, pageHeight = 0;
    if (!ShelfPacker::Pack(items, padding, maxWidth, pageWidth, pageHeight)) {
        return Fail("a picture is wider than the page allows");
    }

    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, pageWidth, pageHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!page) return Fail("cannot create the page");
    // Padding and unused space become fully transparent. The size is taken from the pitch because
    // a surface row may be longer than its pixels.
    std::memset(page->pixels, 0, static_cast<size_t>(page->pitch) * pageHeight);

    nlohmann::ordered_json index;
    index["texture"] = name + ".png";
    index["width"] = pageWidth;
    index["height"] = pageHeight;
    index["sprites"] = nlohmann::ordered_json::array();
    // Pack leaves the items ordered by height. Sorting by name gives the index an order that does
    // not depend on the packing, and the positions travel with the items.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& item : items) {
        SDL_Surface* src = pictures[item.name];
        // Source and page have different pitches, so the rows are copied one at a time. For an
        // item at x = 10, y = 5, row 2 begins 7 pitches plus 40 bytes into the page.
        for (int row = 0; row < item.height; ++row) {
            std::memcpy(static_cast<uint8_t*>(page->pixels) +
                            static_cast<size_t>(item.y + row) * page->pitch + static_cast<size_t>(item.x) * 4,
                        static_cast<const uint8_t*>(src->pixels) + static_cast<size_t>(row) * src->pitch,
                        static_cast<size_t>(item.width) * 4);
        }
        nlohmann::ordered_json entry;
        entry["name"] = item.name;
        entry["x"] = item.x;
        entry["y"] = item.y;
        entry["w"] = item.width;
        entry["h"] = item.height;
        // Pivot and border pass through just as the meta file has them, and the keys are left out
        // when it gives none.
        if (spriteMeta.contains(item.name)) {
            const auto& m = spriteMeta[item.name];
            if (m.contains("pivot")) entry["pivot"] = m["pivot"];
            if (m.contains("border")) entry["border"] = m["border"];
        }
        index["sprites"].push_back(entry);
        // The pixels are on the page now, and no later step reads this surface.
        SDL_FreeSurface(src);
    }

    std::filesystem::create_directories(outDir);
    const std::string pngPath = (std::filesystem::path(outDir) / (name + ".png")).string();
    const std::string jsonPath = (std::filesystem::path(outDir) / (name + ".json")).string();
    if (IMG_SavePNG(page, pngPath.c_str()) != 0) return Fail("cannot write " + pngPath);
    SDL_FreeSurface(page);
    // One sprite a line keeps the index readable and its diffs small.
    std::ofstream out(jsonPath, std::ios::binary);
    // The outer object is written by hand, while dump still quotes and escapes the texture name.
    // Binary mode keeps the line ends the same on each platform.
    out << "{\"texture\": " << index["texture"].dump() << ", \"width\": " << pageWidth
        << ", \"height\": " << pageHeight << ", \"sprites\": [\n";
    for (size_t i = 0; i < index["sprites"].size(); ++i) {
        // JSON allows no comma after the last element.
        out << "  " << index["sprites"][i].dump() << (i + 1 < index["sprites"].size() ? ",\n" : "\n");
    }
    out << "]}\n";
    // A failed open stays in the stream's state, so it is noticed here although the writes above
    // are not checked one by one.
    if (!out) return Fail("cannot write " + jsonPath);
    return 0;
}
