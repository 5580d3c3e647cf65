// Board generator: reads the board description and writes the board's part of the board screen
// layout, or the board background picture.
//   boardgen --board <board.json> --prefabs <folder>   BoardGrid.prefab and Home0..3.prefab
//   boardgen --board <board.json> --svg <file.svg>     the background picture
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "tools/boardgen/BoardArtWriter.h"
#include "tools/boardgen/BoardLayout.h"
#include "tools/boardgen/BoardPrefabWriter.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "boardgen: %s\n", message.c_str());
    return 1;
}

// Written beside the target and renamed over it, so an interrupted build never leaves half a file.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) return false;
    }
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    std::string board, prefabs, svg;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--board" && hasValue) {
            board = argv[++i];
        } else if (arg == "--prefabs" && hasValue) {
            prefabs = argv[++i];
        } else if (arg == "--svg" && hasValue) {
            svg = argv[++i];
        } else {
            board.clear();
            break;
        }
    }
    if (board.empty() || (prefabs.empty() && svg.empty())) {
        std::fprintf(stderr,
                     "usage: boardgen --board <board.json> [--prefabs <folder>] [--svg <file.svg>]\n");
        return 2;
    }

    std::ifstream in(board, std::ios::binary);
    if (!in) return Fail("cannot read " + board);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto layout = boardgen::BoardLayout::Parse(text.str(), error);
    if (!layout) return Fail(board + ": " + error);

    if (!prefabs.empty()) {
        const boardgen::BoardPrefabWriter writer(*layout);
        const std::filesystem::path dir = prefabs;
        if (!WriteFile(dir / "BoardGrid.prefab", boardgen::BoardPrefabWriter::ToText(writer.Grid()))) {
            return Fail("cannot write " + (dir / "BoardGrid.prefab").string());
        }
        for (int seat = 0; seat < boardgen::BoardLayout::kSeatCount; ++seat) {
            const std::filesystem::path home = dir / ("Home" + std::to_string(seat) + ".prefab");
            if (!WriteFile(home, boardgen::BoardPrefabWriter::ToText(writer.Home(seat))))
                return Fail("cannot write " + home.string());
        }
    }
    if (!svg.empty() && !WriteFile(svg, boardgen::BoardArtWriter(*layout).Svg()))
        return Fail("cannot write " + svg);
    return 0;
}
