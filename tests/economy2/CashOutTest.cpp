#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <string>

#include "economy/CashOutRules.h"
#include "economy/PayOutsInfo.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/ui/Text.h"
#include "tests/economy2/EconomyTestSupport.h"

namespace {

using economytest::EconomyTest;

// Digits past the second decimal are cut, not rounded: 12345 is 12.345K and gives "12.34K", and
// 999999 stays "999.99K" instead of becoming 1000K. Grouped digits end at 9,999, K starts at
// 10,000 and M at 1,000,000. M is the largest unit, so the int32 maximum reads "2147.48M".
TEST(LimitNumTest, CompactNumbersCutToTwoDecimals) {
    const std::pair<int32_t, const char*> ints[] = {
        {0, "0"},
        {-5, "0"},
        {1, "1"},
        {9999, "9,999"},
        {10000, "10K"},
        {12345, "12.34K"},
        {999999, "999.99K"},
        {1000000, "1M"},
        {1290000, "1.29M"},
        {2500000, "2.5M"},
        {200000000, "200M"},
        {400000000, "400M"},
        {2147483647, "2147.48M"},
    };
    for (const auto& [num, text] : ints) EXPECT_EQ(CashOutRules::LimitNum(num), text) << num;

    // Below 10,000 the float overload keeps two decimals, so 0.5 gives "0.50", but zero and
    // negative values give a plain "0". From 10,000 on the text has the same form as for integers.
    const std::pair<float, const char*> floats[] = {
        {0.0f, "0"},           {-1.5f, "0"},           {0.5f, "0.50"},       {123.45f, "123.45"},
        {997.91f, "997.91"},   {9999.99f, "9,999.99"}, {10000.0f, "10K"},    {12290.0f, "12.29K"},
        {12345.67f, "12.34K"}, {1000000.0f, "1M"},     {2500000.0f, "2.5M"},
    };
    for (const auto& [num, text] : floats) EXPECT_EQ(CashOutRules::LimitNum(num), text) << num;
}

TEST(CashOutRulesTest, TargetRowsShowBalanceAgainstTarget) {
    struct Case {
        int row;
        int32_t cash, coin;
        bool isCash;
        int32_t num;
        const char* numText;
        const char* progressText;
        float progress;
    };
    // Cash balances are in cents and targets in dollars: 99791 is $997.91, and 997.91 / 2000 =
    // 0.498955. Coin rows compare with 200M or 400M coins, so 2,500,000 / 200,000,000 = 0.0125.
    // Progress isn't capped at 1: 250000 cents against $1,000 gives 2.5.
    const Case cases[] = {
        {0, 0, 0, true, 1000, "$1,000", "$0/$1,000", 0.0f},
        {0, 99791, 0, true, 1000, "$1,000", "$997.91/$1,000", 0.99791f},
        {1, 99791, 0, true, 2000, "$2,000", "$997.91/$2,000", 0.498955f},
        {2, 0, 2500000, false, 1000, "$1,000", "2.5M/200M", 0.0125f},
        {3, 0, 2500000, false, 2000, "$2,000", "2.5M/400M", 0.00625f},
        {0, 250000, 0, true, 1000, "$1,000", "$2,500.00/$1,000", 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progressText);
        const BankInfoData row = CashOutRules::RowData(c.row, c.cash, c.coin);
        EXPECT_EQ(row.isCash, c.isCash);
        EXPECT_EQ(row.Num, c.num);
        EXPECT_EQ(row.NumText, c.numText);
        EXPECT_EQ(row.ProgressText, c.progressText);
        EXPECT_NEAR(row.progress, c.progress, 1e-6);
    }
}

TEST(CashOutRulesTest, TableRowsGiveTheSameTargetsAsTheLayout) {
    const std::pair<int32_t, VekConfig::CashOutType> table[] = {{1000, VekConfig::CashOutType::cash},
                                                                {2000, VekConfig::CashOutType::cash},
                                                                {1000, VekConfig::CashOutType::coin},
                                                                {2000, VekConfig::CashOutType::coin}};
    for (int i = 0; i < 4; ++i) {
        VekConfig::CashOutDefine define;
        define.CashOutNum = table[i].first;
        define.CashOutType = table[i].second;
        const BankInfoData fromTable = CashOutRules::RowData(define, 12345, 7654321);
        const BankInfoData fromLayout = CashOutRules::RowData(i, 12345, 7654321);
        EXPECT_EQ(fromTable.ProgressText, fromLayout.ProgressText);
        // Exact float equality, so both overloads have to arrive at the same value and not merely
        // a close one.
        EXPECT_EQ(fromTable.progress, fromLayout.progress);
    }
}

TEST(CashOutRulesTest, RedeemAnswersNotEnoughBelowTheTargetAndNoPayoutsFromIt) {
    const std::string noPayouts = CashOutRules::kNoPayoutsTip;
    struct Case {
        int32_t num;
        bool isCash;
        int32_t cashHundredths;
        int32_t coins;
        std::string tip;
    };
    const Case cases[] = {
        {1000, true, 0, 0, "You have not enough cash."},
        {1000, true, 99999, 0, "You have not enough cash."},
        {1000, true, 100000, 0, noPayouts},
        {2000, true, 150000, 0, "You have not enough cash."},
        {2000, true, INT32_MAX, 0, noPayouts},
        // A coin row counts coins only, whatever the cash.
        {1000, false, INT32_MAX, 199999999, "You have not enough coin."},
        {1000, false, 0, 200000000, noPayouts},
        {2000, false, 0, 200000000, "You have not enough coin."},
        {2000, false, 0, INT32_MAX, noPayouts},
        {1000, false, 0, -5, "You have not enough coin."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.num) + (c.isCash ? " cash " : " coin ") + std::to_string(c.cashHundredths) +
                     " " + std::to_string(c.coins));
        EXPECT_EQ(CashOutRules::RedeemTip(c.num, c.isCash, c.cashHundredths, c.coins), c.tip);
    }
}

class PayOutsInfoTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        prefs = std::make_unique<engine::Preferences>(root / "Preferences.json");
    }
    void TearDown() override {
        // The components were given a raw pointer to prefs, so the scene is emptied while the
        // store still exists.
        engine::SceneManager::Instance().Reset();
        prefs.reset();
        EconomyTest::TearDown();
    }

    /// A PayOutsInfo with its two labels, configured while inactive and then shown.
    PayOutsInfo* MakeInfo() {
        engine::GameObject* holder = engine::GameObject::Create("PayOutsInfo");
        // Activation is what draws or reads the total and fills the labels, so the labels, the
        // store and the random source must all be set before SetActive(true).
        holder->SetActive(false);
        auto* info = holder->AddComponent<PayOutsInfo>();
        info->AllCashText = engine::GameObject::Create("AllCashText", holder->GetTransform())
                                ->AddComponent<engine::ui::Text>();
        info->MessageText = engine::GameObject::Create("MessageText", holder->GetTransform())
                                ->AddComponent<engine::ui::Text>();
        info->SetPreferences(prefs.get());
        info->SetRandom(&random);
        holder->SetActive(true);
        return info;
    }

    std::unique_ptr<engine::Preferences> prefs;
    engine::Random random{5};
};

TEST_F(PayOutsInfoTest, FirstShowingDrawsAndStoresTheTotalLaterOnesShowIt) {
    PayOutsInfo* info = MakeInfo();
    ASSERT_TRUE(prefs->HasKey("AllCashText"));
    const int32_t total = prefs->GetInt("AllCashText");
    // A first total lies in [8000, 40000).
    EXPECT_GE(total, 8000);
    EXPECT_LT(total, 40000);
    EXPECT_EQ(info->AllCashNum, total);
    EXPECT_EQ(info->AllCashText->GetText(), PayOutsInfo::AllCashTextOf(total));
    EXPECT_TRUE(info->c.IsRunning());

    // A value put in the store by hand shows that the second screen reads it instead of drawing
    // again. The label shows the number times 100, so 12345 becomes "$1,234,500".
    prefs->SetInt("AllCashText", 12345);
    PayOutsInfo* again = MakeInfo();
    EXPECT_EQ(again->AllCashNum, 12345);
    EXPECT_EQ(again->AllCashText->GetText(), "$1,234,500");
}

TEST_F(PayOutsInfoTest, TotalGrowsAfterTheWaitAndCountsUp) {
    prefs->SetInt("AllCashText", 10000);
    PayOutsInfo* info = MakeInfo();
    // Half a second before the earliest possible growth, the total must still be the stored one.
    FrameAt(2999.5);
    EXPECT_EQ(info->AllCashNum, 10000);
    const std::optional<double> due = engine::Scheduler::Instance().NextDueTime();
    ASSERT_TRUE(due);
    // The growth is due between 3,000 and 4,000 s; tickers come every 30 s meanwhile.
    RunUntil(4000.5, 10);
    const int32_t grown = info->AllCashNum;
    // One growth step adds 100 to 499, so 10000 ends between 10100 and 10499. The new total must
    // also be in the store by now.
    EXPECT_GE(grown, 10100);
    EXPECT_LT(grown, 10500);
    EXPECT_EQ(prefs->GetInt("AllCashText"), grown);
    // The label gets two more seconds, in steps of 0.1 s, to finish counting up to the total.
    RunUntil(4002.5, 0.1);
    EXPECT_EQ(info->AllCashText->GetText(), PayOutsInfo::AllCashTextOf(grown));
    EXPECT_TRUE(info->c.IsRunning());
}

TEST_F(PayOutsInfoTest, TickerNamesAMadeUpWithdrawalAndRenewsEveryThirtySeconds) {
    const std::regex line(R"(USER(\d+)\*\*\*\*(\d+) HAS JUST WITHRAWN \$(1,000|2,000))");
    for (int i = 0; i < 200; ++i) {
        std::smatch m;
        const std::string text = PayOutsInfo::MakeTickerMessage(random);
        ASSERT_TRUE(std::regex_match(text, m, line)) << text;
        EXPECT_GE(std::stoi(m[1]), 10);
        EXPECT_LT(std::stoi(m[1]), 999);
        EXPECT_GE(std::stoi(m[2]), 10);
        EXPECT_LT(std::stoi(m[2]), 9999);
    }

    PayOutsInfo* info = MakeInfo();
    std::vector<std::string> seen{info->MessageText->GetText()};
    // Showing the screen again renews the line without starting a second ticker.
    info->GetGameObject()->SetActive(false);
    info->GetGameObject()->SetActive(true);
    seen.push_back(info->MessageText->GetText());
    int renewals = 0;
    // Frames one second apart up to 90 s pass the renewals at 30, 60 and 90 s, hence three. A
    // renewal is seen only as a change of text, so two equal lines in a row would go uncounted;
    // the fixed seed keeps the outcome repeatable.
    for (double t = 1; t <= 90.5; t += 1) {
        FrameAt(t);
        if (info->MessageText->GetText() != seen.back()) {
            seen.push_back(info->MessageText->GetText());
            ++renewals;
        }
    }
    EXPECT_EQ(renewals, 3);
    EXPECT_EQ(info->Message(), info->MessageText->GetText());
}

TEST_F(PayOutsInfoTest, DestroyingStopsTheWaits) {
    PayOutsInfo* info = MakeInfo();
    engine::Object::DestroyImmediate(info->GetGameObject());
    EXPECT_EQ(engine::Scheduler::Instance().RunningCount(), 0);
    // Running to 5,000 s passes many ticker times and the latest first growth time, so a wait left
    // behind would run against the destroyed component.
    RunUntil(5000, 100);
}

}  // namespace
