#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace boardgen {

/// A place on the board's grid: column from the left, row from the top, in cells; half cells are
/// allowed for points between cells (the yard slots).
struct GridPoint {
    double col = 0;
    double row = 0;
    bool operator==(const GridPoint&) const = default;
};

/// A place on the canvas relative to the board's centre, in canvas units, y up.
struct CanvasPoint {
    double x = 0;
    double y = 0;
};

/// One entry of the game's colour table, selected by colour index.
struct SeatColor {
    std::string name;
    /// "#RRGGBB": the colour itself, its shade for outlines and shadows, and its pale tint.
    std::string main;
    std::string dark;
    std::string light;
};

/// The part of the board that belongs to one seat.
struct SeatLayout {
    int startKey = 0;
    /// Home-column keys of the seat's steps 51 to 56; the first is the stop cell, the last the end cell.
    std::array<int, 6> homeKeys{};
    std::array<GridPoint, 6> homeCells{};
    /// Where the four tokens rest at home.
    std::array<GridPoint, 4> slots{};
    int StopKey() const { return homeKeys.front(); }
    int EndKey() const { return homeKeys.back(); }
};

/// The board's geometry as assets/board/board.json describes it, checked for the rules the game
/// relies on: 52 outer cells in the direction of travel, six home-column cells per seat keyed as
/// the step mapping expects, and a layout that maps onto itself under a quarter turn (the board
/// screen turns the background by the player's colour).
class BoardLayout {
public:
    static constexpr int kOuterCellCount = 52;
    static constexpr int kSeatCount = 4;
    static constexpr int kStepsPerSeat = 13;
    static constexpr int kRewardTokenKinds = 5;

    /// The layout, or nothing with the reason (naming the offending entry) in `error`.
    static std::optional<BoardLayout> Parse(std::string_view json, std::string& error);

    int gridSize = 0;
    double cellSize = 0;
    /// Border around the grid in the board picture.
    double margin = 0;
    double slotSize = 0;
    std::array<SeatColor, 4> colors;
    std::array<GridPoint, kOuterCellCount> outerTrack;
    std::array<SeatLayout, kSeatCount> seats;
    std::set<int> safeKeys;
    std::set<int> starKeys;

    /// Sprite references ("<Sheet>/<sprite>") the cells and slots show.
    std::array<std::string, kRewardTokenKinds> rewardTokenSprites;
    double rewardTokenSize = 0;
    std::string stopSprite;
    std::string starSprite;
    std::string slotSprite;

    /// Width of the grid in canvas units.
    double GridExtent() const { return gridSize * cellSize; }
    /// Width of the board picture: the grid and its margin.
    double ArtSize() const { return GridExtent() + 2 * margin; }
    CanvasPoint ToCanvas(GridPoint p) const;
    /// The point a quarter turn clockwise about the board's centre.
    GridPoint TurnClockwise(GridPoint p) const;
    GridPoint TurnAnticlockwise(GridPoint p) const;
    /// The outer key of the seat's last outer step (50), from where its home column is entered.
    static int EntryKey(int seat) { return (kStepsPerSeat * seat + 50) % kOuterCellCount; }
};

}  // namespace boardgen
