#include "MatchFixture.h"
#include "match/rules/MoveChooser.h"

namespace {

class MoveChooserTest : public MatchFixture {
protected:
    void SetUp() override { OpenEmpty(Setup(4, true, true)); }

    TokenList Movable(int seat, int num) {
        TokenList list;
        MoveChooser::UpdateCanMoveChessList(S(), seat, num, list);
        return list;
    }
    int Choose(int seat, int num) { return MoveChooser::ChooseToken(S(), seat, num, Movable(seat, num)); }
    static std::vector<int> Of(const FaceList& faces) { return {faces.begin(), faces.end()}; }
    static std::vector<int> Of(const TokenList& tokens) { return {tokens.begin(), tokens.end()}; }
};

TEST_F(MoveChooserTest, MovableTokensRespectTheEndCellAndTheirOrder) {
    Place(1, 2, 10);
    Place(1, 0, 52);
    Place(1, 3, 56);
    EXPECT_EQ(Of(Movable(1, 4)), (std::vector<int>{2, 0})) << "leaving order; 52+4 reaches the end exactly";
    EXPECT_EQ(Of(Movable(1, 5)), (std::vector<int>{2})) << "no overshoot, finished token never moves";
    EXPECT_EQ(Of(Movable(1, 6)), (std::vector<int>{1, 2})) << "a six takes token order and home tokens";
    Place(1, 1, 51);
    EXPECT_EQ(Of(Movable(1, 6)), (std::vector<int>{2}));
}

TEST_F(MoveChooserTest, RealChoiceNeedsTwoCells) {
    EXPECT_FALSE(MoveChooser::HasRealChoice(S(), 1, Movable(1, 6))) << "all at home share the no-cell";
    Place(1, 0, 5);
    Place(1, 1, 5);
    EXPECT_FALSE(MoveChooser::HasRealChoice(S(), 1, Movable(1, 3)));
    Place(1, 1, 7);
    EXPECT_TRUE(MoveChooser::HasRealChoice(S(), 1, Movable(1, 3)));
}

TEST_F(MoveChooserTest, SixWithTokensAtHomeLeavesHomeFirst) {
    Place(1, 0, 50);  // could finish with 6
    Place(1, 1, 0);   // key 13; with 6 it would capture on key 19
    Place(2, 0, 45);  // key 19
    EXPECT_EQ(Choose(1, 6), Seat(1).InHomeChessList.Front());
    EXPECT_EQ(Seat(1).InHomeChessList.Front(), 2);
}

TEST_F(MoveChooserTest, PrioritiesFinishCaptureSafetyExposure) {
    // Seat 1 tokens: 0 at step 10 (key 23), 1 at 20 (key 33), 2 in the home column, 3 at 30 (key 43).
    Place(1, 0, 10);
    Place(1, 1, 20);
    Place(1, 2, 52);
    Place(1, 3, 30);  // key 43
    Place(2, 0, 9);   // seat 2 token on key 35: target of seat 1 token 1 with 2
    EXPECT_EQ(Choose(1, 4), 2) << "finishing beats everything";
    EXPECT_EQ(Choose(1, 2), 1) << "capture";
    EXPECT_EQ(Choose(1, 3), 0) << "reaching a safe cell: key 26, the start cell of seat 2";
}

TEST_F(MoveChooserTest, ACaptureOnASafeCellIsNoCapture) {
    Place(1, 0, 5);   // key 18; +3 -> key 21 (star, safe)
    Place(1, 1, 20);  // key 33; +3 -> key 36
    Place(3, 0, 34);  // seat 3 at key 21 (39+34 = 73 mod 52 = 21), a star cell
    Place(2, 1, 10);  // seat 2 at key 36
    EXPECT_EQ(Choose(1, 3), 1) << "the real capture wins over the token landing on a guarded star";
    PlaceHome(2, 1);
    EXPECT_EQ(Choose(1, 3), 0) << "without a real capture the safe-cell rule picks the first";
}

TEST_F(MoveChooserTest, ExposedTokenMovesBeforeTheFurthest) {
    Place(1, 0, 0);   // start cell, safe
    Place(1, 1, 2);   // key 15, exposed
    Place(1, 2, 21);  // key 34: star, safe
    EXPECT_EQ(Choose(1, 1), 1) << "targets 14, 16, 35: none safe; token 1 leaves an exposed cell";
    Place(1, 1, 8);  // key 21, star
    EXPECT_EQ(Choose(1, 1), 2) << "all on safe cells: furthest along";
}

TEST_F(MoveChooserTest, SafeFacesAvoidSeatZeroTokensEvenOnSafeCells) {
    Place(1, 0, 3);  // key 16
    EXPECT_EQ(Of(MoveChooser::GetSafeDiceNum(S(), 1)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    Place(0, 0, 19);  // key 19: hit with 3 (a six brings a home token only onto key 13)
    Place(0, 1, 21);  // key 21, a star: hit with 5 although safe
    EXPECT_EQ(Of(MoveChooser::GetSafeDiceNum(S(), 1)), (std::vector<int>{1, 2, 4, 6}));
    Place(0, 2, 13);  // key 13, seat 1's start cell (safe): a six brings a home token onto it
    EXPECT_EQ(Of(MoveChooser::GetSafeDiceNum(S(), 1)), (std::vector<int>{1, 2, 4}));
}

TEST_F(MoveChooserTest, PlayerFacesReachRewardGroupCells) {
    EXPECT_TRUE(MoveChooser::GetBestNumGetTokenReward(S(), 0).Empty())
        << "only a six moves, and it brings a home token onto the start cell, which is in no group";
    Place(0, 0, 44);  // targets 45 46 47(star) 48 49 50
    EXPECT_EQ(Of(MoveChooser::GetBestNumGetTokenReward(S(), 0)), (std::vector<int>{1, 2, 4, 5, 6}));
    PlaceHome(0, 0);
    Place(0, 0, 49);  // targets 50, then home column
    for (int t = 1; t < 4; ++t) Place(0, t, 56);
    EXPECT_EQ(Of(MoveChooser::GetBestNumGetTokenReward(S(), 0)), (std::vector<int>{1}));
}

// A closed home column sends the token round the track again: every plan follows that landing.
TEST_F(MoveChooserTest, AClosedHomeColumnIsPlannedAsTheMoveGoes) {
    struct Case {
        bool isStop;
        std::vector<int> rewardFaces;  // seat 0 at step 49
        std::vector<int> safeFaces;    // seat 1 at step 50 (key 11), seat 0 on key 14
        int chosen;                    // seat 1 rolls 5: token 0 at step 51, token 1 could capture
    };
    const Case cases[] = {
        // 49 +1: key 50 (a group); +2: key 51; +3: the start cell; +4 to +6: keys 1 to 3 (group 0).
        {true, {1, 4, 5, 6}, {1, 2, 4, 5, 6}, 1},
        // Open: from +2 on the token is in its home column, and 51 + 5 finishes.
        {false, {1}, {1, 2, 3, 4, 5, 6}, 0},
    };
    for (const Case& c : cases) {
        OpenEmpty(Setup(4, false, false));
        for (int seat = 0; seat < 4; ++seat) Seat(seat).isStop = c.isStop;
        Place(0, 0, 49);
        EXPECT_EQ(Of(MoveChooser::GetBestNumGetTokenReward(S(), 0)), c.rewardFaces) << "closed " << c.isStop;

        Place(0, 0, 14);  // key 14: seat 1's step 1, reached from step 50 with 3 only round the track
        Place(1, 0, 50);
        EXPECT_EQ(Of(MoveChooser::GetSafeDiceNum(S(), 1)), c.safeFaces) << "closed " << c.isStop;

        Place(1, 0, 51);
        Place(1, 1, 10);  // key 23; +5 -> key 28, where seat 2 stands
        Place(2, 0, 2);   // key 28
        EXPECT_EQ(Choose(1, 5), c.chosen) << "closed " << c.isStop << ": 51 + 5 finishes only when open";
    }
}

TEST_F(MoveChooserTest, AClosedColumnTokenAtStepFiftyOneCannotTakeASix) {
    OpenEmpty(Setup(4, false, false));
    Seat(1).isStop = true;
    Place(1, 0, 51);  // key 12, the cell before seat 1's start cell
    Place(0, 0, 18);  // key 18: seat 1's step 5 round the track, but 51 + 6 passes step 56
    Place(0, 1, 17);  // key 17: seat 1's step 4, reached with 5
    EXPECT_EQ(Of(MoveChooser::GetSafeDiceNum(S(), 1)), (std::vector<int>{1, 2, 3, 4, 6}));
}

// Each rule beats the ones after it even when the token meeting a later rule comes first in list order.
TEST_F(MoveChooserTest, RulesRankFinishCaptureSafetyExposure) {
    struct Case {
        const char* what;
        int firstStep;   // seat 1 token 0, first in leaving order
        int secondStep;  // seat 1 token 1
        int roll;
        int victimStep;  // a seat 2 token stands here (seat 2 steps), or -1
        int chosen;
    };
    const Case cases[] = {
        // Token 0 at 20 (key 33) +4 -> key 37 = seat 2 step 11; token 1 at 52 +4 finishes.
        {"finish beats capture", 20, 52, 4, 11, 1},
        // Token 0 at 5 (key 18) +3 -> key 21, a star; token 1 at 20 (key 33) +3 -> key 36 = seat 2 step 10.
        {"capture beats safety", 5, 20, 3, 10, 1},
        // Token 0 at 2 (key 15, exposed) +1 -> key 16; token 1 at 7 (key 20) +1 -> key 21, a star.
        {"safety beats leaving an exposed cell", 2, 7, 1, -1, 1},
    };
    for (const Case& c : cases) {
        OpenEmpty(Setup(4, true, true));
        Place(1, 0, c.firstStep);
        Place(1, 1, c.secondStep);
        if (c.victimStep >= 0) Place(2, 0, c.victimStep);
        ASSERT_EQ(Of(Movable(1, c.roll)), (std::vector<int>{0, 1})) << c.what;
        EXPECT_EQ(Choose(1, c.roll), c.chosen) << c.what;
    }
}

}  // namespace
