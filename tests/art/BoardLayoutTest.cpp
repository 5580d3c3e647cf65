/*
 * Checks the board description against the pictures made from it and against what the parser
 * refuses. The sound JSON is parsed into a BoardLayout whose drawing must equal the stored
 * board.svg, while damaged copies of the same JSON must fail to parse with an error that names the
 * entry. The last test takes the colours from the JSON and searches the token, arrow and centre
 * pictures for them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/art/ArtTestSupport.h"
#include "tools/boardgen/BoardArtWriter.h"
#include "tools/boardgen/BoardLayout.h"

using boardgen::BoardLayout;
using nlohmann::json;

TEST(BoardLayout, TheDescriptionIsSoundAndThePictureWasDrawnFromIt) {
    std::string error;
    const auto layout =
        BoardLayout::Parse(arttest::ReadText(arttest::SourcePath("assets/board/board.json")), error);
    ASSERT_TRUE(layout) << error;
    // 15 cells of 68 make 1020, which leaves 20 on either side.
    EXPECT_EQ(layout->ArtSize(), 1060);
    // The whole text is compared, so a change to the description or to the writer needs the stored
    // SVG written again.
    EXPECT_EQ(arttest::ReadText(arttest::SourcePath("assets/art/Board/board.svg")),
              boardgen::BoardArtWriter(*layout).Svg())
        << "assets/art/Board/board.svg is out of date: run boardgen --board assets/board/board.json --svg "
           "assets/art/Board/board.svg";
}

TEST(BoardLayout, DamagedDescriptionsAreRefusedNamingTheEntry) {
    struct Case {
        const char* what;
        std::function<void(json&)> damage;
        // Each of these fragments must occur in the error, in any order.
        std::vector<std::string> expected;
    };
    // In the home-column case, seat 1's keys count up from its stop key 12, so index 3 must hold
    // 12 + 3 = 15. The added star 9 also lacks its partners, yet the error must speak of the safe
    // cell.
    const std::vector<Case> cases = {
        {"a missing part", [](json& b) { b.erase("seats"); }, {"\"seats\" is missing"}},
        {"a gap in the track",
         [](json& b) {
             // The error names entry 19, the cell before the gap, because the step from 19 to 20
             // is the one that breaks.
             b["outerTrack"][20] = {7, 7};
         },
         {"outerTrack[19]", "does not touch"}},
        {"a cell used twice",
         [](json& b) { b["outerTrack"][30] = b["outerTrack"][29]; },
         {"outerTrack[30]", "also key 29"}},
        {"a cell off the grid",
         [](json& b) {
             // Coordinates run from 0 to 14 on the 15-cell grid, so 15 is one past the edge.
             b["outerTrack"][3] = {6, 15};
         },
         {"outerTrack[3]", "outside"}},
        {"a home-column key off the step mapping",
         [](json& b) { b["seats"][1]["homeKeys"][3] = 20; },
         {"seats[1].homeKeys[3]", "key 15"}},
        {"a stop cell that is not the first",
         [](json& b) { b["seats"][0]["stopKey"] = 0; },
         {"seats[0].stopKey"}},
        {"an end cell that is not the last",
         [](json& b) { b["seats"][0]["endKey"] = 3; },
         {"seats[0].endKey"}},
        {"a home column that leaves its path",
         [](json& b) {
             b["seats"][0]["homeCells"][5] = {7, 7};
         },
         {"seats[0].homeCells[5]", "does not follow"}},
        {"a star cell without its partners",
         [](json& b) {
             // Stars come in fours, 13 keys apart: 8, 21, 34 and 47. Here 21 is left out.
             b["starKeys"] = {8, 34, 47};
         },
         {"starKeys", "partner 21"}},
        {"a star that is not safe",
         [](json& b) { b["starKeys"].push_back(9); },
         {"star cell 9 must be a safe cell"}},
        {"a yard that does not turn with the board",
         [](json& b) {
             b["seats"][2]["slots"][0] = {11.5, 3.5};
         },
         {"seats[2].slots[0]", "turned"}},
        {"a colour that is not a colour",
         [](json& b) { b["colors"][3]["main"] = "blue"; },
         {"colors[3].main"}},
        {"a sprite without its sheet",
         [](json& b) { b["sprites"]["stop"] = "stop_marker"; },
         {"sprites.stop"}},
    };
    const json board = arttest::BoardDescription();
    ASSERT_TRUE(board.is_object());
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one damage from adding to the next.
        json damaged = board;
        c.damage(damaged);
        std::string error;
        EXPECT_FALSE(BoardLayout::Parse(damaged.dump(), error)) << c.what;
        for (const std::string& part : c.expected) {
            EXPECT_NE(error.find(part), std::string::npos) << c.what << ": " << error;
        }
    }
    std::string error;
    EXPECT_FALSE(BoardLayout::Parse("{\"gridSize\": 15,", error));
    EXPECT_EQ(error, "not valid JSON");
}

TEST(BoardLayout, TheColourTableDressesTheTokensArrowsAndTheFinish) {
    const json board = arttest::BoardDescription();
    const std::string centre = arttest::ReadText(arttest::SourcePath("assets/art/Board/centre.svg"));
    for (int color = 0; color < 4; ++color) {
        const std::string main = board["colors"][color]["main"], dark = board["colors"][color]["dark"];
        for (const std::string picture : {"token_", "arrow_"}) {
            const std::string path = "assets/art/Token/" + picture + std::to_string(color) + ".svg";
            const std::string svg = arttest::ReadText(arttest::SourcePath(path));
            // The colours are searched as plain text, so the SVG must spell them exactly as the
            // JSON does, letter case included.
            EXPECT_NE(svg.find(main), std::string::npos) << path << " lacks " << main;
            EXPECT_NE(svg.find(dark), std::string::npos) << path << " lacks " << dark;
        }
        EXPECT_NE(centre.find(main), std::string::npos) << "centre.svg lacks " << main;
    }
}
