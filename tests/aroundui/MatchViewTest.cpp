#include <gtest/gtest.h>

#include <algorithm>

#include "AroundFixture.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/ui/Text.h"
#include "match/AvatarSlots.h"
#include "match/GameData.h"
#include "match/MatchViewData.h"
#include "match/UIMatchView.h"
#include "player/UserInfo.h"
#include "shell/UIManager.h"

using Framework::UIManager;

namespace {

class MatchViewTest : public AroundFixture {
protected:
    bool MatchSoundPlaying() {
        const auto playing = driver.Audio().PlayingClips();
        return std::any_of(playing.begin(), playing.end(),
                           [](const std::string& clip) { return clip.find("match") != std::string::npos; });
    }
};

TEST_F(MatchViewTest, ThreeOpponentsAreFoundAndTheBoardOpensASecondAfterTheLastReelSettles) {
    LaunchToHome();
    const double start = driver.GameTime();
    Open("UIMatchView", MatchViewData{false, 3, 2});
    auto* view = UIManager::Instance().GetUIForm<UIMatchView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->MatchInfoText->GetText(), UIMatchView::kSearchingText);
    EXPECT_TRUE(MatchSoundPlaying());
    Shot("match_searching");

    double firstFound = -1, allSettled = -1, boardOpened = -1;
    std::vector<UserInfoData> found;
    while (driver.GameTime() - start < 12 && boardOpened < 0) {
        driver.Frame();
        const double t = driver.GameTime() - start;
        if (firstFound < 0 && !view->userInfoDataList.empty()) firstFound = t;
        if (!view->userInfoDataList.empty()) found = view->userInfoDataList;
        const bool settled = std::all_of(view->AvatarSlotsList.begin(), view->AvatarSlotsList.end(),
                                         [](const AvatarSlots* reel) { return reel->IsSettled(); });
        if (allSettled < 0 && settled) {
            allSettled = t;
            EXPECT_EQ(view->MatchInfoText->GetText(), UIMatchView::kSuccessText);
            EXPECT_FALSE(MatchSoundPlaying());
            Shot("match_found");
        }
        if (UIManager::Instance().IsShown("UIGameView")) boardOpened = t;
    }
    // The first wait is 1 to 3 s, and the later ones are shorter; the reels take well under a second to
    // settle.
    EXPECT_GE(firstFound, 1.0);
    EXPECT_LE(firstFound, 3.1);
    ASSERT_GT(allSettled, 0);
    EXPECT_LT(allSettled, 6.0);
    ASSERT_GT(boardOpened, 0) << "the board did not open";
    EXPECT_NEAR(boardOpened - allSettled, UIMatchView::kOpenGameDelay, 0.05);

    ASSERT_EQ(found.size(), 3u);
    Framework::UIBase* board = UIManager::Instance().GetUIBase("UIGameView");
    ASSERT_NE(board, nullptr);
    const auto* game = std::any_cast<GameData>(&board->data);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->playerCount, 4);
    EXPECT_FALSE(game->isComputerMode);
    EXPECT_FALSE(game->isClassicMode);
    EXPECT_EQ(game->color, 2);
    EXPECT_EQ(game->UserInfoDataList, found);
    for (const UserInfoData& opponent : found) {
        EXPECT_GE(opponent.AvatarID, 1);
        EXPECT_LE(opponent.AvatarID, 9);
        EXPECT_FALSE(opponent.UserName.empty());
    }
    EXPECT_TRUE(driver.RunUntil([&] { return !view->GetGameObject()->ActiveSelf(); }, 2));
}

TEST_F(MatchViewTest, TheClockStopsOnSuccessAndOnlyTheRequestedSlotsShow) {
    LaunchToHome();
    Open("UIMatchView", MatchViewData{true, 1, 0});
    auto* view = UIManager::Instance().GetUIForm<UIMatchView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Timer->GetText(), "00:00:00");
    EXPECT_TRUE(view->UserInfoList[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(view->UserInfoList[1]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(view->UserInfoList[2]->GetGameObject()->ActiveSelf());
    driver.Wait(0.6);
    EXPECT_EQ(view->Timer->GetText(), "00:00:00");
    ASSERT_TRUE(driver.RunUntil([&] { return view->isSuccess; }, 6));
    const std::string stopped = view->Timer->GetText();
    driver.Wait(0.9);
    EXPECT_EQ(view->Timer->GetText(), stopped);
    EXPECT_EQ(view->MatchInfoText->GetText(), UIMatchView::kSuccessText);
}

TEST_F(MatchViewTest, LeavingTheScreenStopsTheMatchSound) {
    LaunchToHome();
    Open("UIMatchView", MatchViewData{true, 2, 1});
    EXPECT_TRUE(MatchSoundPlaying());
    UIManager::Instance().CloseUIForm("UIMatchView");
    auto* view = UIManager::Instance().GetUIForm<UIMatchView>();
    ASSERT_TRUE(driver.RunUntil([&] { return !view->GetGameObject()->ActiveSelf(); }, 3));
    EXPECT_FALSE(MatchSoundPlaying());
    driver.Wait(5);
    EXPECT_FALSE(UIManager::Instance().IsShown("UIGameView"));
}

}  // namespace
