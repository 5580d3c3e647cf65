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
    Place(0, 0, 19);  // key 19: hit with 3, and with 6 by the home tokens planning from key 13
    Place(0, 1, 21);  // key 21, a star: hit with 5 although safe
    EXPECT_EQ(Of(MoveChooser::GetSafeDiceNum(S(), 1)), (std::vector<int>{1, 2, 4}));
}

TEST_F(MoveChooserTest, PlayerFacesReachRewardGroupCells) {
    EXPECT_EQ(Of(MoveChooser::GetBestNumGetTokenReward(S(), 0)), (std::vector<int>{6}))
        << "only a six moves; a home token plans for key 6";
    Place(0, 0, 44);  // targets 45 46 47(star) 48 49 50
    EXPECT_EQ(Of(MoveChooser::GetBestNumGetTokenReward(S(), 0)), (std::vector<int>{1, 2, 4, 5, 6}));
    PlaceHome(0, 0);
    Place(0, 0, 49);  // targets 50, then home column
    for (int t = 1; t < 4; ++t) Place(0, t, 56);
    EXPECT_EQ(Of(MoveChooser::GetBestNumGetTokenReward(S(), 0)), (std::vector<int>{1}));
}

}  // namespace
