#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/SimCommandLine.h"

namespace {

SimParse ParseSimWords(std::vector<std::string> words, SimCommandLine& out) {
    words.insert(words.begin(), "quadrace-sim");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    ::testing::internal::CaptureStderr();
    const SimParse parsed = ParseSimCommandLine(static_cast<int>(argv.size()), argv.data(), out);
    ::testing::internal::GetCapturedStderr();
    return parsed;
}

// Each bad value is refused, and a number too large for 64 bits is refused rather than wrapped.
TEST(SimCommandLineTest, RefusesBadOutOfRangeAndMisplacedOptions) {
    struct Case {
        std::vector<std::string> words;
        SimParse expected;
    };
    const Case cases[] = {
        {{"--help"}, SimParse::Help},
        {{"--matches", "10", "-h"}, SimParse::Help},
        {{"--matches", "99999999999999999999999"}, SimParse::Error},
        {{"--matches", "-99999999999999999999999"}, SimParse::Error},
        {{"--matches", "0"}, SimParse::Error},
        {{"--matches", "12x"}, SimParse::Error},
        {{"--matches", ""}, SimParse::Error},
        {{"--seed", "9223372036854775808"}, SimParse::Error},
        {{"--seed", "9223372036854775807"}, SimParse::Run},
        {{"--jobs", "0"}, SimParse::Error},
        {{"--jobs", "3"}, SimParse::Run},
        {{"--game", "--jobs", "3"}, SimParse::Error},
        {{"--players", "5"}, SimParse::Error},
        {{"--mode", "Computer_Classic,Online_Classic"}, SimParse::Error},
        {{"--game", "--mode", "Computer_Classic,Online_Classic"}, SimParse::Error},
        {{"--game", "--report", "r", "--mode", "Computer_Classic,Bogus"}, SimParse::Error},
        {{"--game", "--report", "r", "--data-dir", "d"}, SimParse::Error},
        {{"--career-matches", "5"}, SimParse::Error},
        {{"--data-dir", "d"}, SimParse::Error},
        {{"--matches"}, SimParse::Error},
        {{"--game", "--worker-career", "2"}, SimParse::Error},
    };
    for (const Case& c : cases) {
        std::string words;
        for (const std::string& w : c.words) words += w + " ";
        SCOPED_TRACE(words);
        SimCommandLine o;
        EXPECT_EQ(ParseSimWords(c.words, o), c.expected);
    }
}

TEST(SimCommandLineTest, ReadsAReportsModesJobsAndCareerLength) {
    SimCommandLine o;
    ASSERT_EQ(ParseSimWords({"--game", "--report", "out", "--mode", "Computer_Classic,Online_Classic",
                             "--jobs", "6", "--career-matches", "25", "--matches", "1000", "--seed", "4"},
                            o),
              SimParse::Run);
    EXPECT_TRUE(o.game);
    EXPECT_EQ(o.reportDir, "out");
    EXPECT_EQ(o.modes, (std::vector<MatchMode>{MatchMode::Computer_Classic, MatchMode::Online_Classic}));
    EXPECT_EQ(o.mode, MatchMode::Computer_Classic);
    EXPECT_EQ(o.jobs, 6);
    EXPECT_EQ(o.careerMatches, 25);
    EXPECT_EQ(o.matches, 1000);
    EXPECT_EQ(o.seed, 4u);
}

}  // namespace
