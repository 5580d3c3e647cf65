#include <gtest/gtest.h>

#include <string>

#include "MatchScreensFixture.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "match/GameData.h"
#include "match/MatchViewData.h"
#include "match/UIGameView.h"
#include "match/UIModeSelectView.h"
#include "match/UITutorialView.h"
#include "shell/UIManager.h"

namespace {

class ModeScreenTest : public MatchScreensTest {
protected:
    UIModeSelectView* Mode() { return Framework::UIManager::Instance().GetUIForm<UIModeSelectView>(); }

    /// Closes the rules page and then the mode screen.
    void CloseBoth() {
        // The rules page lies over the mode screen, so it has to go first. A failed ASSERT here
        // leaves only this helper; the calling test carries on.
        ASSERT_TRUE(driver.Tap("UITutorialView/CloseBtn"));
        driver.Wait(0.5);
        ASSERT_TRUE(driver.Tap("UIModeSelectView/CloseBtn"));
        driver.Wait(0.5);
    }
};

TEST_F(ModeScreenTest, RulesPageOpensOnTheFirstOpeningOfEachRuleSetOnly) {
    Boot();
    engine::Preferences& prefs = engine::Preferences::Instance();
    ASSERT_TRUE(driver.Tap("UIHomeView/Computer_Classic"));
    driver.Wait(0.5);
    EXPECT_EQ(CountEvent("Computer_Classic"), 1);
    ASSERT_TRUE(IsActive("UITutorialView"));
    EXPECT_TRUE(IsActive("UITutorialView/View_Classic"));
    EXPECT_FALSE(IsActive("UITutorialView/View_Quick"));
    // The suffix is the classic flag as text. The key must be spelt exactly as the game stores it,
    // because an unset key reads as 0.
    EXPECT_EQ(prefs.GetInt("fristOpenSelectUI_True"), 1);
    EXPECT_EQ(prefs.GetInt("fristOpenSelectUI_False"), 0);
    Shot("tutorial_classic");
    CloseBoth();

    // The online classic mode shares the classic rule set: no page this time.
    ASSERT_TRUE(driver.Tap("UIHomeView/Online_Classic"));
    driver.Wait(0.5);
    EXPECT_TRUE(IsActive("UIModeSelectView"));
    EXPECT_FALSE(IsActive("UITutorialView"));
    ASSERT_TRUE(driver.Tap("UIModeSelectView/CloseBtn"));
    driver.Wait(0.5);

    // Quick rules have their own flag, so their page still opens although the classic one has been
    // seen.
    ASSERT_TRUE(driver.Tap("UIHomeView/Computer_Rush"));
    driver.Wait(0.5);
    EXPECT_EQ(CountEvent("Computer_RushB"), 1);
    ASSERT_TRUE(IsActive("UITutorialView"));
    EXPECT_TRUE(IsActive("UITutorialView/View_Quick"));
    EXPECT_EQ(prefs.GetInt("fristOpenSelectUI_False"), 1);
    CloseBoth();

    // The help button shows the page of the screen's rule set whenever asked.
    ASSERT_TRUE(driver.Tap("UIHomeView/Online_Quick"));
    driver.Wait(0.5);
    EXPECT_FALSE(IsActive("UITutorialView"));
    ASSERT_TRUE(driver.Tap("UIModeSelectView/HelpBtn"));
    driver.Wait(0.5);
    EXPECT_TRUE(IsActive("UITutorialView/View_Quick"));
    EXPECT_EQ(CountEvent("Online_Classic"), 1);
    EXPECT_EQ(CountEvent("Online_Quick"), 1);
}

TEST_F(ModeScreenTest, TheRulesPageTurnsToWhatTheBoardShowsAndBack) {
    Boot();
    ASSERT_TRUE(driver.Tap("UIHomeView/Computer_Rush"));
    driver.Wait(0.5);
    ASSERT_TRUE(IsActive("UITutorialView/View_Quick"));
    EXPECT_EQ(driver.ReadText("UITutorialView/PageBtn"), UITutorialView::kMoreLabel);
    ASSERT_TRUE(driver.Tap("UITutorialView/PageBtn")) << driver.LastError();
    EXPECT_TRUE(IsActive("UITutorialView/View_Board"));
    EXPECT_FALSE(IsActive("UITutorialView/View_Quick"));
    EXPECT_FALSE(IsActive("UITutorialView/View_Classic"));
    EXPECT_EQ(driver.ReadText("UITutorialView/PageBtn"), UITutorialView::kBackLabel);
    for (const char* word : {"reward token", "lucky wheel", "reward pool", "treasure box", "cups", "turn timer",
                             "time-out point"}) {
        bool found = false;
        for (int row = 1; row <= 5; ++row) {
            const auto text = driver.ReadText("UITutorialView/View_Board/Rule" + std::to_string(row) + "/Text");
            found = found || (text && text->find(word) != std::string::npos);
        }
        EXPECT_TRUE(found) << word;
    }
    Shot("tutorial_board");
    ASSERT_TRUE(driver.Tap("UITutorialView/PageBtn")) << driver.LastError();
    EXPECT_TRUE(IsActive("UITutorialView/View_Quick"));
    EXPECT_FALSE(IsActive("UITutorialView/View_Board"));

    // Left on the board page, the next opening starts on the rules again.
    ASSERT_TRUE(driver.Tap("UITutorialView/PageBtn")) << driver.LastError();
    CloseBoth();
    ASSERT_TRUE(driver.Tap("UIHomeView/Computer_Classic"));
    driver.Wait(0.5);
    EXPECT_TRUE(IsActive("UITutorialView/View_Classic"));
    EXPECT_FALSE(IsActive("UITutorialView/View_Board"));
}

TEST_F(ModeScreenTest, PlayerCountAndColourGoIntoTheBoardsGameData) {
    Boot();
    // Marks the classic rules as seen, so that no rules page covers the buttons tapped below.
    engine::Preferences::Instance().SetInt("fristOpenSelectUI_True", 1);
    ASSERT_TRUE(driver.Tap("UIHomeView/Computer_Classic"));
    driver.Wait(0.5);
    ASSERT_TRUE(driver.Tap("UIModeSelectView/Players_4"));
    ASSERT_TRUE(driver.Tap("UIModeSelectView/Color_3"));
    EXPECT_TRUE(IsActive("UIModeSelectView/Players_4/SelectImg"));
    EXPECT_FALSE(IsActive("UIModeSelectView/Players_2/SelectImg"));
    EXPECT_TRUE(IsActive("UIModeSelectView/Color_3/SelectImg"));
    EXPECT_FALSE(IsActive("UIModeSelectView/Color_0/SelectImg"));
    Shot("mode_screen");

    ASSERT_TRUE(driver.Tap("UIModeSelectView/PlayBtn"));
    driver.Wait(0.5);
    EXPECT_EQ(CountEvent("GameStart"), 1);
    EXPECT_FALSE(IsActive("UIModeSelectView"));
    auto* board = Framework::UIManager::Instance().GetUIForm<UIGameView>();
    ASSERT_NE(board, nullptr);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a wrong
    // payload fails the next assertion.
    const auto* data = std::any_cast<GameData>(&board->data);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->playerCount, 4);
    EXPECT_TRUE(data->isComputerMode);
    EXPECT_TRUE(data->isClassicMode);
    EXPECT_EQ(data->color, 3);
    EXPECT_TRUE(data->UserInfoDataList.empty());
}

TEST_F(ModeScreenTest, OnlineModeHandsTheChoiceToMatchmakingAndSelectionsSurviveReopening) {
    Boot();
    engine::Preferences::Instance().SetInt("fristOpenSelectUI_False", 1);
    ASSERT_TRUE(driver.Tap("UIHomeView/Online_Quick"));
    driver.Wait(0.5);
    ASSERT_TRUE(driver.Tap("UIModeSelectView/Players_3"));
    ASSERT_TRUE(driver.Tap("UIModeSelectView/Color_2"));
    ASSERT_TRUE(driver.Tap("UIModeSelectView/CloseBtn"));
    driver.Wait(0.5);

    ASSERT_TRUE(driver.Tap("UIHomeView/Online_Quick"));
    driver.Wait(0.5);
    UIModeSelectView* mode = Mode();
    ASSERT_NE(mode, nullptr);
    // PlayIndex counts from the two-player button: Players_2 is 0, Players_3 is 1. ColorIndex is
    // the button's own number.
    EXPECT_EQ(mode->PlayIndex, 1);
    EXPECT_EQ(mode->ColorIndex, 2);
    EXPECT_TRUE(IsActive("UIModeSelectView/Players_3/SelectImg"));
    EXPECT_TRUE(IsActive("UIModeSelectView/Color_2/SelectImg"));
    EXPECT_FALSE(IsActive("UIModeSelectView/Color_0/SelectImg"));

    ASSERT_TRUE(driver.Tap("UIModeSelectView/PlayBtn"));
    driver.Wait(0.1);
    Framework::UIBase* match = Framework::UIManager::Instance().GetUIBase("UIMatchView");
    ASSERT_NE(match, nullptr);
    const auto* data = std::any_cast<MatchViewData>(&match->data);
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->isClassicMode);
    // matchCount leaves out the local player: three seats chosen means two opponents to find.
    EXPECT_EQ(data->matchCount, 2);
    EXPECT_EQ(data->colorIndex, 2);
}

// The set-up screen and the board name the mode they were opened for.
TEST_F(ModeScreenTest, TheModeIsNamedOnTheSetUpScreenAndTheBoard) {
    Boot();
    engine::Preferences::Instance().SetInt(UIModeSelectView::FirstOpenKey(true), 1);
    engine::Preferences::Instance().SetInt(UIModeSelectView::FirstOpenKey(false), 1);
    struct Case {
        const char* button;
        const char* name;
    };
    const Case cases[] = {{"UIHomeView/Online_Classic", "Online \u00B7 Classic"},
                          {"UIHomeView/Online_Quick", "Online \u00B7 Quick"},
                          {"UIHomeView/Computer_Classic", "Computer \u00B7 Classic"},
                          {"UIHomeView/Computer_Rush", "Computer \u00B7 Rush"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(driver.Tap(c.button)) << c.button;
        driver.Wait(1);
        EXPECT_EQ(Text("UIModeSelectView/ModeName"), c.name) << c.button;
        if (&c == &cases[0]) Shot("mode_select_mode_name");
        ASSERT_TRUE(driver.Tap("UIModeSelectView/CloseBtn"));
        driver.Wait(1);
    }
    // The board takes the name from its match.
    auto& ui = Framework::UIManager::Instance();
    ui.ShowUIForm(UIGameView::kScreenName, false, GameData(2, true, false, 0));
    driver.Wait(1);
    EXPECT_EQ(Text("UIGameView/ModeName"), "Computer \u00B7 Rush");
    Shot("board_mode_name");
}

}  // namespace
