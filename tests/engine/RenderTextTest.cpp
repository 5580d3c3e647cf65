/*
 * These tests feed small tables of input to rich-text parsing and line layout and compare the
 * results with hand-worked runs, lines and widths. The parser tests check how tags split a string
 * into coloured or bold runs and how malformed tags fall back to plain text. The layout tests pass
 * runs straight to `TextLayout::Build` together with a made-up width function, so that breaks and
 * offsets follow from character counts and no font is needed.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

using engine::Color;
using engine::RichText;
using engine::TextLayout;
using engine::TextRun;

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};

// Every character is 10 units wide; bold ones 12.
float FixedWidth(std::string_view text, bool bold) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" (two bytes) counts
    // once and "héllo" measures 50 units, not 60.
    size_t chars = 0;
    for (unsigned char c : text) chars += (c & 0xc0) != 0x80;
    return static_cast<float>(chars) * (bold ? 12.0f : 10.0f);
}

// Joins the runs of a line and drops their style, so a test can compare breaks alone; a line
// without text gives an empty string.
std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const auto& line : layout.Lines()) {
        std::string text;
        for (const auto& run : line.runs) text += run.text;
        lines.push_back(text);
    }
    return lines;
}

}  // namespace

TEST(RenderRichText, SplitsRunsByTag) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Color green = Color::FromRGBA(0x00ff00ff);
    const std::vector<Case> cases = {
        {"plain", {{"plain", kWhite, false}}},
        {"a<color=#FF0000>b</color>c", {{"a", kWhite, false}, {"b", kRed, false}, {"c", kWhite, false}}},
        {"<color=red>x</color>", {{"x", kRed, false}}},
        {"<color=\"#0f0\">g</color>", {{"g", green, false}}},
        {"<b>B</b>n", {{"B", kWhite, true}, {"n", kWhite, false}}},
        {"<color=red><b>rb</b>r</color>", {{"rb", kRed, true}, {"r", kRed, false}}},
        // Tags that are not understood, or closing tags without an opening one, stay as text.
        {"<i>x</i>", {{"<i>x</i>", kWhite, false}}},
        {"</color>x", {{"</color>x", kWhite, false}}},
        {"<color=nocolour>x</color>", {{"<color=nocolour>x</color>", kWhite, false}}},
        {"a < b", {{"a < b", kWhite, false}}},
        {"unclosed <color=red>tail", {{"unclosed ", kWhite, false}, {"tail", kRed, false}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichText::Parse(c.text, kWhite), c.runs) << c.text;
    }
}

TEST(RenderRichText, TagColoursKeepTheBaseAlpha) {
    const auto runs = RichText::Parse("<color=#FF000080>x</color>", {1, 1, 1, 0.5f});
    ASSERT_EQ(runs.size(), 1u);
    // The tag's alpha is multiplied by the base alpha rather than replacing it: 0x80 is 128/255,
    // about 0.502, and half of that is about 0.251.
    EXPECT_NEAR(runs[0].color.a, (128.0f / 255.0f) * 0.5f, 1e-6);
    EXPECT_FALSE(RichText::ParseColor("#12345").has_value());
    EXPECT_FALSE(RichText::ParseColor("#GG0000").has_value());
}

TEST(RenderTextLayout, WrapsBetweenWordsAndAtNewlines) {
    struct Case {
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;
    };
    // At 10 units a character "one two" is 70 wide, so it fits limits of 75 and 70 but not 69: a
    // line may fill the limit exactly. A limit of 0 turns wrapping off, though newlines still
    // break. A word wider than the limit is cut inside, four characters to a line at 40.
    const std::vector<Case> cases = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 75, {"one two", "three"}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 69, {"one", "two", "three"}},
        {"a\nb", 0, {"a", "b"}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"héllo wörld", 50, {"héllo", "wörld"}},
    };
    for (const Case& c : cases) {
        const auto layout = TextLayout::Build({{c.text, kWhite, false}}, FixedWidth, c.maxWidth);
        EXPECT_EQ(LineTexts(layout), c.lines) << c.text << " @ " << c.maxWidth;
    }
}

TEST(RenderTextLayout, KeepsStyledPiecesOfAWordTogether) {
    // "ab" + red "cd" form one word, which moves to the next line as a whole.
    const auto layout = TextLayout::Build({{"xx ab", kWhite, false}, {"cd", kRed, false}}, FixedWidth, 50);
    ASSERT_EQ(LineTexts(layout), (std::vector<std::string>{"xx", "abcd"}));
    const auto& second = layout.Lines()[1];
    ASSERT_EQ(second.runs.size(), 2u);
    EXPECT_EQ(second.runs[1].color, kRed);
    // The offset counts from the start of the line: "ab" takes 2 * 10 units before the red run
    // begins.
    EXPECT_FLOAT_EQ(second.runs[1].x, 20);
    EXPECT_FLOAT_EQ(second.width, 40);
    EXPECT_FLOAT_EQ(layout.Width(), 40);
}

TEST(RenderTextLayout, MeasuresBoldRunsWithTheirOwnWidth) {
    const auto layout = TextLayout::Build({{"ab", kWhite, true}, {"cd", kWhite, false}}, FixedWidth, 0);
    ASSERT_EQ(layout.Lines().size(), 1u);
    // 2 * 12 for the bold run plus 2 * 10 for the plain one.
    EXPECT_FLOAT_EQ(layout.Lines()[0].width, 44);
}
