#pragma once

#include <string>

#include "tools/boardgen/BoardLayout.h"

namespace boardgen {

/// Draws the board background as SVG from the layout, so the picture and the cells can never
/// disagree: the four yards, the track with its start, entry and star cells, the home columns and
/// the centre. Seat s's parts carry colour index s; the board screen turns the picture by the
/// player's colour. Everything inside is drawn with quarter-turn symmetry in mind (no directional
/// shadows, emblems that look the same turned), since the picture is shown turned.
class BoardArtWriter {
public:
    explicit BoardArtWriter(const BoardLayout& layout) : _layout(layout) {}

    std::string Svg() const;

private:
    struct Centre {
        double x;
        double y;
    };

    Centre Pixel(GridPoint p) const;
    std::string Yard(int seat) const;
    std::string CellFace(GridPoint at, const std::string& fill) const;
    std::string Arrow(GridPoint at, GridPoint towards, const std::string& fill) const;
    std::string Star(Centre c, double radius) const;
    std::string Emblem(int colorIndex, Centre c, double size, const std::string& fill) const;
    std::string Middle() const;

    const BoardLayout& _layout;
};

}  // namespace boardgen
