/*
 * Checks the die steering: a list of preferred faces, a rule picked from notSixCount and whether
 * tokens are at home, and a roll that draws by that rule and updates the counter. The counter
 * links one roll to the next: while tokens are at home it rises with a face other than six and
 * falls to zero on a six. Shares are measured over thousands of draws from fixed seeds, so
 * repeated runs see the same numbers.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/Random.h"
#include "match/rules/DiceSteering.h"

namespace {

using Rule = DiceSteering::Rule;

FaceList Faces(std::initializer_list<int> faces) {
    FaceList list;
    for (int f : faces) list.Add(f);
    return list;
}

TEST(DiceSteeringTest, FaceListsHoldEveryFaceSetInAscendingOrder) {
    for (unsigned bits = 0; bits < 64; ++bits) {
        std::vector<int> expected;
        FaceList added;
        // Adds from 6 down to 1, the reverse of the order the list must come out in.
        for (int face = 6; face >= 1; --face) {
            if ((bits >> (face - 1)) & 1) {
                EXPECT_TRUE(added.Add(face));
            }
        }
        for (int face = 1; face <= 6; ++face)
            if ((bits >> (face - 1)) & 1) expected.push_back(face);
        const FaceList faces = FaceList::FromBits(bits);
        EXPECT_EQ(faces, added) << "adding in any order gives the same list";
        EXPECT_EQ(std::vector<int>(faces.begin(), faces.end()), expected) << bits;
        ASSERT_EQ(faces.Count(), static_cast<int>(expected.size())) << bits;
        EXPECT_EQ(faces.Empty(), expected.empty());
        for (int i = 0; i < faces.Count(); ++i) EXPECT_EQ(faces[i], expected[i]) << bits << "[" << i << "]";
        std::vector<int> withoutSix = expected;
        std::erase(withoutSix, 6);
        const FaceList noSix = faces.WithoutSix();
        EXPECT_EQ(std::vector<int>(noSix.begin(), noSix.end()), withoutSix);
    }
    FaceList faces;
    EXPECT_FALSE(faces.Add(0));
    EXPECT_FALSE(faces.Add(7));
    EXPECT_TRUE(faces.Empty()) << "only faces 1 to 6 are taken";
    EXPECT_EQ(FaceList::FromBits(0xFF).Count(), 6) << "bits above face 6 are dropped";
    EXPECT_EQ(FaceListText(Faces({1, 2, 5})), "1,2,5,");
    EXPECT_EQ(FaceListText(FaceList{}), "");
}

TEST(DiceSteeringTest, TheTableChoosesTheRuleByHomeTokensAndCounter) {
    struct Case {
        bool home;
        int counter;
        Rule rule;
    };
    // With tokens at home a six is barred at 0, possible at 1 and 3, likely at 4 and forced at 5
    // and 9. Without them it is barred at 0 and 1 and possible at 2 and 7.
    const Case cases[] = {
        {true, 0, Rule::NoSix},     {true, 1, Rule::Free},      {true, 3, Rule::Free},
        {true, 4, Rule::LikelySix}, {true, 5, Rule::ForcedSix}, {true, 9, Rule::ForcedSix},
        {false, 0, Rule::NoSix},    {false, 1, Rule::NoSix},    {false, 2, Rule::Free},
        {false, 7, Rule::Free},
    };
    for (const Case& c : cases) {
        DiceSteering d;
        d.notSixCount = static_cast<int8_t>(c.counter);
        EXPECT_EQ(d.NextRule(c.home), c.rule) << c.home << "/" << c.counter;
    }
}

TEST(DiceSteeringTest, ForcedSixIgnoresPreferredFacesAndResetsTheCounter) {
    engine::Random random(1);
    DiceSteering d;
    d.notSixCount = 5;
    EXPECT_EQ(d.Roll(random, true, Faces({1, 2})), 6);
    EXPECT_EQ(d.notSixCount, 0);
}

TEST(DiceSteeringTest, LikelySixGivesTwentyChancesInTwentyFive) {
    engine::Random random(2);
    std::array<int, 7> counts{};
    const int n = 25000;
    for (int i = 0; i < n; ++i) {
        // A fresh object each time, because Roll moves the counter away from 4.
        DiceSteering d;
        d.notSixCount = 4;
        const int face = d.Roll(random, true, Faces({2}));
        ++counts[face];
        EXPECT_EQ(d.notSixCount, face == 6 ? 0 : 5);
    }
    // 20 / 25 = 0.8 for a six and 1 / 25 = 0.04 for each other face. Preferring 2 changes nothing
    // under this rule. The margins are about six standard deviations wide.
    EXPECT_NEAR(counts[6] / double(n), 0.8, 0.015);
    for (int f = 1; f <= 5; ++f) EXPECT_NEAR(counts[f] / double(n), 0.04, 0.008) << f;
}

TEST(DiceSteeringTest, NoSixDrawsFromThePreferredFacesWithoutSix) {
    engine::Random random(3);
    std::array<int, 7> counts{};
    for (int i = 0; i < 5000; ++i) {
        DiceSteering d;
        // The counter starts at 0, which gives NoSix. Taking 6 out of {6} leaves no preference, so
        // the draw falls back to faces 1 to 5.
        ++counts[d.Roll(random, true, Faces({6}))];
        EXPECT_EQ(d.notSixCount, 1);
    }
    EXPECT_EQ(counts[6], 0);
    for (int f = 1; f <= 5; ++f)
        EXPECT_NEAR(counts[f] / 5000.0, 0.2, 0.03) << "even faces 1-5 for P={6}: " << f;

    for (int i = 0; i < 200; ++i) {
        DiceSteering d;
        // Only 3 remains once 6 is taken out, so the result is certain.
        const int face = d.Roll(random, true, Faces({3, 6}));
        EXPECT_EQ(face, 3);
    }
}

TEST(DiceSteeringTest, FreeRuleDrawsAnyPreferredFaceIncludingSix) {
    engine::Random random(4);
    std::array<int, 7> counts{};
    for (int i = 0; i < 6000; ++i) {
        DiceSteering d;
        d.notSixCount = 2;
        // An empty list means no preference: at counter 2 the six faces share the draw evenly.
        ++counts[d.Roll(random, false, FaceList{})];
    }
    for (int f = 1; f <= 6; ++f) EXPECT_NEAR(counts[f] / 6000.0, 1 / 6.0, 0.03) << f;
    std::array<int, 7> preferred{};
    for (int i = 0; i < 2000; ++i) {
        DiceSteering d;
        d.notSixCount = 2;
        ++preferred[d.Roll(random, true, Faces({4, 6}))];
    }
    EXPECT_EQ(preferred[4] + preferred[6], 2000);
    EXPECT_NEAR(preferred[6] / 2000.0, 0.5, 0.05);
}

TEST(DiceSteeringTest, CounterStopsWithoutTokensAtHome) {
    engine::Random random(5);
    DiceSteering d;
    d.notSixCount = 3;
    d.Roll(random, false, Faces({2}));
    EXPECT_EQ(d.notSixCount, 3);
    d.notSixCount = 0;
    // With no token at home the counter stays at 0, so NoSix applies to each of these rolls.
    for (int i = 0; i < 100; ++i) EXPECT_NE(d.Roll(random, false, FaceList{}), 6) << "no six until a capture";
}

TEST(DiceSteeringTest, WithTokensAtHomeASixComesWithinSixRollsButNeverFirst) {
    engine::Random random(6);
    for (int trial = 0; trial < 2000; ++trial) {
        DiceSteering d;
        int rolls = 0;
        int face = 0;
        do {
            face = d.Roll(random, true, FaceList{});
            ++rolls;
            if (rolls == 1) {
                EXPECT_NE(face, 6);
            }
        } while (face != 6);
        // The counter runs from 0 to 5 over the first six rolls: the first can't be a six, and the
        // sixth is forced at 5.
        EXPECT_LE(rolls, 6);
        EXPECT_EQ(d.notSixCount, 0);
        EXPECT_NE(d.Roll(random, true, FaceList{}), 6) << "never a six right after a six";
    }
}

TEST(DiceSteeringTest, EverySecondRollMakesABoxDue) {
    DiceSteering d;
    const bool expected[] = {false, true, false, true, false, true};
    for (bool due : expected) EXPECT_EQ(d.CountBoxRoll(), due);
    // A due box sets the count back, so the pattern repeats from 0.
    EXPECT_EQ(d.BoxCount, 0);
}

}  // namespace
