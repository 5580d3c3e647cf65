/*
 * Lays styled runs out in lines in three steps. Split cuts the runs into words, stretches of
 * spaces and newlines, each remembering its run; Build measures these pieces and places them
 * greedily, opening a new line when a word does not fit. Finally the pieces of each line are
 * joined again into runs of equal style and given their x positions. Colour and weight are looked
 * up through the run index, so the input runs must stay unchanged throughout.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

enum class PieceKind { Word, Space, Newline };

struct Piece {
    std::string text;
    size_t run;
    PieceKind kind;
    float width = 0;
};

// Byte count of a UTF-8 character, from its first byte. A stray continuation byte counts as 1, so
// the caller's loop moves forward even through malformed text.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    return 1;
}

std::vector<Piece> Split(const std::vector<TextRun>& runs) {
    std::vector<Piece> pieces;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& t = runs[r].text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                pieces.push_back({"\n", r, PieceKind::Newline});
                ++i;
                continue;
            }
            // Only ' ' separates words; a tab stays part of its word.
            const bool space = t[i] == ' ';
            size_t j = i;
            while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) ++j;
            pieces.push_back({t.substr(i, j - i), r, space ? PieceKind::Space : PieceKind::Word});
            i = j;
        }
    }
    return pieces;
}

}  // namespace

TextLayout TextLayout::Build(const std::vector<TextRun>& runs, const Measure& measure, float maxWidth) {
    std::vector<Piece> pieces = Split(runs);
    for (Piece& p : pieces) {
        if (p.kind != PieceKind::Newline) p.width = measure(p.text, runs[p.run].bold);
    }

    // Starting with one line means that empty input still yields a single empty line.
    std::vector<std::vector<Piece>> lines(1);
    float lineWidth = 0;
    auto breakLine = [&] {
        auto& line = lines.back();
        while (!line.empty() && line.back().kind == PieceKind::Space) line.pop_back();
        lines.emplace_back();
        lineWidth = 0;
    };

    const bool wraps = maxWidth > 0;
    size_t i = 0;
    while (i < pieces.size()) {
        Piece& p = pieces[i];
        if (p.kind == PieceKind::Newline) {
            lines.emplace_back();
            lineWidth = 0;
            ++i;
            continue;
        }
        if (p.kind == PieceKind::Space) {
            lines.back().push_back(p);
            lineWidth += p.width;
            ++i;
            continue;
        }
        // A word may continue across runs of different style: it breaks only as a whole.
        size_t end = i;
        float wordWidth = 0;
        while (end < pieces.size() && pieces[end].kind == PieceKind::Word) wordWidth += pieces[end++].width;

        // Spaces already on the line count: at maxWidth 10, "aaaa " of width 5 and a word of 6
        // make 11, so the word moves down and breakLine drops the space. An empty line is not
        // broken, as that would only add a blank one.
        if (wraps && !lines.back().empty() && lineWidth + wordWidth > maxWidth) breakLine();

        if (wraps && lineWidth + wordWidth > maxWidth) {
            // Wider than a whole line: place it character by character.
            for (size_t k = i; k < end; ++k) {
                const std::string& t = pieces[k].text;
                const bool bold = runs[pieces[k].run].bold;
                size_t c = 0;
                while (c < t.size()) {
                    // The limit keeps a character cut off at the end of the run from reaching past
                    // the text.
                    const size_t n = std::min(Utf8Length(static_cast<unsigned char>(t[c])), t.size() - c);
                    std::string ch = t.substr(c, n);
                    const float w = measure(ch, bold);
                    // A character wider than maxWidth still goes on an empty line, so narrow
                    // widths cannot stall the layout.
                    if (!lines.back().empty() && lineWidth + w > maxWidth) breakLine();
                    lines.back().push_back({std::move(ch), pieces[k].run, PieceKind::Word, w});
                    lineWidth += w;
                    c += n;
                }
            }
        } else {
            for (size_t k = i; k < end; ++k) {
                lines.back().push_back(pieces[k]);
                lineWidth += pieces[k].width;
            }
        }
        i = end;
    }

    TextLayout layout;
    for (auto& pieceLine : lines) {
        Line line;
        for (Piece& p : pieceLine) {
            if (!line.runs.empty() && line.runs.back().color == runs[p.run].color &&
                line.runs.back().bold == runs[p.run].bold) {
                line.runs.back().text += p.text;
            } else {
                line.runs.push_back({std::move(p.text), runs[p.run].color, runs[p.run].bold, 0, 0});
            }
        }
        float x = 0;
        for (Run& r : line.runs) {
            r.x = x;
            // Measured anew because the width of joined text can differ from the sum of its
            // pieces, for example through kerning.
            r.width = measure(r.text, r.bold);
            x += r.width;
        }
        line.width = x;
        layout._width = std::max(layout._width, x);
        layout._lines.push_back(std::move(line));
    }
    return layout;
}

}  // namespace engine
