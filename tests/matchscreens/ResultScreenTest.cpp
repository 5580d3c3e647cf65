#include <gtest/gtest.h>

#include <string>

#include "MatchScreensFixture.h"
#include "engine/Platform.h"
#include "match/ResultCell.h"
#include "match/ResultViewData.h"
#include "match/UIResultView.h"
#include "player/PlayerSystem.h"
#include "shell/UIManager.h"

namespace {

class ResultScreenTest : public MatchScreensTest {
protected:
    // A copy of the balances at one moment. Tests compare two copies, so whatever earlier rounds
    // left in the wallet does not matter.
    struct Wallet {
        int coins = 0;
        int cups = 0;
        int games = 0;
        int wins = 0;
    };

    // The returned list fills Wallet by position, so its order must match the order of the fields.
    static Wallet Read() {
        PlayerSystem& player = PlayerSystem::Instance();
        const auto& record = player.PlayerData();
        return {player.GetCoin(), player.GetCupCount(), record.GameCount, record.WinCount};
    }

    static ResultViewData Ranking(bool isComputerMode, int rank, int seats) {
        ResultViewData data;
        data.isComputerMode = isComputerMode;
        data.rank = rank;
        data.isWin = rank == 1;
        data.playerCount = seats;
        // Seat 0 takes place `rank`; the other seats fill the remaining places.
        int other = 1;
        for (int place = 1; place <= seats; ++place) {
            RankedSeat seat;
            seat.homeID = place == rank ? 0 : other++;
            seat.isSelf = seat.homeID == 0;
            seat.ColorName = seat.homeID == 0 ? "Me" : "Rival_" + std::to_string(seat.homeID);
            seat.avatar = isComputerMode && seat.homeID != 0 ? 0 : seat.homeID + 1;
            data.ColorRankNameList.push_back(seat);
        }
        return data;
    }

    UIResultView* Open(const ResultViewData& data) {
        auto* view = Framework::UIManager::Instance().ShowUIForm<UIResultView>(false, data);
        driver.Wait(0.5);
        return view;
    }

    std::string RowAmount(int row) {
        return Text("UIResultView/Cell" + std::to_string(row) + "/goldNumText");
    }
    // Asks whether the amount is visible at all; the text behind a hidden one can still be set.
    bool RowShowsAmount(int row) { return IsActive("UIResultView/Cell" + std::to_string(row) + "/reward"); }
};

TEST_F(ResultScreenTest, RowsShowTheAmountOfEachPlace) {
    Boot();
    UIResultView* view = Open(Ranking(false, 1, 4));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->itemInfo.has_value());
    const int g = view->itemInfo->itemNum;
    EXPECT_GE(g, 10000);
    EXPECT_LT(g, 20000);
    EXPECT_GE(view->cupNum, 20);
    EXPECT_LT(view->cupNum, 30);
    EXPECT_TRUE(IsActive("UIResultView/WinPanel"));
    EXPECT_FALSE(IsActive("UIResultView/FailPanel"));
    // The rows derive from the first-place amount by integer division. With g = 12345 they read
    // 12,345, then 6,172, then 1,234, and fourth place shows a flat 1.
    EXPECT_EQ(RowAmount(1), engine::Platform::FormatNumber(g, "N0"));
    EXPECT_EQ(RowAmount(2), engine::Platform::FormatNumber(g / 2, "N0"));
    EXPECT_EQ(RowAmount(3), engine::Platform::FormatNumber(g / 10, "N0"));
    EXPECT_EQ(RowAmount(4), "1");
    EXPECT_EQ(Text("UIResultView/CupNumText"), std::to_string(view->cupNum));
    EXPECT_EQ(Text("UIResultView/Cell1/ColorName"), "Me");
    Shot("result_win");

    // Second place in a computer match: only the player's own row shows its (halved) amount.
    view->CloseUIBase();
    driver.Wait(1);
    view = Open(Ranking(true, 2, 3));
    ASSERT_TRUE(view->itemInfo.has_value());
    const int g2 = view->itemInfo->itemNum;
    // The base amount for second place is drawn from a lower range, and row 2 shows half of it: a
    // base of 7000 reads 3,500.
    EXPECT_GE(g2, 5000);
    EXPECT_LT(g2, 10000);
    EXPECT_TRUE(IsActive("UIResultView/FailPanel"));
    EXPECT_FALSE(RowShowsAmount(1));
    EXPECT_TRUE(RowShowsAmount(2));
    EXPECT_FALSE(RowShowsAmount(3));
    EXPECT_FALSE(IsActive("UIResultView/Cell4"));
    EXPECT_EQ(RowAmount(2), engine::Platform::FormatNumber(g2 / 2, "N0"));
    Shot("result_second");
}

TEST_F(ResultScreenTest, TakeAndDoublePayAfterTheirAdvertsAndCountTheGameOnce) {
    Boot();
    struct Case {
        const char* button;
        bool fill;
        const char* advert;
        const char* event;
        int factor;
    };
    // The order matters. FailAdverts() lasts for the rest of the test, so the filled cases come
    // first, and each event name comes once in the first pair and once in the second.
    const Case cases[] = {
        {"BackBtn", true, "INT", "result_level_int", 1},
        {"NextBtn", true, "RV", "result_level_rv", 2},
        {"NextBtn", false, "", "result_level_rv", 1},
        {"BackBtn", false, "", "result_level_int", 1},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.fill ? " filled" : " unfilled"));
        if (!c.fill) FailAdverts();
        const Wallet before = Read();
        const int overs = gameOvers;
        UIResultView* view = Open(Ranking(true, 1, 2));
        ASSERT_NE(view, nullptr);
        const int g = view->itemInfo->itemNum;
        const int cups = view->cupNum;
        // Read after the screen has opened, so that only requests caused by the button are
        // counted.
        const int adverts = AdvertRequests();
        ASSERT_TRUE(driver.Tap(std::string("UIResultView/") + c.button));
        // A second press while the advert is pending asks for nothing more.
        driver.Tap(std::string("UIResultView/") + c.button);
        driver.Frame();
        EXPECT_EQ(ShowingAdvert(), c.advert);
        EXPECT_EQ(AdvertRequests() - adverts, 1);
        // The event is recorded even when no advert fills. Rounds 0 and 1 see their event for the
        // first time; rounds 2 and 3 repeat one, so the total is 2.
        EXPECT_EQ(CountEvent(c.event), 1 + (round >= 2 ? 1 : 0));
        if (c.fill) {
            EXPECT_EQ(Read().games, before.games) << "nothing is paid while the advert runs";
            driver.Wait(kAdvertSeconds + 0.5);
        }
        driver.Wait(1);
        EXPECT_FALSE(IsActive("UIResultView"));
        const Wallet after = Read();
        // Only coins are multiplied, and only after a filled rewarded advert; cups are paid once
        // in every case.
        EXPECT_EQ(after.coins - before.coins, g * c.factor);
        EXPECT_EQ(after.cups - before.cups, cups);
        EXPECT_EQ(after.games - before.games, 1);
        EXPECT_EQ(after.wins - before.wins, 1);
        EXPECT_EQ(gameOvers - overs, 1);
        // The coins land on the top bar's counter a few seconds later.
        driver.Wait(4);
        ++round;
    }
}

TEST_F(ResultScreenTest, FourthPlacePaysOneCoinAndNoCupsAndCountsNoWin) {
    Boot();
    const Wallet before = Read();
    UIResultView* view = Open(Ranking(false, 4, 4));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->itemInfo->itemNum, 1);
    EXPECT_EQ(view->cupNum, 0);
    EXPECT_EQ(RowAmount(4), "1");
    EXPECT_EQ(RowAmount(1), "0") << "the rows' base amount is 0 below third place";
    ASSERT_TRUE(driver.Tap("UIResultView/BackBtn"));
    // Covers the two-second advert and leaves 1.5 s for the payment and the closing.
    driver.Wait(kAdvertSeconds + 1.5);
    const Wallet after = Read();
    EXPECT_EQ(after.coins - before.coins, 1);
    EXPECT_EQ(after.cups, before.cups);
    EXPECT_EQ(after.games - before.games, 1);
    EXPECT_EQ(after.wins, before.wins);
    EXPECT_EQ(gameOvers, 1);
}

// A match that ended out of the ordinary says why; an ordinary one shows no such line.
TEST_F(ResultScreenTest, AnAbnormalEndingIsExplainedInOneLine) {
    Boot();
    struct Case {
        const char* shot;
        bool timeOut;
        bool opponentsLeft;
        int rank;
        const char* line;  // null: no line
    };
    const Case cases[] = {
        {"result_ending_timeout", true, false, 2, "You missed too many turns"},
        {"result_ending_opponents_left", false, true, 1, "Your opponents left the match"},
        {nullptr, false, false, 1, nullptr},
    };
    for (const Case& c : cases) {
        ResultViewData data = Ranking(false, c.rank, c.opponentsLeft ? 1 : 2);
        data.isTimeOutLoss = c.timeOut;
        data.isOpponentsLeft = c.opponentsLeft;
        UIResultView* view = Open(data);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(IsActive("UIResultView/EndingText"), c.line != nullptr) << (c.line ? c.line : "ordinary");
        if (c.line) {
            EXPECT_EQ(Text("UIResultView/EndingText"), c.line);
        }
        if (c.shot) Shot(c.shot);
        ASSERT_TRUE(driver.Tap("UIResultView/BackBtn"));
        driver.Wait(kAdvertSeconds + 2);
    }
}

}  // namespace
