/*
 * Checks the properties derived from a match mode and the seats, colours and names derived from a
 * setup.
 */
#include <gtest/gtest.h>

#include "match/rules/MatchSetup.h"

namespace {

TEST(MatchSetupTest, ModesCarryTheirFlagsAndEventNames) {
    struct Case {
        MatchMode mode;
        const char* event;
        bool computer, classic, forceOpen;
    };
    const Case cases[] = {
        {MatchMode::Online_Classic, "Online_Classic", false, true, true},
        {MatchMode::Online_Quick, "Online_Quick", false, false, false},
        {MatchMode::Computer_Classic, "Computer_Classic", true, true, false},
        {MatchMode::Computer_Rush, "Computer_RushB", true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchModeEventName(c.mode), c.event);
        EXPECT_EQ(IsComputerMode(c.mode), c.computer);
        EXPECT_EQ(IsClassicMode(c.mode), c.classic);
        EXPECT_EQ(IsForceOpenMode(c.mode), c.forceOpen);
        EXPECT_EQ(MatchModeFromName(MatchModeName(c.mode)), c.mode);
        const MatchSetup s = MatchSetup::ForMode(c.mode, 3, 2);
        // Of the four modes only Online_Quick, neither computer nor classic, closes its home
        // columns.
        EXPECT_EQ(s.ClosesHomeColumns(), !c.computer && !c.classic);
        EXPECT_EQ(s.TokensOutAtStart(), c.classic ? 1 : 2);
    }
    // For Computer_Rush the event name differs from the mode name, and only the mode name can be
    // read back.
    EXPECT_FALSE(MatchModeFromName("Computer_RushB").has_value());
    EXPECT_EQ(TutorialPageName(true), "View_Classic");
    EXPECT_EQ(TutorialPageName(false), "View_Quick");
}

TEST(MatchSetupTest, SeatsColoursAndComputerNames) {
    MatchSetup s = MatchSetup::ForMode(MatchMode::Computer_Classic, 2, 3);
    ASSERT_EQ(s.Seats().Count(), 2);
    // The second of two players takes seat 2, not 1; with three players seat 2 comes third.
    EXPECT_EQ(s.Seats()[1], 2);
    // Colours run on from the setup's own, wrapping after four: (3 + 2) mod 4 = 1.
    EXPECT_EQ(s.SeatColor(2), 1);
    EXPECT_EQ(ComputerSeatName(2, 2), "Computer");
    s.playerCount = 3;
    EXPECT_EQ(s.Seats().Count(), 3);
    EXPECT_EQ(s.Seats()[2], 2);
    EXPECT_EQ(ComputerSeatName(1, 3), "Computer_1");
    EXPECT_TRUE(s.IsComputerSeat(1));
    EXPECT_FALSE(s.IsComputerSeat(0));
    EXPECT_FALSE(s.IsOnlineSeat(0));
}

}  // namespace
