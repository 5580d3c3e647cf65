#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GameFlowFixture.h"
#include "tests/support/GoldenImage.h"
#include "app/driver/DriverScript.h"
#include "engine/SceneManager.h"
#include "loading/GameScreens.h"
#include "shell/UIBase.h"
#include "shell/UIManager.h"
#include "shell/UIRoot.h"

using Framework::UIManager;

namespace {

class ScreensTest : public GameFlow {};

}  // namespace

TEST_F(ScreensTest, EveryScreenOfTheConfigurationLoadsUnderTheLayerOfItsKind) {
    Launch();
    BootToHome();
    Framework::UIRoot* root = Framework::UIRoot::Current();
    ASSERT_NE(root, nullptr);
    for (int i = 0; i < GameScreens::kScreenCount; ++i) {
        const std::string name = GameScreens::kScreenNames[i];
        SCOPED_TRACE(name);
        // The name has to be in the path configuration before the lookup, so a missing entry is
        // told apart from a screen that fails to load.
        EXPECT_EQ(UIManager::Instance().UIPathDic.count(name), 1u);
        Framework::UIBase* screen = UIManager::Instance().GetUIBase(name);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->uiName, name);
        // The layer is chosen by the screen's own base type, so a screen with the wrong type would
        // land under another parent.
        EXPECT_EQ(screen->GetTransform()->GetParent(), root->GetLayer(screen->uiBaseType));
    }
    // Three log texts that must not occur; they are counted over the whole run, including
    // start-up.
    EXPECT_EQ(CountLines("加载的UI"), 0);
    EXPECT_EQ(CountLines("UIPrefab is null"), 0);
    EXPECT_EQ(CountLines("资源中未配置UI"), 0);
}

TEST_F(ScreensTest, TheHomeSettingsButtonOpensTheSettingsAndItsCloseButtonReturnsHome) {
    Launch();
    BootToHome();
    ASSERT_TRUE(driver.Tap("UIHomeView/SettingBtn")) << driver.LastError();
    ASSERT_TRUE(driver.RunUntil([] { return Shown("UISettingView"); }, 3));
    // The pop-up's backdrop now covers the home screen's buttons.
    EXPECT_FALSE(driver.Tap("UIHomeView/SeaSonBtn"));
    // The refusal must come from the covering pop-up. A wrong path would also make the tap fail,
    // but with another message.
    EXPECT_NE(driver.LastError().find("covered by"), std::string::npos) << driver.LastError();
    EXPECT_FALSE(Shown("UISeaSonView"));

    ASSERT_TRUE(driver.Tap("UISettingView/CloseBtn")) << driver.LastError();
    // Waits for the object to become inactive before tapping again, since closing may take several
    // frames.
    ASSERT_TRUE(driver.RunUntil(
        [] { return !UIManager::Instance().GetUIBase("UISettingView")->GetGameObject()->ActiveSelf(); }, 3));
    ASSERT_TRUE(driver.Tap("UIHomeView/SeaSonBtn")) << driver.LastError();
    EXPECT_TRUE(driver.RunUntil([] { return Shown("UISeaSonView"); }, 3));
}

const std::filesystem::path kGoldenDir = QUADRACE_E2E_GOLDEN_DIR;

TEST_F(ScreensTest, TheLoadingAndHomeScreensLookAsTheGoldenImages) {
    Launch();
    // At half a second the bar is about half full; the picture depends on this moment, so changing
    // the wait means a new golden.
    driver.Wait(0.5);
    auto loading = driver.Screenshot("loading.png");
    ASSERT_TRUE(loading);
    // Up to 24 steps of difference in a channel are ignored, and 0.2 percent of the pixels may
    // differ by more.
    EXPECT_TRUE(testsupport::MatchesGolden(*loading, kGoldenDir / "loading.png", 24, 0.002));

    BootToHome();
    auto home = driver.Screenshot("home.png");
    ASSERT_TRUE(home);
    EXPECT_TRUE(testsupport::MatchesGolden(*home, kGoldenDir / "home.png", 24, 0.002));
}

TEST_F(ScreensTest, AScriptDrivesTheGameAndStopsAtItsFirstFailingLine) {
    Launch();
    std::istringstream script(
        "# boot, then open and close the settings\n"
        "until scene 1 within 5\n"
        "until shown UIHomeView\n"
        "tap UIHomeView/SettingBtn\n"
        "until shown UISettingView within 2\n"
        "expect UISettingView/Title = Settings\n"
        "screenshot settings.png\n"
        "tap UISettingView/CloseBtn\n"
        "wait 0.5\n"
        "expect UISettingView/Title = Settings\n"
        "echo never reached\n");
    std::ostringstream out;
    const DriverScript::Result result = DriverScript::Run(driver, script, out);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedLine, 10) << out.str();
    EXPECT_EQ(result.commandsRun, 9);
    EXPECT_NE(result.error.find("no active node"), std::string::npos) << result.error;
    EXPECT_NE(out.str().find("tapped UIHomeView/SettingBtn"), std::string::npos);
    EXPECT_EQ(out.str().find("never reached"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(driver.ScreenshotDir() / "settings.png"));

    // Numbers a script cannot mean: refused before anything runs (no endless wait, no cast out of range).
    const struct {
        const char* line;
        const char* error;
    } badLines[] = {
        {"wait soon", "wait needs a number of seconds (at most 3600)"},
        {"wait inf", "wait needs a number of seconds (at most 3600)"},
        {"wait nan", "wait needs a number of seconds (at most 3600)"},
        {"wait 1e308", "wait needs a number of seconds (at most 3600)"},
        {"wait 3600.5", "wait needs a number of seconds (at most 3600)"},
        {"frames 1e10", "frames needs a count (at most 1000000)"},
        {"frames 1000001", "frames needs a count (at most 1000000)"},
        {"frames -1", "frames needs a count (at most 1000000)"},
        {"until boot-done within 1e9", "within needs a number of seconds (at most 3600)"},
        {"until scene 1e20", "scene needs a build index"},
        {"type UIHomeView/SettingBtn", "type needs <node path> <text>"},
        {"type", "type needs <node path> <text>"},
        // A script that runs nothing tests nothing.
        {"", "the script holds no command"},
        {"# only a comment", "the script holds no command"},
    };
    for (const auto& bad : badLines) {
        std::istringstream line(std::string(bad.line) + "\n");
        EXPECT_EQ(DriverScript::Run(driver, line, out).error, bad.error) << bad.line;
    }
    const DriverScript::Result folder = DriverScript::RunFile(driver, driver.DataDir(), out);
    EXPECT_FALSE(folder.ok);
    EXPECT_EQ(folder.error, "cannot read the script " + driver.DataDir().string() + ": it is a folder");
}
