/*
 * Turns a board layout into the text of an SVG picture. Svg drives the work: the frame comes
 * first, then the yards, the gutter, the middle and last the cell faces with their arrows and
 * stars. SVG paints elements in document order, so this sequence decides what covers what.
 * Positions come from the layout's margin and cell size, mostly through Pixel and CellFace, and
 * the small helpers at the top write the shape elements.
 */
#include "tools/boardgen/BoardArtWriter.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace boardgen {
namespace {

constexpr const char* kFrame = "#FFFFFF";
constexpr const char* kRim = "#D3DFEF";
constexpr const char* kGutter = "#C7D5E8";
constexpr const char* kCell = "#FFFFFF";
constexpr const char* kStar = "#FFC629";
constexpr const char* kStarEdge = "#E39A00";
// The gap between neighbouring cell faces, which shows the gutter as a soft border.
constexpr double kInset = 3;

// Prints two decimals and then trims: 12.50 becomes 12.5 and 100.00 becomes 100. The decimal point
// stops the trimming, so zeros of the whole part stay. A tiny negative such as -0.001 ends up as
// -0, which is turned into 0.
std::string N(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string s = buffer;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// Takes the upper-left corner, not the centre. The attributes go into the tag unchanged, so they
// must already be valid SVG.
std::string RoundRect(double x, double y, double w, double h, double r, const std::string& attributes) {
    return "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" + N(w) + "\" height=\"" + N(h) +
           "\" rx=\"" + N(r) + "\" " + attributes + "/>\n";
}

std::string Polygon(const std::vector<std::pair<double, double>>& points, const std::string& attributes) {
    std::string s = "<polygon points=\"";
    for (size_t i = 0; i < points.size(); ++i)
        s += (i ? " " : "") + N(points[i].first) + "," + N(points[i].second);
    return s + "\" " + attributes + "/>\n";
}

}  // namespace

// Gives the centre of a cell, hence the added half. With a cell size of 60 and a margin of 20,
// column 2 gives 20 + 2.5 * 60 = 170. Fractional grid points work too, and Yard relies on that.
BoardArtWriter::Centre BoardArtWriter::Pixel(GridPoint p) const {
    const double c = _layout.cellSize, m = _layout.margin;
    return {m + (p.col + 0.5) * c, m + (p.row + 0.5) * c};
}

std::string BoardArtWriter::CellFace(GridPoint at, const std::string& fill) const {
    const double c = _layout.cellSize, m = _layout.margin;
    // The face shrinks by kInset on each side, so two neighbouring faces lie 6 units apart.
    return RoundRect(m + at.col * c + kInset, m + at.row * c + kInset, c - 2 * kInset, c - 2 * kInset,
                     c * 0.18, "fill=\"" + fill + "\"");
}

std::string BoardArtWriter::Arrow(GridPoint at, GridPoint towards, const std::string& fill) const {
    const Centre p = Pixel(at);
    // The arrow path points up, and SVG turns clockwise because y grows downwards. That is why the
    // column difference comes first and the row difference is reversed: a target above gives
    // atan2(0, 1) = 0 degrees, one to the right gives 90 and one below gives 180.
    const double angle = std::atan2(towards.col - at.col, at.row - towards.row) * 180 / std::numbers::pi;
    // The path is drawn around the origin at the size that suits a cell of 68, and other cell
    // sizes scale it. The transforms apply from right to left: scale, turn, then move into place.
    const double k = _layout.cellSize / 68;
    std::string s = "<g transform=\"translate(" + N(p.x) + " " + N(p.y) + ") rotate(" + N(angle) +
                    ") scale(" + N(k) + ")\">";
    s += "<path d=\"M0 -19 L16 0 L6 0 L6 17 L-6 17 L-6 0 L-16 0 Z\" fill=\"" + fill + "\" stroke=\"" + fill +
         "\" stroke-width=\"5\" stroke-linejoin=\"round\"/>";
    return s + "</g>\n";
}

std::string BoardArtWriter::Star(Centre c, double radius) const {
    // Four points with curved sides: it reads as a star and looks the same whichever way the board
    // is turned.
    const std::pair<double, double> tips[] = {
        {c.x, c.y - radius}, {c.x + radius, c.y}, {c.x, c.y + radius}, {c.x - radius, c.y}};
    constexpr double kPull = 0.18;
    std::string d = "M" + N(tips[0].first) + " " + N(tips[0].second);
    // Walks the tips clockwise from the top, with the modulo leading back to the first.
    for (int i = 0; i < 4; ++i) {
        const auto& from = tips[i];
        const auto& to = tips[(i + 1) % 4];
        // The control point lies near the centre, which pulls each side inwards. With radius 10,
        // the side from the top tip to the right tip has its control point 1.8 right of the centre
        // and 1.8 above it.
        d += " Q" + N(c.x + (from.first + to.first - 2 * c.x) * kPull) + " " +
             N(c.y + (from.second + to.second - 2 * c.y) * kPull) + " " + N(to.first) + " " + N(to.second);
    }
    return "<path d=\"" + d + " Z\" fill=\"" + kStar + "\" stroke=\"" + kStarEdge +
           "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>\n";
}

std::string BoardArtWriter::Emblem(int colorIndex, Centre c, double size, const std::string& fill) const {
    // One shape per colour, each unchanged by a quarter turn, so colours can be told apart by shape too.
    const double h = size / 2;
    const std::string paint = "fill=\"" + fill + "\"";
    // Seats pass their own number here, so the order of the cases ties a shape to a seat's colour.
    // Any index from 3 on falls to the diamond.
    switch (colorIndex) {
        case 0:
            return "<circle cx=\"" + N(c.x) + "\" cy=\"" + N(c.y) + "\" r=\"" + N(h) + "\" " + paint + "/>\n";
        case 1: {
            const double bar = size * 0.34;
            // Two crossing bars with fully rounded ends make a plus.
            return RoundRect(c.x - h, c.y - bar / 2, size, bar, bar / 2, paint) +
                   RoundRect(c.x - bar / 2, c.y - h, bar, size, bar / 2, paint);
        }
        case 2:
            return RoundRect(c.x - h * 0.85, c.y - h * 0.85, size * 0.85, size * 0.85, size * 0.14, paint);
        default:
            return Polygon(
                {{c.x, c.y - h * 1.1}, {c.x + h * 1.1, c.y}, {c.x, c.y + h * 1.1}, {c.x - h * 1.1, c.y}},
                paint + " stroke=\"" + fill + "\" stroke-width=\"" + N(size * 0.12) +
                    "\" stroke-linejoin=\"round\"");
    }
}

std::string BoardArtWriter::Yard(int seat) const {
    const SeatLayout& s = _layout.seats[seat];
    const SeatColor& color = _layout.colors[seat];
    double col = 0, row = 0;
    // The yard is centred on the average of the seat's slots, so moving them in the layout moves
    // the yard as well. Slots at columns 1 and 4, for example, average to 2.5.
    for (const GridPoint& p : s.slots) {
        col += p.col / s.slots.size();
        row += p.row / s.slots.size();
    }
    const double c = _layout.cellSize;
    const Centre mid = Pixel({col, row});
    // The yard fills the corner between the arms of the cross.
    const double side = (_layout.gridSize - 3) / 2.0 * c;
    const double inner = side * 2 / 3;
    std::string svg = "<g>\n";
    svg += RoundRect(mid.x - side / 2, mid.y - side / 2, side, side, c * 0.55, "fill=\"" + color.main + "\"");
    svg +=
        RoundRect(mid.x - side / 2 + 12, mid.y - side / 2 + 12, side - 24, side - 24, c * 0.4,
                  "fill=\"none\" stroke=\"" + color.light + "\" stroke-opacity=\"0.5\" stroke-width=\"6\"");
    // Six units larger on each side than the inner square painted next, so only a darker rim of it
    // remains visible.
    svg += RoundRect(mid.x - inner / 2 - 6, mid.y - inner / 2 - 6, inner + 12, inner + 12, c * 0.85,
                     "fill=\"" + color.dark + "\" opacity=\"0.35\"");
    svg += RoundRect(mid.x - inner / 2, mid.y - inner / 2, inner, inner, c * 0.75,
                     std::string("fill=\"") + kCell + "\"");
    svg += Emblem(seat, mid, c * 0.72, color.main);
    return svg + "</g>\n";
}

std::string BoardArtWriter::Middle() const {
    const double c = _layout.cellSize;
    // Cells count from zero, so a grid of 15 has its middle at index 7.
    const double centreIndex = (_layout.gridSize - 1) / 2.0;
    const Centre mid = Pixel({centreIndex, centreIndex});
    std::string svg = "<g>\n";
    svg +=
        RoundRect(mid.x - 1.5 * c, mid.y - 1.5 * c, 3 * c, 3 * c, 6, std::string("fill=\"") + kGutter + "\"");
    for (int seat = 0; seat < BoardLayout::kSeatCount; ++seat) {
        // Each seat's triangle faces the home column that leads into it.
        const GridPoint end = _layout.seats[seat].homeCells.back();
        const double length = std::hypot(end.col - centreIndex, end.row - centreIndex);
        // A cell exactly on the centre gives no direction, and the division below would be by
        // zero.
        if (length == 0) continue;
        const double dx = (end.col - centreIndex) / length, dy = (end.row - centreIndex) / length;
        // The vector (px, py) stands at a right angle to (dx, dy) and runs along the triangle's
        // base. For a column coming from above, dx = 0 and dy = -1, so px = 1 and py = 0, and the
        // base is the top edge of the three-cell square.
        const double px = -dy, py = dx;
        const Centre side{mid.x + dx * 1.5 * c, mid.y + dy * 1.5 * c};
        svg += Polygon({{mid.x, mid.y},
                        {side.x + px * 1.5 * c, side.y + py * 1.5 * c},
                        {side.x - px * 1.5 * c, side.y - py * 1.5 * c}},
                       "fill=\"" + _layout.colors[seat].main + "\" stroke=\"" + kCell +
                           "\" stroke-width=\"5\" stroke-linejoin=\"round\"");
    }
    // Drawn after the triangles to cover the point where their tips meet.
    svg += "<circle cx=\"" + N(mid.x) + "\" cy=\"" + N(mid.y) + "\" r=\"" + N(c * 0.42) + "\" fill=\"" +
           kCell + "\"/>\n";
    svg += Star(mid, c * 0.32);
    return svg + "</g>\n";
}

std::string BoardArtWriter::Svg() const {
    const double size = _layout.ArtSize(), c = _layout.cellSize, m = _layout.margin;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(size) + "\" height=\"" +
                      N(size) + "\" viewBox=\"0 0 " + N(size) + " " + N(size) + "\">\n";
    svg +=
        "<!-- Generated by boardgen from assets/board/board.json; edit that file and regenerate this one "
        "with boardgen. "
        "-->\n";
    svg += RoundRect(0, 0, size, size, m * 2.2, std::string("fill=\"") + kFrame + "\"");
    svg += RoundRect(4, 4, size - 8, size - 8, m * 2,
                     std::string("fill=\"none\" stroke=\"") + kRim + "\" stroke-width=\"4\"");
    for (int seat = 0; seat < BoardLayout::kSeatCount; ++seat) svg += Yard(seat);

    svg += "<g fill=\"" + std::string(kGutter) + "\">\n";
    // Has no fill of its own because it inherits the group's. The squares take the full cell size,
    // so neighbours join into one band that shows between the smaller cell faces.
    auto gutter = [&](GridPoint p) {
        return "<rect x=\"" + N(m + p.col * c) + "\" y=\"" + N(m + p.row * c) + "\" width=\"" + N(c) +
               "\" height=\"" + N(c) + "\"/>\n";
    };
    for (const GridPoint& p : _layout.outerTrack) svg += gutter(p);
    for (const SeatLayout& seat : _layout.seats) {
        // Stops one short, since the last home cell belongs to the middle.
        for (size_t i = 0; i + 1 < seat.homeCells.size(); ++i) svg += gutter(seat.homeCells[i]);
    }
    svg += "</g>\n";
    svg += Middle();

    for (int key = 0; key < BoardLayout::kOuterCellCount; ++key) {
        const GridPoint at = _layout.outerTrack[key];
        // Stays at -1 when no seat starts or turns off at this cell. The two are looked up
        // separately because a start and an entry are drawn differently.
        int startOf = -1, entryOf = -1;
        for (int s = 0; s < BoardLayout::kSeatCount; ++s) {
            if (_layout.seats[s].startKey == key) startOf = s;
            if (BoardLayout::EntryKey(s) == key) entryOf = s;
        }
        if (startOf >= 0) {
            svg += CellFace(at, _layout.colors[startOf].main);
            // A white arrow on the seat's colour points to the next cell of the track. The modulo
            // leads from the last cell back to cell 0.
            svg += Arrow(at, _layout.outerTrack[(key + 1) % BoardLayout::kOuterCellCount], kCell);
        } else {
            svg += CellFace(at, kCell);
        }
        // The entry arrow turns off the track towards the seat's first home cell and wears the
        // seat's colour.
        if (entryOf >= 0)
            svg += Arrow(at, _layout.seats[entryOf].homeCells.front(), _layout.colors[entryOf].main);
        // Comes after the face, which would otherwise cover it.
        if (_layout.starKeys.count(key)) svg += Star(Pixel(at), c * 0.38);
    }
    for (int s = 0; s < BoardLayout::kSeatCount; ++s) {
        const SeatLayout& seat = _layout.seats[s];
        // Skips the last home cell, just as the gutter loop does, so that no face lands on the
        // middle.
        for (size_t i = 0; i + 1 < seat.homeCells.size(); ++i)
            svg += CellFace(seat.homeCells[i], _layout.colors[s].main);
    }
    return svg + "</svg>\n";
}

}  // namespace boardgen
