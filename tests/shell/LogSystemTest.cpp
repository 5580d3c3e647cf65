#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/Application.h"
#include "engine/LocalClock.h"
#include "shell/FileLogOutput.h"
#include "shell/LogSystem.h"
#include "shell/MyLog.h"

using Framework::FileLogLimits;
using Framework::FileLogOutput;
using Framework::LogData;
using Framework::LogLevel;
using Framework::LogSystem;
using Framework::MyLog;

namespace {

const std::string kErrorStart =
    "--------------------------------------Error--------------------------------------------------------";
const std::string kErrorEnd =
    "-------------------------------------Error End-----------------------------------------------------";
// How file lines and MyLog prefixes read at the pinned time below.
const std::string kNow = "3/7/2026 9:05:02 AM";
// MyLog puts this in front of the message, while the date comes from the file output. A line
// logged through MyLog therefore carries the time twice, and one logged elsewhere only once.
const std::string kLogTime = "09:05:02.045 ";

class LogSystemTest : public shelltest::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // 2026-03-07 09:05:02.045 local, in UTC+8.
        engine::SetLocalClock(std::make_shared<engine::ManualLocalClock>(1772845502045LL, 8 * 60));
        // Comes after the clock is pinned, so an instance created in the test takes its file name
        // from the pinned time.
        LogSystem::ResetInstance();
    }
    void TearDown() override {
        // Objects (and with them the writer threads) go before the clock they read.
        WorldTest::TearDown();
        LogSystem::ResetInstance();
        engine::SetLocalClock(nullptr);
    }

    // The name is built from the pinned time without leading zeros: month 3, day 7, 09:05:02
    // become 2026_3_7_9_5_2.
    std::filesystem::path LogFile() const { return dir.path / "Log" / "2026_3_7_9_5_2.txt"; }

    // Being a member, the folder is deleted after TearDown has run, when the log objects writing
    // into it are already gone.
    shelltest::TempDir dir{"log"};
};

TEST_F(LogSystemTest, FileNameUsesPlainNumbers) {
    engine::LocalDateTime t;
    t.year = 2026;
    t.month = 3;
    t.day = 7;
    t.hour = 9;
    t.minute = 5;
    t.second = 2;
    EXPECT_EQ(FileLogOutput::FileNameFor(t), "2026_3_7_9_5_2");
    t.month = 12;
    t.hour = 23;
    t.second = 59;
    EXPECT_EQ(FileLogOutput::FileNameFor(t), "2026_12_7_23_5_59");
}

TEST_F(LogSystemTest, EightThreadsWriteEveryLineExactlyOnce) {
    LogSystem* logSystem = LogSystem::Instance();
    ASSERT_NE(logSystem, nullptr);
    logSystem->Init(dir.path);

    constexpr int kThreads = 8;
    constexpr int kLines = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                MyLog::Log("t" + std::to_string(t) + " line " + std::to_string(i));
            // Only one thread logs an error, so exactly one error block is expected among the
            // lines of the others.
            if (t == 3) MyLog::LogError("t3 failed");
        });
    }
    for (int i = 0; i < kLines; ++i) MyLog::Log("main line " + std::to_string(i));
    for (auto& th : threads) th.join();
    // Running the quit callback closes the log, so the lines still waiting are in the file before
    // it is read.
    logSystem->ApplicationQuitCallback.Invoke();

    const std::vector<std::string> lines = shelltest::ReadLines(LogFile());
    std::map<std::string, int> seen;
    // Counting whole lines exposes both kinds of failure: a lost line reads as 0, since the map
    // creates missing keys with zero, and a repeated or torn one also misses the expected count of
    // 1.
    for (const std::string& line : lines) ++seen[line];
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kLines; ++i) {
            const std::string expected =
                kNow + " [I] " + kLogTime + "t" + std::to_string(t) + " line " + std::to_string(i);
            ASSERT_EQ(seen[expected], 1) << expected;
        }
    }
    for (int i = 0; i < kLines; ++i)
        ASSERT_EQ(seen[kNow + " [I] " + kLogTime + "main line " + std::to_string(i)], 1);

    // The error block: start line, message, empty line, the stack trace, end line.
    const auto at = std::find(lines.begin(), lines.end(), kNow + " [E] " + kLogTime + "t3 failed");
    ASSERT_NE(at, lines.end());
    ASSERT_NE(at, lines.begin());
    EXPECT_EQ(*(at - 1), kErrorStart);
    // Guards the two reads below, which would run past the end if the block were cut short.
    ASSERT_LT(at + 2, lines.end());
    EXPECT_EQ(*(at + 1), "");
    EXPECT_NE(*(at + 2), "");  // the trace's first frame
    const auto end = std::find(at, lines.end(), kErrorEnd);
    EXPECT_NE(end, lines.end());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kErrorStart), 1);

    // Closing logs its own line, which is still written.
    EXPECT_EQ(lines.back(), kNow + " [I] " + kLogTime + "关闭日志写入~~");
}

TEST_F(LogSystemTest, LineFormatsByLevel) {
    {
        // The inner scope destroys the output before the file is read, which ends the writing.
        FileLogOutput output(dir.path);
        output.Log({"warned", "at a\nat b", LogLevel::WARNING});
        // A warning's trace is written even when it is empty, which leaves a blank line after the
        // message.
        output.Log({"quiet warning", "", LogLevel::WARNING});
        // ASSERT entries come out marked [I] and without their trace, just like LOG entries. Only
        // warnings and errors print one, and an error puts a blank line before it.
        output.Log({"asserted", "ignored", LogLevel::ASSERT});
        output.Log({"failed", "at c", LogLevel::ERROR});
        output.Log({"said", "ignored", LogLevel::LOG});
    }
    EXPECT_EQ(shelltest::ReadAll(LogFile()), kNow + " [W] warned\nat a\nat b\n" +   //
                                                 kNow + " [W] quiet warning\n\n" +  //
                                                 kNow + " [I] asserted\n" +         //
                                                 kErrorStart + "\n" +               //
                                                 kNow + " [E] failed\n\n" +         //
                                                 "at c\n" + kErrorEnd + "\n" +      //
                                                 kNow + " [I] said\n");
}

// A web page has no threads: there the output writes each record before Log returns, in the
// same form, and still drops what comes after Close.
TEST_F(LogSystemTest, WithoutAWriterThreadEachRecordIsInTheFileWhenLogReturns) {
    FileLogOutput output(dir.path, {}, /*writerThread=*/false);
    output.Log({"said", "ignored", LogLevel::LOG});
    EXPECT_EQ(shelltest::ReadAll(LogFile()), kNow + " [I] said\n");
    output.Log({"failed", "at c", LogLevel::ERROR});
    const std::string text = shelltest::ReadAll(LogFile());
    EXPECT_EQ(text, kNow + " [I] said\n" + kErrorStart + "\n" + kNow + " [E] failed\n\n" + "at c\n" + kErrorEnd + "\n");
    output.Close();
    output.Log({"after close", "", LogLevel::LOG});
    EXPECT_EQ(shelltest::ReadAll(LogFile()), text);
}

TEST_F(LogSystemTest, ASecondStartInTheSameSecondReplacesTheFile) {
    {
        FileLogOutput first(dir.path);
        first.Log({"first run", "", LogLevel::LOG});
    }
    // The pinned clock gives both outputs the same name. The second one starts the file afresh
    // instead of appending, so the text of the first run disappears.
    FileLogOutput second(dir.path);
    EXPECT_EQ(second.FilePath(), LogFile());
    second.Log({"second run", "", LogLevel::LOG});
    second.Close();
    const std::string text = shelltest::ReadAll(LogFile());
    EXPECT_EQ(text.find("first run"), std::string::npos);
    EXPECT_NE(text.find("second run"), std::string::npos);
    // After Close a message is dropped without reopening the file, so the content read above must
    // stay identical.
    second.Log({"after close", "", LogLevel::LOG});
    EXPECT_EQ(shelltest::ReadAll(LogFile()), text);
}

TEST_F(LogSystemTest, QuitClosesTheFileAndEndsTheSingleton) {
    LogSystem* logSystem = LogSystem::Instance();
    logSystem->Init(dir.path);
    // Goes to the engine directly and not through MyLog, so the expected line below has no time
    // prefix.
    engine::Debug::LogWarning("engine warning");
    LogSystem::Assert(true, "holds");
    LogSystem::Assert(false, "does not hold");
    // Quitting the application closes the file and ends the singleton, after which Instance
    // returns null instead of creating a new one.
    engine::Application::Instance().Quit();

    EXPECT_EQ(LogSystem::Instance(), nullptr);
    const std::vector<std::string> lines = shelltest::ReadLines(LogFile());
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has(kNow + " [W] engine warning"));
    EXPECT_FALSE(has(kNow + " [E] " + kLogTime + "holds"));
    EXPECT_TRUE(has(kNow + " [E] " + kLogTime + "does not hold"));
    // Compares only the start of the line, because whatever follows "Stack Info:" varies with the
    // call stack.
    const bool quitLine = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind(kNow + " [I] " + kLogTime + "LogSystem OnApplicationQuitStack Info:", 0) == 0;
    });
    EXPECT_TRUE(quitLine);
    EXPECT_TRUE(has(kNow + " [I] " + kLogTime + "关闭日志写入~~"));
}

TEST_F(LogSystemTest, AFileThatCannotBeOpenedIsLoggedAndIgnored) {
    // A regular file takes the name of the log folder, so no file can be opened below it. The
    // temporary stream closes at the end of this statement.
    std::ofstream(dir.path / "Log") << "a file where the folder should be";
    int errors = 0;
    const int hook =
        engine::Debug::AddThreadedHook([&](const std::string&, const std::string&, engine::LogSeverity s) {
            errors += s == engine::LogSeverity::Error;
        });
    FileLogOutput output(dir.path);
    engine::Debug::RemoveHook(hook);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(output.IsRunning());
    // With no writer running, logging and closing must still be callable and do nothing.
    output.Log({"dropped", "", LogLevel::LOG});
    output.Close();
}

// A start keeps the newest logs of earlier starts within both bounds and leaves other files alone.
TEST_F(LogSystemTest, EarlierLogsAreKeptWithinTheBounds) {
    struct Case {
        size_t maxFiles;
        uintmax_t maxBytes;
        size_t fileBytes;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {5, 1u << 20, 100, {"old21.txt", "old22.txt", "old23.txt", "old24.txt"}},  // the count bounds
        {20, 1000, 400, {"old23.txt", "old24.txt"}},                                 // the bytes bound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxFiles);
        const std::filesystem::path folder = dir.path / "Log";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const auto start = std::filesystem::file_time_type::clock::now() - std::chrono::hours(100);
        for (int i = 0; i < 25; ++i) {
            const std::filesystem::path file = folder / ("old" + std::to_string(i) + ".txt");
            std::ofstream(file) << std::string(c.fileBytes, 'x');
            std::filesystem::last_write_time(file, start + std::chrono::hours(i));
        }
        std::ofstream(folder / "notes.md") << std::string(5000, 'y');
        FileLogLimits limits;
        limits.maxFiles = c.maxFiles;
        limits.maxBytes = c.maxBytes;
        FileLogOutput output(dir.path, limits);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = c.kept;
        expected.push_back(LogFile().filename().string());
        expected.push_back("notes.md");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
        output.Close();
    }
}

// File logging stops, with one line saying why, when the disk runs short of the room saves need or
// this start's file reaches its bound; nothing is written after that line.
TEST_F(LogSystemTest, FileLoggingStopsBeforeTakingTheRoomOfSaves) {
    struct Case {
        const char* name;
        uintmax_t maxBytes;
        bool diskFills;
        std::string reason;
    };
    const Case cases[] = {
        {"disk", 1u << 20, true, "less than 64 MB are free on the disk"},
        {"file", 300, false, "this start's log file reached 300 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path / "Log");
        auto freeBytes = std::make_shared<std::atomic<uintmax_t>>(uintmax_t{1} << 40);
        FileLogLimits limits;
        limits.maxBytes = c.maxBytes;
        limits.freeSpace = [freeBytes](const std::filesystem::path&) { return freeBytes->load(); };
        FileLogOutput output(dir.path, limits);
        output.Log({"one", "", LogLevel::ERROR});  // an error is written at once
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (shelltest::ReadAll(LogFile()).find("one") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        if (c.diskFills) freeBytes->store(10u << 20);
        for (int i = 0; i < 50; ++i) output.Log({"line " + std::to_string(i), "", LogLevel::LOG});
        output.Close();
        const std::string text = shelltest::ReadAll(LogFile());
        const std::string stop = " [W] Log file writing stops: " + c.reason + "\n";
        ASSERT_NE(text.find(stop), std::string::npos) << text;
        EXPECT_TRUE(text.ends_with(stop)) << "the stop line is the last one";
        EXPECT_LE(text.size(), c.maxBytes + stop.size() + kNow.size());
    }
}

}  // namespace
