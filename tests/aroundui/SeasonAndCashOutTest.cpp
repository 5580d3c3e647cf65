#include <gtest/gtest.h>

#include "AroundFixture.h"
#include "config/ItemType.h"
#include "economy/BankInfoItem.h"
#include "economy/BankItem.h"
#include "economy/CashOutRules.h"
#include "economy/SeaSonItem.h"
#include "economy/SeaSonManager.h"
#include "economy/SeaSonScrollView.h"
#include "economy/UICashOutView.h"
#include "economy/UISeaSonView.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/PlayerSystem.h"
#include "sdk/SdkBridgeSetup.h"
#include "sdk/standin/KelmorSdkStandIn.h"
#include "shell/TipsManager.h"
#include "shell/UIManager.h"

using Framework::UIManager;

namespace {

class SeasonViewTest : public AroundFixture {};

TEST_F(SeasonViewTest, TheListShowsAllFiftyRanksInOrderWithThePlayerPinned) {
    LaunchToHome();
    PlayerSystem::Instance().AddCupCount(260);
    Open("UISeaSonView");
    auto* view = UIManager::Instance().GetUIForm<UISeaSonView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(driver.RunUntil([&] { return !view->ScrollView()->IsFilling(); }, 3));
    const std::vector<SeaSonInfo>* entries = view->ScrollView()->Entries();
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->size(), 50u);
    int selfRank = 0;
    for (size_t i = 0; i < entries->size(); ++i) {
        EXPECT_EQ((*entries)[i].Rank, static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_GE((*entries)[i - 1].cupNum, (*entries)[i].cupNum);
        }
        if ((*entries)[i].isSelf) selfRank = (*entries)[i].Rank;
    }
    ASSERT_GT(selfRank, 0);
    EXPECT_EQ(view->SelfItem->Name->GetText(), PlayerSystem::Instance().GetUserName());
    EXPECT_EQ(view->SelfItem->CupNum->GetText(), "260");
    EXPECT_EQ(view->SelfItem->RankNum->GetText(), std::to_string(selfRank));
    EXPECT_EQ(view->SelfItem->BG->sprite, view->BGSpriteList[1]);

    // Only the rows in view exist; the first three show medals, the fourth its number.
    const auto rows = view->ScrollView()->_CellList;
    EXPECT_LT(rows.size(), 15u);
    for (int rank = 1; rank <= 4; ++rank) {
        SeaSonItem* row = rows[static_cast<size_t>(rank - 1)]->GetComponent<SeaSonItem>();
        EXPECT_EQ(row->RankImg->GetGameObject()->ActiveSelf(), rank <= 3) << rank;
        EXPECT_EQ(row->RankNum->GetGameObject()->ActiveSelf(), rank > 3) << rank;
        if (rank <= 3) {
            EXPECT_EQ(row->RankImg->sprite, view->RankIconList[static_cast<size_t>(rank - 1)]);
        }
    }
    Shot("season");
}

class CashOutViewTest : public AroundFixture {};

TEST_F(CashOutViewTest, RowsShowTheBalancesTowardTheirTargetsAndRedeemOnlyAnswers) {
    LaunchToHome();
    PlayerSystem& player = PlayerSystem::Instance();
    player.AddItem(ItemType::Cash, 99791 - player.GetCash());
    player.AddItem(ItemType::Coin, 2500000 - player.GetCoin());
    Open("UICashOutView");
    auto* view = UIManager::Instance().GetUIForm<UICashOutView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->bankinfoList.size(), 4u);
    driver.Frame();
    struct Row {
        const char* num;
        const char* progress;
        bool isCash;
    };
    const Row expected[] = {{"$1,000", "$997.91/$1,000", true},
                            {"$2,000", "$997.91/$2,000", true},
                            {"$1,000", "2.5M/200M", false},
                            {"$2,000", "2.5M/400M", false}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        BankInfoItem* row = view->bankinfoList[i];
        EXPECT_EQ(row->NumText->GetText(), expected[i].num);
        EXPECT_EQ(row->ProgressText->GetText(), expected[i].progress);
        EXPECT_EQ(row->isCash, expected[i].isCash);
        EXPECT_EQ(row->PayIcon->sprite, view->SpriteList[0]);
    }
    EXPECT_NEAR(view->bankinfoList[0]->ProgressValue(), 0.99791f, 1e-4);
    EXPECT_NEAR(view->bankinfoList[2]->ProgressValue(), 0.0125f, 1e-5);
    EXPECT_TRUE(view->BankList[0]->ClickObj->ActiveSelf());
    EXPECT_FALSE(view->BankList[1]->ClickObj->ActiveSelf());

    const int32_t total = engine::Preferences::Instance().GetInt("AllCashText", -1);
    EXPECT_GE(total, 8000);
    EXPECT_LT(total, 40000);
    Shot("cashout");

    ASSERT_TRUE(driver.Tap("UICashOutView/Bank2/Bankbtn")) << driver.LastError();
    EXPECT_EQ(view->cacheIndex, 2);
    EXPECT_FALSE(view->BankList[0]->ClickObj->ActiveSelf());
    EXPECT_TRUE(view->BankList[2]->ClickObj->ActiveSelf());
    EXPECT_EQ(view->bankinfoList[3]->PayIcon->sprite, view->SpriteList[2]);

    ASSERT_TRUE(driver.Tap("UICashOutView/Row0/redeemBtn")) << driver.LastError();
    Framework::TipsManager* tips = Framework::TipsManager::Instance();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->MessageText->GetText(), "You have not enough cash.");
    ASSERT_TRUE(driver.Tap("UICashOutView/Row3/redeemBtn")) << driver.LastError();
    EXPECT_EQ(tips->MessageText->GetText(), "You have not enough coin.");
    EXPECT_EQ(player.GetCash(), 99791);
    EXPECT_EQ(player.GetCoin(), 2500000);
    // A player holding a target's amount is told the truth: this version sends no payouts.
    player.AddItem(ItemType::Cash, 209);
    ASSERT_TRUE(driver.Tap("UICashOutView/Row0/redeemBtn")) << driver.LastError();
    EXPECT_EQ(tips->MessageText->GetText(), CashOutRules::kNoPayoutsTip);
    ASSERT_TRUE(driver.Tap("UICashOutView/Row1/redeemBtn")) << driver.LastError();
    EXPECT_EQ(tips->MessageText->GetText(), "You have not enough cash.");
    EXPECT_EQ(player.GetCash(), 100000) << "redeeming takes nothing from the wallet";

    ASSERT_TRUE(driver.Tap("UICashOutView/HelpBtn")) << driver.LastError();
    ASSERT_TRUE(driver.RunUntil([] { return Shown("UICashOutHelpView"); }, 3));
    Shot("cashout_help");
    ASSERT_TRUE(driver.Tap("UICashOutHelpView/ContactBtn")) << driver.LastError();
    ASSERT_FALSE(engine::Platform::OpenedUrls().empty());
    EXPECT_TRUE(engine::Platform::OpenedUrls().back().ends_with("/termsofuse/"));
}

TEST_F(CashOutViewTest, OpeningSendsTheEventAndAZeroBalanceReadsZero) {
    LaunchToHome();
    PlayerSystem& player = PlayerSystem::Instance();
    player.AddItem(ItemType::Cash, -player.GetCash());
    Open("UICashOutView");
    auto* view = UIManager::Instance().GetUIForm<UICashOutView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->bankinfoList[0]->ProgressText->GetText(), "$0/$1,000");
    EXPECT_EQ(view->bankinfoList[0]->ProgressValue(), 0.0f);
    int opened = 0;
    if (auto standIn = SdkBridgeSetup::StandIn()) {
        for (const auto& event : standIn->Events())
            for (const auto& call : event)
                if (call.method == "setEventName" && !call.args.empty() &&
                    call.args.front() == "cash_out_open")
                    ++opened;
    }
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(driver.Tap("UICashOutView/LogViewBtn")) << driver.LastError();
    ASSERT_TRUE(driver.RunUntil([] { return Shown("UICashOutLogView"); }, 3));
    Shot("cashout_log");
    ASSERT_TRUE(driver.Tap("UICashOutLogView/CloseBtn")) << driver.LastError();
    EXPECT_TRUE(driver.RunUntil([] { return Shown("UICashOutView"); }, 3));
}

}  // namespace
