/*
 * Loads JSON text into the one shared settings instance and checks dotted lookups through nested
 * objects, with the caller's fallback returned when the value is absent or not a string.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "shell/BuildSettings.h"

using Framework::BuildSettings;

TEST(BuildSettingsTest, ReadsDottedPathsAndFallsBackOnBadInput) {
    engine::Debug::SetEcho(false);
    BuildSettings& s = BuildSettings::Instance();
    ASSERT_TRUE(s.LoadFromText(R"({"saveKey":"abc","sdk":{"Af_id":"X1","n":3}})"));
    EXPECT_EQ(s.GetString("saveKey"), "abc");
    EXPECT_EQ(s.GetString("sdk.Af_id"), "X1");
    EXPECT_EQ(s.GetString("sdk.n", "dflt"), "dflt");  // not a string
    EXPECT_EQ(s.GetString("sdk.missing", "dflt"), "dflt");
    EXPECT_FALSE(s.Has("saveKey.deeper"));

    // A failed load also drops the earlier values: saveKey was "abc" above and now reads as empty.
    EXPECT_FALSE(s.LoadFromText("{not json"));
    EXPECT_EQ(s.GetString("saveKey"), "");
    engine::Debug::SetEcho(true);
}

TEST(BuildSettingsTest, TheDevelopmentFileCarriesAWellFormedSaveKey) {
    BuildSettings& s = BuildSettings::Instance();
    ASSERT_TRUE(s.Load(BuildSettings::DefaultPath()));
    EXPECT_EQ(s.GetString("saveKey").size(), 44u);
    EXPECT_EQ(s.GetString("saveKey").back(), '=');
}
