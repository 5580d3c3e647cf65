/*
 * Drives the home screen, the settings and the leave dialog through the headless driver and checks
 * texts, stored preferences and broadcasts. Each test launches to home first, then acts by tapping
 * or by calling the view directly, and advances time with the driver before it looks at the
 * result. Closing takes time, so tests wait for a screen's object to become inactive as well as
 * for the manager to drop it.
 */
#include <gtest/gtest.h>

#include <string>

#include "AroundFixture.h"
#include "economy/OnlineCounts.h"
#include "economy/SeaSonManager.h"
#include "economy/UICloseGameView.h"
#include "economy/UISettingView.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/ui/Text.h"
#include "match/GameData.h"
#include "match/SeaSonHomeInfo.h"
#include "match/UIHomeView.h"
#include "player/PlayerSystem.h"
#include "shell/AudioManager.h"
#include "shell/EventCenter.h"
#include "shell/UIManager.h"

using Framework::EventCenter;
using Framework::EventMsgType;
using Framework::UIManager;

namespace {

// Joins the digits found anywhere in the text, so a grouped number such as 12,345 reads as 12345.
// Text without digits gives -1, which falls outside every range tested and cannot be mistaken for
// a count of 0.
int32_t CountIn(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? -1 : std::stoi(digits);
}

/// Counts broadcasts of one event while it lives.
struct EventCounter {
    explicit EventCounter(EventMsgType type) : _type(type) {
        EventCenter::AddListener(_type, this, &EventCounter::On);
    }
    // Removes the same listener that the constructor added, so a broadcast after the counter's
    // scope ends does not reach a dead object.
    ~EventCounter() { EventCenter::RemoveListener(_type, this, &EventCounter::On); }
    void On() { ++count; }
    int count = 0;

private:
    EventMsgType _type;
};

class HomeViewTest : public AroundFixture {};

TEST_F(HomeViewTest, OnlineCountsAreTypedInOverAThirdOfASecondFromTheRangesOfTheLocalHour) {
    LaunchToHome();
    auto* home = UIManager::Instance().GetUIForm<UIHomeView>();
    ASSERT_NE(home, nullptr);
    struct Case {
        int hour, minute;
        bool day;
    };
    // The cases sit on both sides of each switch: 7:00 is the first day minute and 22:59 the last.
    // Night and day ranges do not overlap, so a count drawn from the wrong one fails.
    for (const Case c : {Case{6, 59, false}, Case{7, 0, true}, Case{22, 59, true}, Case{23, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        wallClock->SetNow(LocalMillis(2026, 3, 5, c.hour, c.minute));
        home->UpdateOnlinePlayerNum();
        // Read partway through the typing; together with the 0.2 below it makes 0.35 seconds, just
        // past the third of a second the full text needs.
        driver.Wait(0.15);
        const std::string partial = home->Online_Classic_Text->GetText();
        driver.Wait(0.2);
        const std::string classic = home->Online_Classic_Text->GetText();
        const std::string quick = home->Online_Quick_Text->GetText();
        EXPECT_LT(partial.size(), classic.size());
        EXPECT_EQ(classic.rfind("Players: ", 0), 0u) << classic;
        const int32_t classicCount = CountIn(classic), quickCount = CountIn(quick);
        // Rebuilding the text from the parsed count checks its whole format, not only the prefix.
        EXPECT_EQ(classic, OnlineCounts::PlayersText(classicCount));
        if (c.day) {
            EXPECT_TRUE(classicCount >= 10000 && classicCount < 30000) << classic;
            EXPECT_TRUE(quickCount >= 40000 && quickCount < 90000) << quick;
        } else {
            EXPECT_TRUE(classicCount >= 3000 && classicCount < 9000) << classic;
            EXPECT_TRUE(quickCount >= 5000 && quickCount < 15000) << quick;
        }
    }
}

TEST_F(HomeViewTest, RepeatedRefreshesLeaveOneTenMinuteLoop) {
    // Long frames keep the ten simulated minutes cheap: 610 seconds take about 2440 frames.
    LaunchToHome([](DriverOptions& options) { options.frameSeconds = 0.25; });
    auto* home = UIManager::Instance().GetUIForm<UIHomeView>();
    ASSERT_NE(home, nullptr);
    EventCounter seasonChanged(EventMsgType::SeasonChanged);
    // If each refresh left its own loop running, the event would arrive several times at the ten
    // minute mark instead of once.
    home->Refresh();
    home->Refresh();
    home->Refresh();
    EXPECT_TRUE(home->IsOnlineInfoRunning());
    driver.Wait(590);
    EXPECT_EQ(seasonChanged.count, 0);
    // Brings the total to 610 seconds, past the 600 second mark but far short of a second round.
    driver.Wait(20);
    EXPECT_EQ(seasonChanged.count, 1);
    EXPECT_TRUE(home->IsOnlineInfoRunning());
}

TEST_F(HomeViewTest, GameOverRefreshesTheSeasonPanelCups) {
    LaunchToHome();
    auto* home = UIManager::Instance().GetUIForm<UIHomeView>();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->seaSonHomeInfo, nullptr);
    EXPECT_EQ(home->seaSonHomeInfo->RankNum->GetText(), "1");
    PlayerSystem::Instance().AddCupCount(7);
    // Read back instead of assuming 7, so the check does not depend on how many cups the player
    // starts with.
    const int32_t cups = PlayerSystem::Instance().GetCupCount();
    EventCenter::Broadcast<>(EventMsgType::GameOver);
    // Checked with no frame in between, so the panel has to update its cups during the broadcast
    // itself; the countdown is given one frame.
    EXPECT_EQ(home->seaSonHomeInfo->CupProgressText->GetText(), std::to_string(cups));
    driver.Frame();
    EXPECT_EQ(home->seaSonHomeInfo->TimeCountDown->GetText(), SeaSonManager::GetSeasonCountDown());
    driver.Wait(0.5);
    Shot("home");
}

class SmallScreensTest : public AroundFixture {};

TEST_F(SmallScreensTest, SettingsSwitchesAreStoredThroughTheAudioManagerAndLinksOpen) {
    LaunchToHome();
    ASSERT_TRUE(driver.Tap("UIHomeView/SettingBtn")) << driver.LastError();
    ASSERT_TRUE(driver.RunUntil([] { return Shown("UISettingView"); }, 3));
    auto* view = UIManager::Instance().GetUIForm<UISettingView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->clipIsMute);
    EXPECT_FALSE(view->musicIsMute);
    EXPECT_TRUE(view->Sound_Open->ActiveSelf());
    EXPECT_FALSE(view->Sound_Close->ActiveSelf());
    Shot("settings");

    const engine::Preferences& prefs = engine::Preferences::Instance();
    ASSERT_TRUE(driver.Tap("UISettingView/SoundsBtn")) << driver.LastError();
    // The default passed is the value that must not be found, so a key that was never written
    // fails the check. The later read uses 0 for the same reason, as there the stored value has to
    // be 1.
    EXPECT_NE(prefs.GetInt(Framework::AudioManager::kClipVolumeKey, 1), 1);
    EXPECT_TRUE(view->Sound_Close->ActiveSelf());
    EXPECT_FALSE(view->Sound_Open->ActiveSelf());
    ASSERT_TRUE(driver.Tap("UISettingView/SoundsBtn")) << driver.LastError();
    EXPECT_EQ(prefs.GetInt(Framework::AudioManager::kClipVolumeKey, 0), 1);
    EXPECT_TRUE(view->Sound_Open->ActiveSelf());

    ASSERT_TRUE(driver.Tap("UISettingView/MusicBtn")) << driver.LastError();
    EXPECT_NE(prefs.GetInt(Framework::AudioManager::kMusicVolumeKey, 1), 1);
    EXPECT_TRUE(view->Music_Close->ActiveSelf());

    ASSERT_TRUE(driver.Tap("UISettingView/PrivacyBtn")) << driver.LastError();
    // Guards the call to back() below, which is undefined on an empty list.
    ASSERT_FALSE(engine::Platform::OpenedUrls().empty());
    EXPECT_TRUE(engine::Platform::OpenedUrls().back().ends_with("/privacy/"));
    ASSERT_TRUE(driver.Tap("UISettingView/TernsBtn")) << driver.LastError();
    EXPECT_TRUE(engine::Platform::OpenedUrls().back().ends_with("/termsofuse/"));

    // A later opening reads the stored switches again.
    UIManager::Instance().CloseUIForm("UISettingView");
    // Waits for the close to finish, so that the next opening starts from a hidden screen.
    ASSERT_TRUE(driver.RunUntil([&] { return !view->GetGameObject()->ActiveSelf(); }, 3));
    Open("UISettingView");
    // Music was tapped once and sound twice, so one switch must come back muted and the other not.
    EXPECT_TRUE(view->musicIsMute);
    EXPECT_FALSE(view->clipIsMute);
}

TEST_F(SmallScreensTest, ConfirmingTheLeaveDialogClosesTheBoardWithoutAResult) {
    LaunchToHome();
    Open("UIGameView", GameData(2, true, true, 0));
    // Created once the board is open, so it counts only what leaving the board causes.
    EventCounter gameOver(EventMsgType::GameOver);
    Open("UICloseGameView");
    Shot("close_game");
    ASSERT_TRUE(driver.Tap("UICloseGameView/ConfirmBtn")) << driver.LastError();
    // The manager drops the board as soon as closing starts, while the dialog is followed through
    // its object, which becomes inactive later.
    ASSERT_TRUE(driver.RunUntil([] { return !UIManager::Instance().IsShown("UIGameView"); }, 3));
    ASSERT_TRUE(driver.RunUntil(
        [] { return !UIManager::Instance().GetUIBase("UICloseGameView")->GetGameObject()->ActiveSelf(); },
        3));
    // Leaves time for a late game over event or result screen to turn up before both are ruled
    // out.
    driver.Wait(1);
    EXPECT_EQ(gameOver.count, 0);
    EXPECT_FALSE(Shown("UIResultView"));
}

TEST_F(SmallScreensTest, TheCloseButtonOfTheLeaveDialogKeepsTheBoard) {
    LaunchToHome();
    Open("UIGameView", GameData(2, true, true, 0));
    Open("UICloseGameView");
    ASSERT_TRUE(driver.Tap("UICloseGameView/CloseBtn")) << driver.LastError();
    ASSERT_TRUE(driver.RunUntil(
        [] { return !UIManager::Instance().GetUIBase("UICloseGameView")->GetGameObject()->ActiveSelf(); },
        3));
    // Checked after the dialog has gone, so a board closed along with it would be noticed.
    EXPECT_TRUE(UIManager::Instance().IsShown("UIGameView"));
}

}  // namespace
