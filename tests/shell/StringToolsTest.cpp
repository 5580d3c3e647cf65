/*
 * Pins down how strings are cut from either end and how text is replaced. Positions are counted in
 * UTF-8 characters, not bytes, and a request for more characters than there are throws instead of
 * returning a shorter string.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "shell/StringTools.h"

using Framework::StringTools;

namespace {

TEST(StringToolsTest, SlicesFromTheEndAndTheStart) {
    EXPECT_EQ(StringTools::GetStringByLastButN("a1b2c3d4e5f6", 5), "4e5f6");
    EXPECT_EQ(StringTools::GetStringByLastButN("abcde", 5), "abcde");
    EXPECT_EQ(StringTools::GetStringByLastButN("abc", 0), "");
    EXPECT_EQ(StringTools::GetStringByStartN("abcdef", 2), "ab");
    EXPECT_EQ(StringTools::GetCharByLast("abc"), "c");
    EXPECT_EQ(StringTools::GetCharByLastButOne("abc"), "b");
    // Counting from the end starts at one: 3 in a three-character string is the first character,
    // and 0 is rejected with an exception.
    EXPECT_EQ(StringTools::GetCharByLastButN("abc", 3), "a");
}

TEST(StringToolsTest, CountsCharactersNotBytes) {
    EXPECT_EQ(StringTools::GetStringByLastButN("玩家名字", 2), "名字");
    EXPECT_EQ(StringTools::GetCharByLast("Guest_玩"), "玩");
    EXPECT_EQ(StringTools::GetStringByStartN("é1", 1), "é");
    // A stray continuation byte counts as a character of its own.
    EXPECT_EQ(StringTools::GetStringByLastButN("ab\x80", 2), "b\x80");
}

TEST(StringToolsTest, TooShortStringsRaise) {
    EXPECT_THROW(StringTools::GetStringByLastButN("abcd", 5), std::out_of_range);
    EXPECT_THROW(StringTools::GetStringByStartN("名字", 3), std::out_of_range);
    EXPECT_THROW(StringTools::GetCharByLast(""), std::out_of_range);
    EXPECT_THROW(StringTools::GetCharByLastButN("ab", 0), std::out_of_range);
}

TEST(StringToolsTest, ReplacesEveryOccurrence) {
    EXPECT_EQ(StringTools::ReplaceString("a-b-c", "-", "+"), "a+b+c");
    // The search resumes after each match, so the first two letters become "b" and the single "a"
    // left no longer matches.
    EXPECT_EQ(StringTools::ReplaceString("aaa", "aa", "b"), "ba");
    EXPECT_EQ(StringTools::ReplaceString("abc", "", "x"), "abc");
    EXPECT_EQ(StringTools::ReplaceString("{0}/{0}", "{0}", "名"), "名/名");
}

}  // namespace
