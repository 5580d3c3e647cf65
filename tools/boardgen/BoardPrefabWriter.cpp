/*
 * Builds the JSON nodes for the board's cells and yards from a BoardLayout and prints them as
 * indented text. Grid sorts the layout's cells into an outer and an inside list, Container orders
 * each list, and CellNode makes one node per cell; Home builds a seat's yard separately. ToText
 * prints a node tree with a line-breaking rule of its own. The JSON type keeps insertion order, so
 * the order in which fields are added here is the order in the text.
 */
#include "tools/boardgen/BoardPrefabWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace boardgen {
namespace {

using Json = nlohmann::ordered_json;

// Whole canvas units stay integers in the layout, so it reads as it was written.
Json Units(double v) {
    // Rounds to hundredths first, so 12.346 becomes 12.35 and a result such as 419.9999999 becomes
    // the integer 420.
    v = std::round(v * 100) / 100;
    const double rounded = std::round(v);
    if (std::abs(v - rounded) < 1e-9) return static_cast<int>(rounded);
    return v;
}

Json Pair(double a, double b) {
    return Json::array({Units(a), Units(b)});
}

Json Rect(CanvasPoint pos, double width, double height) {
    return {{"anchor", "center"}, {"pos", Pair(pos.x, pos.y)}, {"size", Pair(width, height)}};
}

// The rect has a size but no position; Home replaces it for slots that sit off centre. With no
// sprite name the field is left out rather than written empty.
Json Picture(const std::string& name, bool active, double size, const std::string& sprite) {
    Json image = {{"type", "Image"}};
    if (!sprite.empty()) image["sprite"] = sprite;
    image["preserveAspect"] = true;
    image["raycastTarget"] = false;
    return {{"name", name},
            {"active", active},
            {"rect", {{"anchor", "center"}, {"size", Pair(size, size)}}},
            {"components", Json::array({image})}};
}

// Decides what Write keeps on one line: plain values, and structures of at most 96 characters when
// dumped, indentation not counted. An object with its own "children" is broken up however small it
// is.
bool Short(const Json& j) {
    if (!j.is_structured()) return true;
    if (j.is_object() && j.contains("children")) return false;
    return j.dump().size() <= 96;
}

// Appends to `out` and recurses with two more spaces per level. Empty arrays and objects count as
// short, so the loop below has at least one element.
void Write(const Json& j, int indent, std::string& out) {
    if (Short(j)) {
        out += j.dump();
        return;
    }
    const std::string pad(indent + 2, ' ');
    const bool object = j.is_object();
    out += object ? "{\n" : "[\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        out += pad;
        // Dumping the key as a JSON string adds the quotes and any escapes it needs.
        if (object) out += Json(it.key()).dump() + ": ";
        Write(*it, indent + 2, out);
        out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + (object ? "}" : "]");
}

// Pads to two digits, so key 7 with "RoundGrid_" gives "RoundGrid_07".
std::string Numbered(const std::string& prefix, int key) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", key);
    return prefix + buffer;
}

}  // namespace

std::string BoardPrefabWriter::ToText(const Json& node) {
    std::string out;
    Write(node, 0, out);
    return out + "\n";
}

Json BoardPrefabWriter::CellNode(const std::string& name, const Cell& cell) const {
    Json sprites = Json::array();
    for (const std::string& s : _layout.rewardTokenSprites) sprites.push_back(s);
    Json grid = {{"type", "GridItem"},    {"gridIndex", cell.key}, {"isHomeBase", cell.isHomeBase},
                 {"isStar", cell.isStar}, {"isEnd", cell.isEnd},   {"TokenSpriteList", sprites}};
    Json children = Json::array();
    // All pictures of a cell start inactive. This one and StarObj are added to every cell,
    // whatever its flags, while stopImage exists only on stop cells.
    children.push_back(Picture("gridTypeImage", false, _layout.rewardTokenSize, ""));
    if (cell.isStop)
        children.push_back(
            Picture("stopImage", false, std::round(_layout.cellSize * 0.86), _layout.stopSprite));
    children.push_back(Picture("StarObj", false, std::round(_layout.cellSize * 0.8), _layout.starSprite));
    return {{"name", name},
            {"rect", Rect(_layout.ToCanvas(cell.at), _layout.cellSize, _layout.cellSize)},
            {"components", Json::array({grid})},
            {"children", children}};
}

// Takes the cells by value because it sorts its own copy. Names come from the keys, so sorting
// changes the drawing order but not which name a cell has.
Json BoardPrefabWriter::Container(const std::string& name, std::vector<Cell> cells,
                                  const std::string& prefix) const {
    // Cells are listed from the top row down: tokens stand on their cells as children, so a token
    // lower on the board is drawn over the one in the cell above it.
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return a.at.row != b.at.row ? a.at.row < b.at.row : a.at.col < b.at.col;
    });
    Json children = Json::array();
    for (const Cell& cell : cells) children.push_back(CellNode(Numbered(prefix, cell.key), cell));
    return {{"name", name}, {"rect", {{"anchor", "stretch"}}}, {"children", children}};
}

Json BoardPrefabWriter::Grid() const {
    std::vector<Cell> outer;
    for (int key = 0; key < BoardLayout::kOuterCellCount; ++key) {
        outer.push_back({key, _layout.outerTrack[key], _layout.safeKeys.count(key) > 0,
                         _layout.starKeys.count(key) > 0, false, false});
    }
    // Home-column cells are safe as well: only their own seat's tokens ever stand there.
    std::vector<Cell> inside;
    for (const SeatLayout& seat : _layout.seats) {
        // The first of the six is the stop cell and the last the end cell. Their keys overlap the
        // outer ones, so key 12 occurs in both containers and only the name prefix tells the two
        // nodes apart.
        for (size_t i = 0; i < seat.homeKeys.size(); ++i) {
            inside.push_back(
                {seat.homeKeys[i], seat.homeCells[i], true, false, i + 1 == seat.homeKeys.size(), i == 0});
        }
    }
    const double extent = _layout.GridExtent();
    return {{"name", "BoardGrid"},
            {"rect", {{"anchor", "center"}, {"size", Pair(extent, extent)}}},
            {"children", Json::array({Container("RoundGridTrans", outer, "RoundGrid_"),
                                      Container("InsideGridTrans", inside, "InsideGrid_")})}};
}

Json BoardPrefabWriter::Home(int seat) const {
    // at() throws std::out_of_range for a seat outside 0 to 3.
    const SeatLayout& s = _layout.seats.at(seat);
    GridPoint low = s.slots[0], high = s.slots[0];
    for (const GridPoint& p : s.slots) {
        // Grows a box around the slot centres, starting from the first slot so that no artificial
        // limits are needed.
        low = {std::min(low.col, p.col), std::min(low.row, p.row)};
        high = {std::max(high.col, p.col), std::max(high.row, p.row)};
    }
    const GridPoint middle{(low.col + high.col) / 2, (low.row + high.row) / 2};
    const CanvasPoint centre = _layout.ToCanvas(middle);
    Json children = Json::array();
    for (size_t i = 0; i < s.slots.size(); ++i) {
        const CanvasPoint p = _layout.ToCanvas(s.slots[i]);
        Json slot = Picture("Position" + std::to_string(i), true, _layout.slotSize, _layout.slotSprite);
        // Slot positions are relative to the yard's centre, because the yard node itself is placed
        // at `centre`.
        slot["rect"] = Rect({p.x - centre.x, p.y - centre.y}, _layout.slotSize, _layout.slotSize);
        children.push_back(slot);
    }
    // The box spans slot centres, so half a slot is added on either side: centres 2 cells apart,
    // with cells of 60 and slots of 50, give 2 * 60 + 50 = 170.
    const double width = (high.col - low.col) * _layout.cellSize + _layout.slotSize;
    const double height = (high.row - low.row) * _layout.cellSize + _layout.slotSize;
    return {{"name", "Home" + std::to_string(seat)},
            {"rect", Rect(centre, width, height)},
            {"children", children}};
}

}  // namespace boardgen
