/*
 * Captures what MyLog sends to the engine's Debug output through a hook and checks text and
 * severity against a pinned local clock. The hook fills a list in the fixture, in call order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/LocalClock.h"
#include "shell/MyLog.h"

using Framework::DebugColorType;
using Framework::MyLog;

namespace {

struct Captured {
    std::string text;
    engine::LogSeverity severity;
};

class MyLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // 2026-03-07 09:05:02.045 local, in UTC+8.
        engine::SetLocalClock(std::make_shared<engine::ManualLocalClock>(1772845502045LL, 8 * 60));
        hook = engine::Debug::AddThreadedHook([this](const std::string& t, const std::string&, engine::LogSeverity s) {
            seen.push_back({t, s});
        });
    }
    void TearDown() override {
        // The hook captures this fixture, so it has to be removed before the fixture is destroyed.
        engine::Debug::RemoveHook(hook);
        engine::SetLocalClock(nullptr);
        engine::Debug::SetEcho(true);
    }
    int hook = 0;
    std::vector<Captured> seen;
};

TEST_F(MyLogTest, PrefixesLocalTimeWithMilliseconds) {
    EXPECT_EQ(MyLog::GetLogTime(), "09:05:02.045 ");
    MyLog::LogError("boom");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "09:05:02.045 boom");
    EXPECT_EQ(seen[0].severity, engine::LogSeverity::Error);
}

TEST_F(MyLogTest, ColourTagsWrapTimeAndMessage) {
    MyLog::LogColor("hi", DebugColorType::Pink);
    // The value 7 has no colour assigned, so the message is replaced by an error text without tags
    // or time prefix. The caller's "hi" is not logged at all.
    MyLog::LogColor("hi", static_cast<DebugColorType>(7));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "<color=#F5A9E1>09:05:02.045 hi</color>");
    EXPECT_EQ(seen[0].severity, engine::LogSeverity::Info);
    EXPECT_EQ(seen[1].text, "未知的Debug颜色~~~~~");
    EXPECT_EQ(seen[1].severity, engine::LogSeverity::Error);
}

}  // namespace
