#include <gtest/gtest.h>

#include <set>

#include "match/rules/BoardModel.h"

namespace {

constexpr CellId O(int key) {
    return BoardModel::OuterCell(key);
}
constexpr CellId H(int key) {
    return BoardModel::HomeColumnCell(key);
}

TEST(BoardModelTest, StepsMapOntoTheSeatsPath) {
    struct Case {
        int seat, step;
        CellId cell;
    };
    // In both tables the key is (13 * seat + step) mod 52, with steps 51 to 56 in the home table.
    // Seat 1 at step 39 gives 52 mod 52 = 0, hence O(0); seat 3 at step 56 gives 95 mod 52 = 43,
    // hence H(43).
    const Case cases[] = {
        {0, 0, O(0)},   {0, 50, O(50)}, {0, 51, H(51)}, {0, 52, H(0)},  {0, 56, H(4)},  {1, 0, O(13)},
        {1, 39, O(0)},  {1, 51, H(12)}, {1, 56, H(17)}, {2, 50, O(24)}, {2, 51, H(25)}, {2, 56, H(30)},
        {3, 10, O(49)}, {3, 13, O(0)},  {3, 50, O(37)}, {3, 51, H(38)}, {3, 56, H(43)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardModel::StepCell(c.seat, c.step), c.cell) << "seat " << c.seat << " step " << c.step;
    EXPECT_NE(H(0), O(0)) << "the two tables' keys are independent";
}

TEST(BoardModelTest, AMoveEndsWhereItsHopsEnd) {
    for (bool isStop : {false, true}) {
        for (int from = 0; from <= BoardModel::kEndStep; ++from) {
            for (int steps = -1; steps <= 6; ++steps) {
                int step = from;
                // Runs no hop for -1 or 0 steps, so those must leave the step unchanged.
                for (int i = 0; i < steps; ++i) step = BoardModel::NextMoveStep(step, isStop);
                ASSERT_EQ(BoardModel::MoveTargetStep(from, steps, isStop), step)
                    << from << " + " << steps << (isStop ? " closed" : "");
            }
        }
    }
}

TEST(BoardModelTest, StepsOffThePathStillMapByTheFormula) {
    // The hot paths read a table for steps 0 to 56; anything else is computed.
    EXPECT_EQ(BoardModel::StepCell(1, -1), O(12));
    EXPECT_EQ(BoardModel::StepCell(2, 57), H(31));
    EXPECT_EQ(BoardModel::StepCell(0, 104), H(0));
    EXPECT_EQ(BoardModel::MoveStepCell(3, 51, true), O(38)) << "a closed column keeps step 51 outside";
    EXPECT_EQ(BoardModel::MoveStepCell(3, 51, false), H(38));
    EXPECT_EQ(BoardModel::OuterBit(O(5)), uint64_t{1} << 5);
    // Home column cells and the no-cell give an empty mask, so a home cell can't be mistaken for
    // the outer cell with the same key.
    EXPECT_EQ(BoardModel::OuterBit(H(5)), 0u);
    EXPECT_EQ(BoardModel::OuterBit(kNoCell), 0u);
}

TEST(BoardModelTest, SpecialCellsOfEachSeat) {
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(BoardModel::StartCell(seat), O(13 * seat));
        EXPECT_EQ(BoardModel::StopCell(seat), BoardModel::StepCell(seat, 51));
        EXPECT_EQ(BoardModel::EndCell(seat), BoardModel::StepCell(seat, 56));
        for (int step = 0; step <= 56; ++step)
            EXPECT_EQ(BoardModel::IsEnd(BoardModel::StepCell(seat, step)), step == 56) << seat << "/" << step;
    }
    // The four start cells, 13 apart, and the four stars, each 8 past a start.
    const std::set<int> safeOuter = {0, 8, 13, 21, 26, 34, 39, 47};
    const std::set<int> stars = {8, 21, 34, 47};
    for (int key = 0; key < 52; ++key) {
        EXPECT_EQ(BoardModel::IsHomeBase(O(key)), safeOuter.count(key) == 1) << key;
        EXPECT_EQ(BoardModel::IsStar(O(key)), stars.count(key) == 1) << key;
    }
    for (int seat = 0; seat < 4; ++seat)
        for (int step = 51; step <= 56; ++step)
            EXPECT_TRUE(BoardModel::IsHomeBase(BoardModel::StepCell(seat, step))) << "home column is safe";
    EXPECT_FALSE(BoardModel::IsHomeBase(kNoCell));
    EXPECT_EQ(BoardModel::TokenIndex(kNoCell), -1);
}

TEST(BoardModelTest, RewardGroupsSkipStartAndStarCells) {
    // Groups span four keys and step over the start cells, while group 11 ends at 50 and leaves
    // out 51. Keys 8, 21, 34 and 47 fall inside groups 1, 4, 7 and 10, which therefore hold three
    // cells.
    const int firstKeys[] = {1, 5, 9, 14, 18, 22, 27, 31, 35, 40, 44, 48};
    std::set<int> grouped;
    for (int g = 0; g < BoardModel::kRewardGroupCount; ++g) {
        const RewardGroup& group = BoardModel::Group(g);
        const int lastKey = g == 11 ? 50 : firstKeys[g] + 3;
        int expected = 0;
        for (int key = firstKeys[g]; key <= lastKey; ++key) {
            if (BoardModel::IsStar(O(key))) continue;
            // Keeps the read of group.cells below within the group's count.
            ASSERT_LT(expected, group.count) << "group " << g;
            EXPECT_EQ(group.cells[expected++], O(key));
            EXPECT_EQ(BoardModel::TokenIndex(O(key)), g);
            grouped.insert(key);
        }
        EXPECT_EQ(group.count, expected) << "group " << g;
    }
    EXPECT_EQ(BoardModel::Group(1).count, 3) << "5-8 without the star at 8";
    for (int key = 0; key < 52; ++key)
        if (!grouped.count(key)) {
            EXPECT_EQ(BoardModel::TokenIndex(O(key)), -1) << key;
        }
    for (int key : {0, 13, 26, 39, 8, 21, 34, 47, 51}) EXPECT_FALSE(grouped.count(key)) << key;
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(BoardModel::TokenIndex(BoardModel::StepCell(seat, 53)), -1)
            << "home columns hold no rewards";
}

TEST(BoardModelTest, HopPathEntersTheHomeColumnAfterStep50) {
    CellId path[6];
    // The path holds the cells hopped onto, without the starting one, so a roll of up to six fits
    // in six entries.
    ASSERT_EQ(BoardModel::HopPath(0, 48, 5, false, path), 5);
    const CellId open[] = {O(49), O(50), H(51), H(0), H(1)};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(path[i], open[i]) << i;
    EXPECT_EQ(BoardModel::MoveTargetStep(48, 5, false), 53);
}

TEST(BoardModelTest, ClosedHomeColumnKeepsTheTokenOnTheOuterTrack) {
    CellId path[6];
    // With the column closed, step 51 stays outside and the next hop wraps to step 0, so the steps
    // run 50, 51, 0, 1.
    ASSERT_EQ(BoardModel::HopPath(0, 50, 3, true, path), 3);
    EXPECT_EQ(path[0], O(51));
    EXPECT_EQ(path[1], O(0));
    EXPECT_EQ(path[2], O(1));
    EXPECT_EQ(BoardModel::MoveTargetStep(50, 3, true), 1);
    EXPECT_EQ(BoardModel::MoveTargetStep(50, 3, false), 53);
    ASSERT_EQ(BoardModel::HopPath(2, 49, 3, true, path), 3);
    EXPECT_EQ(path[2], O(26)) << "seat 2 wraps onto its start cell as step 0";
}

TEST(BoardModelTest, TheLandingOfAMoveFollowsTheColumnAndLeavesHomeOntoTheStartCell) {
    EXPECT_EQ(BoardModel::LandingCell(0, true, 50, 3, false), H(1));
    EXPECT_EQ(BoardModel::LandingCell(0, true, 50, 3, true), O(1)) << "a closed column wraps round the track";
    EXPECT_EQ(BoardModel::LandingCell(0, true, 50, 6, true), O(4)) << "no finish while the column is closed";
    EXPECT_EQ(BoardModel::LandingCell(1, false, 0, 6, false), O(13)) << "a token at home only reaches its start";
    // The landing is read from a table; it must be where the hops of the move end, from every step.
    CellId path[6];
    for (int seat = 0; seat < 4; ++seat)
        for (bool closed : {false, true})
            for (int step = 0; step <= BoardModel::kEndStep; ++step)
                for (int roll = 1; roll <= 6; ++roll) {
                    ASSERT_EQ(BoardModel::HopPath(seat, step, roll, closed, path), roll);
                    ASSERT_EQ(BoardModel::LandingCell(seat, true, step, roll, closed), path[roll - 1])
                        << seat << "/" << closed << "/" << step << "/" << roll;
                }
}

}  // namespace
