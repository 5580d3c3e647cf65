/*
 * Checks that Preferences keeps values across a save and reload, moves damaged files aside and
 * refuses integers it cannot hold. Each test works on Preferences.json in its own temporary
 * directory, fills it through the store or by hand, and opens a Preferences on that path to see
 * what is read back. SetUp only removes the directory, so the store itself has to create it before
 * it can save to a new place.
 */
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
        // The scope ends the first store before the second one opens, and its destructor must not
        // write the unsaved key.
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
    EXPECT_FALSE(fs::exists(dir / "Preferences.json.tmp"));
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

}  // namespace
