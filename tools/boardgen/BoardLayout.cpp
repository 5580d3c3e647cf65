/*
 * Turns the board's JSON text into a BoardLayout, or into one message naming the entry that broke
 * a rule. Parse runs two passes in a fixed order: Read fills the fields and checks entries for
 * type, size and range, then Check compares them with each other for numbering, adjacency and
 * quarter-turn symmetry. Check indexes and compares without testing ranges again, so it relies on
 * Read having finished. The helpers report through Fail, which throws, and Parse turns the
 * exception into its error text. The conversions at the end share gridSize, which fixes the centre
 * they work about.
 */
#include "tools/boardgen/BoardLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace boardgen {
namespace {

using Json = nlohmann::json;

// Carries the finished message from Fail up to Parse, which catches it, so callers of Parse never
// see this type.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Because this never returns, the helpers can use a value straight after testing it, and Check can
// leave `turn` unset in its failing branch.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw LayoutError(where + ": " + what);
}

// The result refers into `object`, so the document must outlive it. The key is tested first
// because operator[] on a const object requires the key to exist.
const Json& Member(const Json& object, const std::string& key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) Fail(where, "\"" + key + "\" is missing");
    return object[key];
}

// Goes by how the number is written: 5 passes, while 5.0 is parsed as floating point and is
// refused.
int Integer(const Json& j, const std::string& where) {
    if (!j.is_number_integer()) Fail(where, "expected a whole number");
    return j.get<int>();
}

double Number(const Json& j, const std::string& where) {
    if (!j.is_number()) Fail(where, "expected a number");
    return j.get<double>();
}

double PositiveNumber(const Json& j, const std::string& where) {
    const double v = Number(j, where);
    // Written as !(v > 0) rather than v <= 0 so that a NaN fails too.
    if (!(v > 0) || !std::isfinite(v)) Fail(where, "expected a positive number");
    return v;
}

std::string String(const Json& j, const std::string& where) {
    if (!j.is_string()) Fail(where, "expected a string");
    return j.get<std::string>();
}

std::string HexColor(const Json& j, const std::string& where) {
    const std::string s = String(j, where);
    // The length is tested first, so the later index and iterator steps stay inside the string.
    // The cast matters because isxdigit is undefined for a negative char.
    const bool ok = s.size() == 7 && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char c) {
                        return std::isxdigit(static_cast<unsigned char>(c));
                    });
    if (!ok) Fail(where, "expected a colour \"#RRGGBB\"");
    return s;
}

std::string SpriteRef(const Json& j, const std::string& where) {
    const std::string s = String(j, where);
    // Needs exactly one slash with text on both sides: "A/b" passes, while "/b", "A/" and "A/b/c"
    // fail. Only the form is checked, not whether such a sprite exists.
    const size_t slash = s.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == s.size() ||
        s.find('/', slash + 1) != std::string::npos) {
        Fail(where, "expected a sprite \"<Sheet>/<sprite>\"");
    }
    return s;
}

// Demands the exact size, so callers can index with fixed loop bounds. It hands back `j` itself,
// which lets a call wrap a Member lookup.
const Json& Array(const Json& j, size_t size, const std::string& where) {
    if (!j.is_array() || j.size() != size) Fail(where, "expected an array of " + std::to_string(size));
    return j;
}

// Reads [column, row]. `gridSize` must already be checked, since it sets the limit. With
// `wholeCells` false, fractions such as 2.5 are accepted.
GridPoint Point(const Json& j, int gridSize, bool wholeCells, const std::string& where) {
    Array(j, 2, where);
    GridPoint p;
    if (wholeCells) {
        p = {static_cast<double>(Integer(j[0], where + "[0]")),
             static_cast<double>(Integer(j[1], where + "[1]"))};
    } else {
        p = {Number(j[0], where + "[0]"), Number(j[1], where + "[1]")};
    }
    // Coordinates name cell centres, so the largest is gridSize - 1: on a 15-cell grid 14 passes
    // and 14.5 fails.
    if (p.col < 0 || p.row < 0 || p.col > gridSize - 1 || p.row > gridSize - 1) {
        Fail(where,
             "lies outside the " + std::to_string(gridSize) + " x " + std::to_string(gridSize) + " grid");
    }
    return p;
}

std::set<int> KeySet(const Json& j, const std::string& where) {
    if (!j.is_array()) Fail(where, "expected an array of outer-track keys");
    std::set<int> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const int key = Integer(j[i], at);
        if (key < 0 || key >= BoardLayout::kOuterCellCount) Fail(at, "not an outer-track key 0 to 51");
        // A set would swallow a repeated key silently; insert's second result is false for one
        // already present, which turns the repeat into an error.
        if (!keys.insert(key).second) Fail(at, "key " + std::to_string(key) + " is listed twice");
    }
    return keys;
}

// Neighbouring cells of a path touch by a side or, where the track turns round a corner of the
// centre, by a corner.
bool Touch(GridPoint a, GridPoint b) {
    const double dc = std::abs(a.col - b.col), dr = std::abs(a.row - b.row);
    // The larger of the two distances must be exactly 1, so a side step (1, 0) and a corner step
    // (1, 1) pass, while the same cell twice gives 0 and fails. The exact comparison suits the
    // whole-number cells passed here.
    return std::max(dc, dr) == 1;
}

std::string Describe(GridPoint p) {
    auto n = [](double v) {
        std::string s = std::to_string(v);
        // to_string writes six decimals, so 2.5 arrives as "2.500000" and is cut to "2.5". For 10
        // the cut stops at the point, leaving "10.", and the next step drops the point, so the
        // zero of 10 survives.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return "[" + n(p.col) + ", " + n(p.row) + "]";
}

// Fills `b` in place and throws at the first bad entry, leaving it half filled; Parse then
// discards it. gridSize has to be read before any point, because Point tests against it.
void Read(const Json& doc, BoardLayout& b) {
    if (!doc.is_object()) Fail("board", "expected a JSON object");
    b.gridSize = Integer(Member(doc, "gridSize", "board"), "gridSize");
    // An odd size puts a whole cell at the centre: for 15 it is column 7, row 7.
    if (b.gridSize < 5 || b.gridSize > 31 || b.gridSize % 2 == 0)
        Fail("gridSize", "expected an odd number 5 to 31");
    b.cellSize = PositiveNumber(Member(doc, "cellSize", "board"), "cellSize");
    b.margin = Number(Member(doc, "margin", "board"), "margin");
    if (b.margin < 0) Fail("margin", "must not be negative");
    b.slotSize = PositiveNumber(Member(doc, "slotSize", "board"), "slotSize");

    const Json& colors = Array(Member(doc, "colors", "board"), 4, "colors");
    for (int i = 0; i < 4; ++i) {
        const std::string at = "colors[" + std::to_string(i) + "]";
        // The index repeats the position in the list; requiring them to agree lets the array be
        // looked up by colour index directly.
        if (Integer(Member(colors[i], "index", at), at + ".index") != i)
            Fail(at + ".index", "colours are listed by index 0 to 3");
        b.colors[i] = {String(Member(colors[i], "name", at), at + ".name"),
                       HexColor(Member(colors[i], "main", at), at + ".main"),
                       HexColor(Member(colors[i], "dark", at), at + ".dark"),
                       HexColor(Member(colors[i], "light", at), at + ".light")};
    }

    const Json& track = Array(Member(doc, "outerTrack", "board"), BoardLayout::kOuterCellCount, "outerTrack");
    for (int k = 0; k < BoardLayout::kOuterCellCount; ++k) {
        b.outerTrack[k] = Point(track[k], b.gridSize, true, "outerTrack[" + std::to_string(k) + "]");
    }
    b.safeKeys = KeySet(Member(doc, "safeKeys", "board"), "safeKeys");
    b.starKeys = KeySet(Member(doc, "starKeys", "board"), "starKeys");

    const Json& seats = Array(Member(doc, "seats", "board"), BoardLayout::kSeatCount, "seats");
    for (int s = 0; s < BoardLayout::kSeatCount; ++s) {
        const std::string at = "seats[" + std::to_string(s) + "]";
        const Json& j = seats[s];
        if (Integer(Member(j, "seat", at), at + ".seat") != s)
            Fail(at + ".seat", "seats are listed in order 0 to 3");
        SeatLayout& seat = b.seats[s];
        seat.startKey = Integer(Member(j, "startKey", at), at + ".startKey");
        const Json& keys = Array(Member(j, "homeKeys", at), 6, at + ".homeKeys");
        const Json& cells = Array(Member(j, "homeCells", at), 6, at + ".homeCells");
        for (int i = 0; i < 6; ++i) {
            seat.homeKeys[i] = Integer(keys[i], at + ".homeKeys[" + std::to_string(i) + "]");
            seat.homeCells[i] =
                Point(cells[i], b.gridSize, true, at + ".homeCells[" + std::to_string(i) + "]");
        }
        // The stop and end keys are not stored. They are compared with the first and last home
        // keys, so this must come after the loop that fills homeKeys.
        if (Integer(Member(j, "stopKey", at), at + ".stopKey") != seat.StopKey()) {
            Fail(at + ".stopKey", "must be the first home-column key, " + std::to_string(seat.StopKey()));
        }
        if (Integer(Member(j, "endKey", at), at + ".endKey") != seat.EndKey()) {
            Fail(at + ".endKey", "must be the last home-column key, " + std::to_string(seat.EndKey()));
        }
        const Json& slots = Array(Member(j, "slots", at), 4, at + ".slots");
        for (int i = 0; i < 4; ++i) {
            // Slots may lie between cells, hence `wholeCells` is false here, unlike for the track
            // and the home cells.
            seat.slots[i] = Point(slots[i], b.gridSize, false, at + ".slots[" + std::to_string(i) + "]");
        }
    }

    const Json& sprites = Member(doc, "sprites", "board");
    const Json& tokens = Array(Member(sprites, "rewardTokens", "sprites"), BoardLayout::kRewardTokenKinds,
                               "sprites.rewardTokens");
    for (int i = 0; i < BoardLayout::kRewardTokenKinds; ++i) {
        b.rewardTokenSprites[i] = SpriteRef(tokens[i], "sprites.rewardTokens[" + std::to_string(i) + "]");
    }
    b.rewardTokenSize =
        PositiveNumber(Member(sprites, "rewardTokenSize", "sprites"), "sprites.rewardTokenSize");
    b.stopSprite = SpriteRef(Member(sprites, "stop", "sprites"), "sprites.stop");
    b.starSprite = SpriteRef(Member(sprites, "star", "sprites"), "sprites.star");
    b.slotSprite = SpriteRef(Member(sprites, "slot", "sprites"), "sprites.slot");
}

// Throws at the first broken rule and changes nothing. It expects a layout that Read has filled
// completely.
void Check(const BoardLayout& b) {
    constexpr int n = BoardLayout::kOuterCellCount;
    for (int k = 0; k < n; ++k) {
        // Looking only at earlier keys tests each pair once and lets the message name the key that
        // had the cell first.
        for (int other = 0; other < k; ++other) {
            if (b.outerTrack[other] == b.outerTrack[k]) {
                Fail("outerTrack[" + std::to_string(k) + "]",
                     "cell " + Describe(b.outerTrack[k]) + " is also key " + std::to_string(other));
            }
        }
    }
    for (int k = 0; k < n; ++k) {
        // The modulo closes the loop, so key 51 must touch key 0.
        if (!Touch(b.outerTrack[k], b.outerTrack[(k + 1) % n])) {
            Fail("outerTrack[" + std::to_string(k) + "]", "cell " + Describe(b.outerTrack[k]) +
                                                              " does not touch the next key's cell " +
                                                              Describe(b.outerTrack[(k + 1) % n]));
        }
    }
    for (int key : b.starKeys) {
        if (!b.safeKeys.count(key))
            Fail("starKeys", "star cell " + std::to_string(key) + " must be a safe cell too");
    }

    std::vector<GridPoint> homeCells;
    for (int s = 0; s < BoardLayout::kSeatCount; ++s) {
        const std::string at = "seats[" + std::to_string(s) + "]";
        const SeatLayout& seat = b.seats[s];
        if (seat.startKey != BoardLayout::kStepsPerSeat * s) {
            Fail(at + ".startKey", "seat " + std::to_string(s) + " starts at key " + std::to_string(13 * s));
        }
        for (int i = 0; i < 6; ++i) {
            // Home columns reuse the numbers 0 to 51. Seat 0 gets 51, 0, 1, 2, 3, 4 and seat 1
            // gets 12 to 17, so key 12 names both an outer cell and seat 1's stop cell. A key
            // identifies a cell only together with which of the two lists it belongs to.
            const int expected = (BoardLayout::kStepsPerSeat * s + 51 + i) % n;
            const std::string cellAt = at + ".homeCells[" + std::to_string(i) + "]";
            if (seat.homeKeys[i] != expected) {
                Fail(at + ".homeKeys[" + std::to_string(i) + "]", "step " + std::to_string(51 + i) +
                                                                      " of this seat has home-column key " +
                                                                      std::to_string(expected));
            }
            const GridPoint cell = seat.homeCells[i];
            if (std::find(b.outerTrack.begin(), b.outerTrack.end(), cell) != b.outerTrack.end()) {
                Fail(cellAt, "cell " + Describe(cell) + " is on the outer track");
            }
            // The list grows across all seats, so this finds a cell shared between two seats as
            // well as one repeated within a seat.
            if (std::find(homeCells.begin(), homeCells.end(), cell) != homeCells.end()) {
                Fail(cellAt, "cell " + Describe(cell) + " belongs to another home-column cell");
            }
            homeCells.push_back(cell);
            // The column hangs on the seat's last outer cell: key 50 for seat 0, and (13 + 50) %
            // 52 = 11 for seat 1. Later cells follow the one before.
            const GridPoint before = i == 0 ? b.outerTrack[BoardLayout::EntryKey(s)] : seat.homeCells[i - 1];
            if (!Touch(before, cell))
                Fail(cellAt, "cell " + Describe(cell) + " does not follow " + Describe(before));
        }
    }

    // The board screen turns the background by quarter turns, so every part of the layout must land
    // on the same part of the next seat.
    std::function<GridPoint(GridPoint)> turn;
    // The track may run either way round. Where key 0's cell lands on key 13's decides the
    // direction, and the symmetry tests below all use that one.
    if (b.TurnClockwise(b.outerTrack[0]) == b.outerTrack[BoardLayout::kStepsPerSeat]) {
        turn = [&b](GridPoint p) { return b.TurnClockwise(p); };
    } else if (b.TurnAnticlockwise(b.outerTrack[0]) == b.outerTrack[BoardLayout::kStepsPerSeat]) {
        turn = [&b](GridPoint p) { return b.TurnAnticlockwise(p); };
    } else {
        Fail("outerTrack[13]",
             "seat 1's start cell must be seat 0's start cell turned a quarter turn about the centre");
    }
    const std::string why = " a quarter turn (the board turns with the player's colour)";
    for (int k = 0; k < n; ++k) {
        // Wraps round, so key 39's cell turned must be key 0's cell.
        const int next = (k + BoardLayout::kStepsPerSeat) % n;
        if (!(turn(b.outerTrack[k]) == b.outerTrack[next])) {
            Fail("outerTrack[" + std::to_string(next) + "]",
                 "must be key " + std::to_string(k) + "'s cell turned" + why);
        }
    }
    for (const auto* keys : {&b.safeKeys, &b.starKeys}) {
        for (int key : *keys) {
            // Each key needs the one 13 further on, so keys come in fours: 8 needs 21, which needs
            // 34, then 47, then 8 again.
            if (!keys->count((key + BoardLayout::kStepsPerSeat) % n)) {
                Fail(keys == &b.safeKeys ? "safeKeys" : "starKeys",
                     "key " + std::to_string(key) + " needs its partner " +
                         std::to_string((key + BoardLayout::kStepsPerSeat) % n) + ", the same cell turned" +
                         why);
            }
        }
    }
    // Seat 0 needs no test against seat 3: four quarter turns lead back to the start. Order counts
    // too, as slot i must land on the next seat's slot i.
    for (int s = 1; s < BoardLayout::kSeatCount; ++s) {
        const SeatLayout &prev = b.seats[s - 1], &seat = b.seats[s];
        const std::string at = "seats[" + std::to_string(s) + "]";
        for (int i = 0; i < 6; ++i) {
            if (!(turn(prev.homeCells[i]) == seat.homeCells[i])) {
                Fail(at + ".homeCells[" + std::to_string(i) + "]",
                     "must be the previous seat's cell turned" + why);
            }
        }
        for (int i = 0; i < 4; ++i) {
            if (!(turn(prev.slots[i]) == seat.slots[i])) {
                Fail(at + ".slots[" + std::to_string(i) + "]",
                     "must be the previous seat's slot turned" + why);
            }
        }
    }
}

}  // namespace

std::optional<BoardLayout> BoardLayout::Parse(std::string_view json, std::string& error) {
    // The false argument turns off parse exceptions, so bad syntax comes back as a discarded
    // value. `error` is written only on failure.
    const Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    try {
        BoardLayout layout;
        Read(doc, layout);
        Check(layout);
        return layout;
    } catch (const LayoutError& e) {
        error = e.what();
    } catch (const Json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

// Rows count downwards but canvas y points up, so the row is subtracted from the centre. With 15
// cells of 60 units the centre is 7, and [0, 0] becomes (-420, 420).
CanvasPoint BoardLayout::ToCanvas(GridPoint p) const {
    const double centre = (gridSize - 1) / 2.0;
    return {(p.col - centre) * cellSize, (centre - p.row) * cellSize};
}

// On a 15-cell grid the top left [0, 0] goes to the top right [14, 0].
GridPoint BoardLayout::TurnClockwise(GridPoint p) const {
    return {gridSize - 1 - p.row, p.col};
}

// Undoes TurnClockwise: on a 15-cell grid [0, 0] goes to the bottom left [0, 14], which a
// clockwise turn brings back.
GridPoint BoardLayout::TurnAnticlockwise(GridPoint p) const {
    return {p.row, gridSize - 1 - p.col};
}

}  // namespace boardgen
