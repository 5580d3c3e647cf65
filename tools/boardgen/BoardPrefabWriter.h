#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/boardgen/BoardLayout.h"

namespace boardgen {

/// Writes the board's part of the board screen layout as prefab nodes: the outer track and the home
/// columns as `GridItem` cells, and each seat's four home slots.
class BoardPrefabWriter {
public:
    explicit BoardPrefabWriter(const BoardLayout& layout) : _layout(layout) {}

    /// "BoardGrid": a grid-sized node holding "RoundGridTrans" (the 52 outer cells) and
    /// "InsideGridTrans" (the 24 home-column cells), positioned about the board's centre.
    nlohmann::ordered_json Grid() const;
    /// "Home<seat>": the seat's slots "Position0" to "Position3", placed about the board's centre.
    nlohmann::ordered_json Home(int seat) const;

    /// Layout text as people write it: nested nodes indented, short values on one line.
    static std::string ToText(const nlohmann::ordered_json& node);

private:
    struct Cell {
        int key;
        GridPoint at;
        bool isHomeBase;
        bool isStar;
        bool isEnd;
        bool isStop;
    };

    nlohmann::ordered_json CellNode(const std::string& name, const Cell& cell) const;
    nlohmann::ordered_json Container(const std::string& name, std::vector<Cell> cells,
                                     const std::string& prefix) const;

    const BoardLayout& _layout;
};

}  // namespace boardgen
