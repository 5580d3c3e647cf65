#include <gtest/gtest.h>

#include <cstdint>

#include "engine/Debug.h"
#include "engine/Platform.h"

using engine::Platform;

namespace {

class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Debug::SetEcho(false); }
    void TearDown() override {
        Platform::Reset();
        engine::Debug::SetEcho(true);
    }
};

TEST_F(PlatformTest, NumberFormatsFollowTheCulture) {
    struct Case {
        const char* culture;
        double value;
        const char* format;
        const char* expected;
    };
    // Among the edge cases, -0.001 rounds to zero and drops its sign, 999.996 carries over into a
    // new group as 1,000.00, and N without digits gives two decimals.
    const Case cases[] = {
        {"en-US", 1234, "N0", "1,234"},
        {"en-US", 1234.567, "N2", "1,234.57"},
        {"en-US", 0, "N2", "0.00"},
        {"en-US", 999.996, "N2", "1,000.00"},
        {"en-US", 0.125, "N2", "0.13"},  // an exact midpoint rounds away from zero
        {"en-US", 2.5, "N0", "3"},
        {"en-US", -1234567.891, "N2", "-1,234,567.89"},
        {"en-US", -0.001, "N2", "0.00"},
        {"en-US", 123456789012.0, "N0", "123,456,789,012"},
        {"en-US", -42, "N2", "-42.00"},
        {"en-US", 1e16, "N0", "10,000,000,000,000,000"},
        {"en-US", 12.3, "F2", "12.30"},
        {"en-US", 1234.5, "N", "1,234.50"},
        {"de-DE", 1234.567, "N2", "1.234,57"},
        {"de-DE", 1234567, "N0", "1.234.567"},
        {"fr-FR", 1234.5, "N2", "1\u202f234,50"},
    };
    for (const Case& c : cases) {
        // A refused culture would leave the previous one in force, so the test stops here rather
        // than format under the wrong rules.
        ASSERT_TRUE(Platform::SetCulture(c.culture));
        EXPECT_EQ(Platform::FormatNumber(c.value, c.format), c.expected)
            << c.culture << " " << c.value << " " << c.format;
    }
    // The table ends on fr-FR; en-US is set again so that the refused xx-XX can be seen to leave
    // it unchanged.
    Platform::SetCulture("en-US");
    EXPECT_FALSE(Platform::SetCulture("xx-XX"));
    EXPECT_EQ(Platform::Culture().name, "en-US");
    EXPECT_EQ(Platform::FormatNumber(5, "Q9"), "5.00") << "an unknown format is logged and falls back";
}

// Hundredths are formatted in whole numbers, so every 32-bit balance and beyond shows exactly.
TEST_F(PlatformTest, HundredthsAreExact) {
    struct Case {
        const char* culture;
        int64_t hundredths;
        const char* expected;
    };
    const Case cases[] = {
        {"en-US", 0, "0.00"},
        {"en-US", 5, "0.05"},
        {"en-US", 123456789, "1,234,567.89"},
        {"en-US", 6553606, "65,536.06"},
        {"en-US", 2147483647, "21,474,836.47"},
        {"en-US", -1050, "-10.50"},
        {"en-US", INT64_MIN, "-92,233,720,368,547,758.08"},
        {"de-DE", 123456789, "1.234.567,89"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Platform::SetCulture(c.culture));
        EXPECT_EQ(Platform::FormatHundredths(c.hundredths), c.expected) << c.hundredths;
    }
    Platform::SetCulture("en-US");
}

TEST_F(PlatformTest, OpenUrlIsRecordedAndHandedToTheBackend) {
    std::vector<std::string> opened;
    Platform::SetUrlHandler([&](const std::string& url) { opened.push_back(url); });
    Platform::OpenURL("https://example.org/privacy");
    Platform::OpenURL("");
    Platform::OpenURL("https://example.org/\nrm");
    // Of the three calls only the first gets through: an empty string and one with a line break
    // reach neither the handler nor the record.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy"}));
    EXPECT_EQ(Platform::OpenedUrls(), opened);
}

TEST_F(PlatformTest, SafeAreaDefaultsToTheScreen) {
    Platform::SetScreenSize(1080, 2400);
    EXPECT_EQ(Platform::SafeArea(), (engine::Rect{0, 0, 1080, 2400}));
    Platform::SetSafeArea({0, 40, 1080, 2300});
    EXPECT_EQ(Platform::SafeArea().y, 40);
    Platform::SetPersistentDataPath("/tmp/q");
    EXPECT_EQ(Platform::PersistentDataPath(), "/tmp/q");
}

}  // namespace
