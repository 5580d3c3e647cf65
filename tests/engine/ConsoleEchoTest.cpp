#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/Debug.h"

using engine::Debug;
using engine::LogSeverity;

namespace {

TEST(ConsoleEchoTest, ColourTagsComeOutAndOtherBracketsStay) {
    const std::pair<const char*, const char*> cases[] = {
        {"<color=#F5A9E1>12:00:00.000 UIHomeView  OnShow</color>", "12:00:00.000 UIHomeView  OnShow"},
        {"a <color=#ff0000ff>red</color> and <color=#00FFFF>cyan</color> word", "a red and cyan word"},
        {"</color></color>", ""},
        {"x < 3 and <b>bold</b>", "x < 3 and <b>bold</b>"},
        // An opening tag that never closes its bracket is not a tag.
        {"<color=#ff0000ff", "<color=#ff0000ff"},
        {"中文 <color=#008000ff>绿色</color>", "中文 绿色"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Debug::StripColorTags(in), out) << in;
}

TEST(ConsoleEchoTest, BelowTheEchoLevelOnlyTheHooksSeeAMessage) {
    std::vector<std::tuple<std::string, LogSeverity>> seen;
    const int hook = Debug::AddMainThreadHook(
        [&](const std::string& text, const std::string&, LogSeverity severity) { seen.emplace_back(text, severity); });
    const LogSeverity before = Debug::EchoLevel();
    Debug::SetEcho(true);
    Debug::SetEchoLevel(LogSeverity::Warning);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Debug::Log("<color=#F5A9E1>a debug line</color>");
    Debug::LogWarning("<color=#ff0000ff>a warning</color>");
    Debug::LogError("an error");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    Debug::SetEchoLevel(before);
    Debug::RemoveHook(hook);

    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "a warning\nan error\n") << "no markup, and no stack trace on the terminal";
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(std::get<0>(seen[0]), "<color=#F5A9E1>a debug line</color>") << "the hooks keep every line as logged";
    EXPECT_EQ(std::get<1>(seen[1]), LogSeverity::Warning);
}

}  // namespace
