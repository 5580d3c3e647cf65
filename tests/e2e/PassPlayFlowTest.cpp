#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "GameFlowFixture.h"
#include "app/driver/DriverScript.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/ChessItem.h"
#include "match/DiceItem.h"
#include "match/HomeItem.h"
#include "match/PlayerInfoItem.h"
#include "match/UIGameView.h"
#include "match/UIResultView.h"
#include "player/PlayerSystem.h"
#include "shell/MyButton.h"
#include "shell/UIManager.h"

namespace {

class PassPlayFlowTest : public GameFlow {
protected:
    /// Taps the centre of a node as a finger would.
    void TapNode(engine::GameObject* node) {
        auto* rect = node->GetTransformAs<engine::ui::RectTransform>();
        auto* canvas = node->GetComponentInParent<engine::ui::Canvas>();
        ASSERT_TRUE(rect && canvas);
        const auto corners = rect->GetWorldCorners();
        driver.TapAt(canvas->GetCamera().WorldToScreen((corners[0] + corners[2]) * 0.5f));
    }
    /// One tap of the person whose turn it is: the die when it waits, else an offered token.
    void PlayATap(UIGameView& board) {
        const int seat = board.Engine().State().CurrentSeat();
        HomeItem* home = board.Home(seat);
        ASSERT_TRUE(home && home->playerInfoItem);
        DiceItem* dice = home->playerInfoItem->Dice;
        if (dice && dice->isReady && !dice->IsRolling()) {
            TapNode(dice->DiceBtn->GetGameObject());
            return;
        }
        for (ChessItem* chess : home->AllChessItemList)
            if (chess && chess->isWaitMoveState) {
                TapNode(chess->ItemBtn->GetGameObject());
                if (!chess->isWaitMoveState) return;
            }
    }
};

// Three people on one device, as they would play it: the fifth home button, three people who pick
// red, blue and yellow (the second person moves off green past the taken yellow) and two of whom
// type names (markup in one is dropped), then turns handed round the board (an out-of-turn tap and a
// lost focus on the way) to the ranking under the people's names, a rematch and home, with the
// wallet's owner neither paid nor counted.
TEST_F(PassPlayFlowTest, ThreePeoplePlayToTheRankingAndARematch) {
    Launch();
    Script(
        "until scene 1 within 10\n"
        "until shown UIHomeView within 5\n"
        "tap UIHomeView/Pass_Play\n"
        "wait 1\n"
        "tapif UITutorialView/CloseBtn\n"
        "wait 1\n"
        "tap UIModeSelectView/Players_3\n"
        "expect UIModeSelectView/ModeName = Pass & Play\n"
        "expect UIModeSelectView/ColorLabel = Colours and names\n"
        "tap UIModeSelectView/Person_2/Colour\n"
        "type UIModeSelectView/Person_1/Name Ada\n"
        "type UIModeSelectView/Person_2/Name Bo<b>\n"
        "expect UIModeSelectView/Person_2/Name = Bob\n"
        "expect UIModeSelectView/Person_3/Name = Yellow\n"
        "screenshot pass-play-setup.png\n"
        "tap UIModeSelectView/PlayBtn\n"
        "until shown UIGameView within 10\n"
        "until active UIGameView/TurnBanner within 5\n"
        "expect UIGameView/TurnText = Ada's turn\n"
        "expect UIGameView/ModeName = Pass & Play \u00B7 Fair dice\n"
        "screenshot pass-play-turn.png\n");
    UIGameView* board = Board();
    ASSERT_TRUE(board && board->isGaming);
    PlayerSystem& player = PlayerSystem::Instance();
    const int32_t coins = player.GetCoin(), cups = player.GetCupCount();
    const auto games = player.PlayerData().GameCount;
    // Each colour plays in its own corner: red's seat, then yellow's and blue's round the board;
    // green's seat stays empty.
    EXPECT_EQ(board->Engine().State().setup.Seats().Count(), 3);
    for (const auto& [seat, colour, name] : {std::tuple{0, 0, "Ada"}, {2, 2, "Yellow"}, {3, 3, "Bob"}}) {
        EXPECT_EQ(board->Home(seat)->homeData.color, colour) << seat;
        EXPECT_EQ(board->Home(seat)->playerInfoItem->userInfo.UserName, name) << seat;
    }
    EXPECT_FALSE(board->Home(1)->GetGameObject()->ActiveInHierarchy() &&
                 board->Home(1)->playerInfoItem->GetGameObject()->ActiveInHierarchy())
        << "green does not play";
    EXPECT_TRUE(board->Home(0)->playerInfoItem->TimerMask->GetGameObject()->ActiveSelf()) << "Ada's panel lights";
    EXPECT_FALSE(board->Home(3)->playerInfoItem->TimerMask->GetGameObject()->ActiveSelf());

    // Bob taps his die on Ada's turn: nothing rolls. Then focus goes and comes back mid-match.
    driver.Tap("PlayerInfo3/DiceBtn");
    driver.Wait(0.5);
    EXPECT_FALSE(board->Engine().State().seats[3].isSpinning);
    EXPECT_EQ(board->Engine().State().CurrentSeat(), 0);
    driver.SendFocus(false);
    driver.Wait(5);
    driver.SendFocus(true);
    ASSERT_TRUE(board->isGaming);

    bool announcedOther = false, announcedBob = false;
    for (int taps = 0; taps < 4000 && board->isGaming; ++taps) {
        PlayATap(*board);
        driver.Wait(0.4);
        const int seat = board->Engine().State().CurrentSeat();
        if (!announcedOther && seat == 2 && board->TurnText->GetGameObject()->ActiveInHierarchy()) {
            announcedOther = true;
            EXPECT_EQ(*driver.ReadText("UIGameView/TurnText"), "Yellow's turn");
        }
        if (!announcedBob && seat == 3 && board->TurnText->GetGameObject()->ActiveInHierarchy()) {
            announcedBob = true;
            EXPECT_EQ(*driver.ReadText("UIGameView/TurnText"), "Bob's turn");
            driver.Screenshot("pass-play-named-turn.png");
        }
        for (const SeatState& s : board->Engine().State().seats) EXPECT_EQ(s.OutTimeCount, 0);
    }
    ASSERT_FALSE(board->isGaming) << "the match ended";
    EXPECT_TRUE(announcedOther);
    EXPECT_TRUE(announcedBob);
    Script(
        "until active UIResultView/RematchBtn within 10\n"
        "wait 1\n"
        "screenshot pass-play-result.png\n");
    auto* result = Framework::UIManager::Instance().GetUIForm<UIResultView>();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->viewData.ColorRankNameList.size(), 3u) << "every person is ranked";
    EXPECT_FALSE(result->itemInfo.has_value()) << "no reward";
    EXPECT_FALSE(result->NextBtn->GetGameObject()->ActiveSelf()) << "no advert button";
    std::vector<std::string> ranked;
    for (const RankedSeat& r : result->viewData.ColorRankNameList) ranked.push_back(r.ColorName);
    std::sort(ranked.begin(), ranked.end());
    EXPECT_EQ(ranked, (std::vector<std::string>{"Ada", "Bob", "Yellow"})) << "ranked under their names";
    const std::string winner = result->viewData.ColorRankNameList.front().ColorName;
    EXPECT_EQ(*driver.ReadText("UIResultView/WinPanel/Title"), winner + " WINS!");

    Script(
        "tap UIResultView/RematchBtn\n"
        "until shown UIGameView within 10\n"
        "until active UIGameView/TurnBanner within 5\n"
        "expect UIGameView/TurnText = Ada's turn\n");
    ASSERT_TRUE(Board()->isGaming);
    EXPECT_EQ(Board()->Home(3)->playerInfoItem->userInfo.UserName, "Bob") << "the rematch keeps colours and names";
    EXPECT_EQ(Board()->gameData.playerCount, 3);
    EXPECT_TRUE(Board()->gameData.isPassPlay);
    EXPECT_EQ(player.GetCoin(), coins);
    EXPECT_EQ(player.GetCupCount(), cups);
    EXPECT_EQ(player.PlayerData().GameCount, games) << "people's matches count for nobody";
}

}  // namespace
