#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Debug.h"
#include "engine/Preferences.h"

namespace fs = std::filesystem;
using engine::Preferences;

namespace {

class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // The process id and the test name keep runs side by side from sharing a directory.
        dir = fs::temp_directory_path() / ("quadrace-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = dir / "Preferences.json";
    }
    void TearDown() override {
        fs::remove_all(dir);
        engine::Debug::SetEcho(true);
    }
    // A missing file reads as an empty string, the same as an empty one.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    fs::path file;
};

TEST_F(PreferencesTest, RoundTripThroughTheFile) {
    {
        Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("musicVolume", 1), 1);
        prefs.SetInt("musicVolume", 0);
        prefs.SetInt("min", INT32_MIN);
        prefs.SetInt("max", INT32_MAX);
        prefs.SetString("AllCashText", "12,345.67");
        prefs.SetInt("gone", 5);
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.HasUnsavedChanges());
        prefs.SetInt("unsaved", 1);
    }
    Preferences again(file);
    EXPECT_EQ(again.GetInt("musicVolume", 1), 0);
    EXPECT_EQ(again.GetInt("min"), INT32_MIN);
    EXPECT_EQ(again.GetInt("max"), INT32_MAX);
    EXPECT_EQ(again.GetString("AllCashText"), "12,345.67");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_FALSE(again.HasKey("unsaved")) << "changes stay in memory until Save";
    EXPECT_EQ(again.GetInt("AllCashText", -3), -3) << "a value of another kind reads as the default";
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_NE(entry.path().extension(), ".tmp") << "no temporary file is left behind";
}

TEST_F(PreferencesTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Cut-off JSON, valid JSON that is not an object, and an empty file are treated alike.
    for (const std::string damaged : {"{\"clipVolume\": 1,", "[1, 2]", ""}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the text is written out
        // before Preferences opens the file.
        std::ofstream(file) << damaged;

        Preferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("clipVolume")) << damaged;
        EXPECT_EQ(Read(dir / "Preferences.json.damaged"), damaged) << "the damaged file is kept";
        prefs.SetInt("clipVolume", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(file).GetInt("clipVolume"), 1);

        std::ofstream(file) << "garbage";
        Preferences second(file);
        EXPECT_TRUE(fs::exists(dir / "Preferences.json.damaged-2"))
            << "an earlier damaged copy is not overwritten";
    }
}

TEST_F(PreferencesTest, ValuesOutsideThe32BitRangeReadAsTheDefault) {
    fs::create_directories(dir);
    std::ofstream(file)
        << R"({"big": 4294967296, "neg": -2147483649, "float": 1.5, "ok": 7, "keep": {"x": 1}})";
    Preferences prefs(file);
    // Cut to 32 bits, 4294967296 would become 0 and -2147483649 would become 2147483647; getting
    // the default shows that neither is wrapped.
    EXPECT_EQ(prefs.GetInt("big", -1), -1);
    EXPECT_EQ(prefs.GetInt("neg", -1), -1);
    EXPECT_EQ(prefs.GetInt("float", -1), -1);
    EXPECT_EQ(prefs.GetInt("ok", -1), 7);
    prefs.SetInt("ok", 8);
    ASSERT_TRUE(prefs.Save());
    EXPECT_NE(Read(file).find("\"keep\""), std::string::npos) << "entries it does not understand are kept";
}

// Files no game writes: too deep to write back without running out of stack, too large, or so
// many keys that a quadratic load would take minutes. Each is moved aside; the store starts empty
// and saves normally.
TEST_F(PreferencesTest, HostileFilesAreMovedAsideAndTheStoreStaysUsable) {
    const std::string deep = "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    std::string large = "{";
    for (int i = 0; large.size() <= Preferences::kMaxFileBytes; ++i) large += "\"key" + std::to_string(i) + "\":1,";
    large += "\"end\":1}";
    struct Case {
        const char* name;
        std::string text;
    };
    for (const Case& c : {Case{"deep", deep}, Case{"large", large}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file) << c.text;
        Preferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_FALSE(prefs.HasKey("key0"));
        EXPECT_EQ(fs::file_size(dir / "Preferences.json.damaged"), c.text.size()) << "kept whole";
        prefs.SetInt("clipVolume", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(file).GetInt("clipVolume"), 1);
    }
}

// Nesting up to the limit is read and written back; many keys load and keep their first order,
// and a repeated key takes its last value in its first place.
TEST_F(PreferencesTest, NestingWithinTheLimitAndManyKeysRoundTrip) {
    fs::create_directories(dir);
    const int depth = Preferences::kMaxDepth - 1;
    std::string text = "{\"nested\":" + std::string(depth, '[') + "7" + std::string(depth, ']');
    for (int i = 0; i < 50000; ++i) text += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
    text += ",\"k5\":-5}";
    std::ofstream(file) << text;
    {
        Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("k49999"), 49999);
        EXPECT_EQ(prefs.GetInt("k5"), -5);
        prefs.DeleteKey("k0");
        ASSERT_TRUE(prefs.Save());
    }
    const std::string saved = Read(file);
    EXPECT_NE(saved.find(std::string(depth, '[') + "7"), std::string::npos);
    EXPECT_LT(saved.find("\"k5\""), saved.find("\"k6\""));
    Preferences again(file);
    EXPECT_FALSE(again.HasKey("k0"));
    EXPECT_EQ(again.GetInt("k1"), 1);
    EXPECT_EQ(again.GetInt("k5"), -5);
}

}  // namespace
