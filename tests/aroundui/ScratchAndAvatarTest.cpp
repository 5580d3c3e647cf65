#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "AroundFixture.h"
#include "economy/UIShowRewardView.h"
#include "economy/UITestView.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInputSource.h"
#include "engine/ui/Text.h"
#include "match/UISelectAvatarView.h"
#include "player/PlayerSystem.h"
#include "scratch/EraseHandler.h"
#include "scratch/SarnScratchCardController.h"
#include "scratch/SarnScratchCardView.h"
#include "scratch/ScratchCard.h"
#include "scratch/UIScratchCardView.h"
#include "shell/EventCenter.h"
#include "shell/MyButton.h"
#include "shell/UIManager.h"

using engine::Vector2;
using engine::ui::PointerInputSource;
using Framework::UIManager;

namespace {

class ScratchTest : public AroundFixture {
protected:
    /// Takes over the game's pointer input, so a drag goes through the event system as a finger's would.
    void TakeOverPointer() {
        pointer = std::make_shared<PointerInputSource>();
        engine::Application::Instance().SetInputSource(pointer);
    }
    /// Presses at the first point of a raster over a `width` × `height` canvas-unit area centred
    /// on `center` (screen pixels), drags along its rows one point per frame, and releases, early
    /// once `done` holds.
    void Rub(Vector2 center, float width, float height, float rowStep, float pointStep,
             const std::function<bool()>& done = {}) {
        const float unitsPerPixel = 1080.0f / static_cast<float>(driver.Options().screenWidth);
        bool first = true;
        Vector2 last;
        for (float y = -height / 2; y <= height / 2 + 0.01f; y += rowStep) {
            for (float x = -width / 2; x <= width / 2 + 0.01f; x += pointStep) {
                last = {center.x + x / unitsPerPixel, center.y + y / unitsPerPixel};
                pointer->Push(first ? PointerInputSource::Phase::Down : PointerInputSource::Phase::Move,
                              last);
                first = false;
                driver.Frame();
                if (done && done()) break;
            }
            if (done && done()) break;
        }
        pointer->Push(PointerInputSource::Phase::Up, last);
        driver.Frame();
    }

    std::shared_ptr<PointerInputSource> pointer;
};

TEST_F(ScratchTest, RubbingTheTopPileCardAwayUsesACardAndPaysAPrize) {
    LaunchToHome();
    ASSERT_TRUE(driver.Tap("UIHomeView/ScratchEntry/EntryBtn")) << driver.LastError();
    ASSERT_TRUE(driver.RunUntil([] { return Shown("SarnScratchCardView"); }, 3));
    auto* view = UIManager::Instance().GetUIForm<SarnScratchCardView>();
    ASSERT_NE(view, nullptr);
    SarnScratchCardModel* model = SarnScratchCardController::Instance().model.get();
    ASSERT_NE(model, nullptr);
    const int stock = model->GetCardRemain();
    ASSERT_GT(stock, 0);
    driver.Wait(1);
    ScratchCard* top = view->CardList.front();
    ASSERT_TRUE(top->eraseHandler->IsPrepared());
    EXPECT_EQ(top->GetTransform()->GetLocalPosition().x, 0);
    EXPECT_EQ(view->CardList[2]->GetTransform()->GetLocalPosition().x, 2 * SarnScratchCardView::kFanStep);
    Shot("scratch_pile");

    // The top card's prize is drawn as it comes up and printed on its face, under the cover.
    ASSERT_TRUE(top->prize.has_value());
    const ItemInfo printed = top->prize->itemInfo;
    ASSERT_NE(top->PrizeText, nullptr);
    EXPECT_EQ(top->PrizeText->GetText(), ScratchCard::PrizeAmountText(printed));
    EXPECT_FALSE(top->PrizeText->GetText().empty());
    int symbolsShown = 0;
    for (engine::ui::Image* symbol : top->PrizeSymbols) {
        if (symbol->color.a == 0) continue;
        ++symbolsShown;
        EXPECT_EQ(symbol->sprite, view->RewardSpriteList[static_cast<size_t>(printed.itemType)]);
    }
    EXPECT_GE(symbolsShown, 1);
    EXPECT_FALSE(view->CardList[1]->prize.has_value()) << "a card in the pile gets its prize when it is on top";
    EXPECT_EQ(view->Hint->GetText(), SarnScratchCardView::kHint);

    const auto centre = driver.ScreenPointOf(top->GetGameObject()->GetName() + "/Cover");
    ASSERT_TRUE(centre);
    const std::map<ItemType, int32_t> balances = {{ItemType::Cash, PlayerSystem::Instance().GetCash()},
                                                  {ItemType::Coin, PlayerSystem::Instance().GetCoin()}};
    TakeOverPointer();
    // Half-way: the dragged finger has uncovered part of the printed prize.
    Rub(*centre, 430, 210, 35, 20, [&] { return top->eraseHandler->ErasedPercent() >= 0.5f; });
    EXPECT_FALSE(top->eraseHandler->IsFinish());
    Shot("scratch_pile_halfway");
    Rub(*centre, 430, 210, 35, 20, [&] { return top->eraseHandler->IsFinish(); });
    EXPECT_TRUE(top->eraseHandler->IsFinish());
    EXPECT_EQ(model->GetCardRemain(), stock - 1);
    EXPECT_TRUE(model->IsCountingDown());
    EXPECT_NE(view->CardList.front(), top);
    EXPECT_EQ(view->CardList.back(), top);
    ASSERT_TRUE(driver.RunUntil([] { return Shown("UIShowRewardView"); }, 2));
    auto* reward = UIManager::Instance().GetUIForm<UIShowRewardView>();
    ASSERT_TRUE(reward->itemInfo.has_value());
    const ItemInfo prize = *reward->itemInfo;
    EXPECT_EQ(prize.itemType, printed.itemType) << "the card pays what its face shows";
    EXPECT_EQ(prize.itemNum, printed.itemNum);
    ASSERT_TRUE(balances.contains(prize.itemType));
    const int32_t expected = balances.at(prize.itemType) + prize.itemNum;
    EXPECT_EQ(PlayerSystem::Instance().GetItem(prize.itemType), expected)
        << "the used card and its prize reach the record together";
    Shot("scratch_reward");
    ASSERT_TRUE(driver.RunUntil([] { return Shown("SarnScratchCardView"); }, 6)) << [] {
        std::string queue;
        for (auto* ui : UIManager::Instance().PopupQueue())
            queue += ui->uiName + (ui->isOpening ? "(opening) " : " ");
        return queue;
    }();
    driver.Wait(2);
    EXPECT_EQ(PlayerSystem::Instance().GetItem(prize.itemType), expected);

    // The scratched card comes round to the top again with a whole cover.
    for (size_t i = 1; i < view->CardList.size(); ++i) SarnScratchCardController::Instance().UsedCard();
    EXPECT_EQ(view->CardList.front(), top);
    EXPECT_TRUE(top->eraseHandler->IsPrepared());
    EXPECT_FALSE(top->eraseHandler->IsFinish());
    EXPECT_TRUE(top->prize.has_value()) << "back on top, the card has a fresh prize under its cover";

    // An empty stock: the pile says when the next card comes instead of inviting a scratch.
    while (model->GetCardRemain() > 0) SarnScratchCardController::Instance().UsedCard();
    driver.Wait(1);
    const std::string hint = view->Hint->GetText();
    EXPECT_TRUE(hint.starts_with("No cards left. Next card in 0")) << hint;
    EXPECT_EQ(hint.size(), std::string("No cards left. Next card in 00:00").size()) << hint;
    Shot("scratch_pile_empty");
}

TEST_F(ScratchTest, RubbingTheSingleCardPastSeventyPercentClosesItAndShowsItsReward) {
    LaunchToHome();
    Open("UIScratchCardView");
    auto* view = UIManager::Instance().GetUIForm<UIScratchCardView>();
    ASSERT_NE(view, nullptr);
    int shown = 0;
    for (const engine::ui::Image* symbol : view->RewrdItemList) shown += symbol->color.a > 0.5f;
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, 8);
    Shot("scratch_single");
    const int stock = SarnScratchCardController::Instance().model->GetCardRemain();
    const auto centre = driver.ScreenPointOf("UIScratchCardView/Mask");
    ASSERT_TRUE(centre);
    TakeOverPointer();
    Rub(*centre, 300, 120, 60, 30);
    EXPECT_TRUE(view->scratchCardManager.isReady);
    EXPECT_FALSE(view->scratchCardManager.IsCompleted());
    Shot("scratch_single_rubbed");
    Rub(*centre, 780, 380, 50, 40, [&] { return view->scratchCardManager.IsCompleted(); });
    EXPECT_TRUE(view->scratchCardManager.IsCompleted()) << view->scratchCardManager.ErasedShare();
    EXPECT_FALSE(view->scratchCardManager.isReady);
    EXPECT_EQ(SarnScratchCardController::Instance().model->GetCardRemain(), stock - 1);
    ASSERT_TRUE(driver.RunUntil([] { return Shown("UIShowRewardView"); }, 2));
    auto* reward = UIManager::Instance().GetUIForm<UIShowRewardView>();
    ASSERT_TRUE(reward->itemInfo.has_value());
    EXPECT_EQ(reward->itemInfo->itemType, view->rewardsInfo.itemInfo.itemType);
    EXPECT_EQ(reward->itemInfo->itemNum, view->rewardsInfo.itemInfo.itemNum);
}

class AvatarAndTestScreensTest : public AroundFixture {
public:
    void OnAvatarChange() { ++avatarChanges; }
    int avatarChanges = 0;
};

TEST_F(AvatarAndTestScreensTest, ChoosingTheThirdAvatarStoresIndexThreeAndTellsTheGame) {
    LaunchToHome();
    Open("UISelectAvatarView");
    auto* view = UIManager::Instance().GetUIForm<UISelectAvatarView>();
    ASSERT_NE(view, nullptr);
    Framework::EventCenter::AddListener(Framework::EventMsgType::AvatarChange,
                                        static_cast<AvatarAndTestScreensTest*>(this),
                                        &AvatarAndTestScreensTest::OnAvatarChange);
    ASSERT_TRUE(driver.Tap("UISelectAvatarView/Avatar3")) << driver.LastError();
    Framework::EventCenter::RemoveListener(Framework::EventMsgType::AvatarChange,
                                           static_cast<AvatarAndTestScreensTest*>(this),
                                           &AvatarAndTestScreensTest::OnAvatarChange);
    EXPECT_EQ(PlayerSystem::Instance().GetAvatarIndex(), 3);
    EXPECT_EQ(avatarChanges, 1);
    EXPECT_EQ(view->SelectImg->GetPosition(), view->AllAvatarList[2]->GetTransform()->GetPosition());
    Shot("select_avatar");
}

TEST_F(AvatarAndTestScreensTest, TheTestScreenShowsItsDataAndReopensWithTheCounterRaised) {
    LaunchToHome();
    Open("UITestView", TestViewData(4, "Round "));
    auto* view = UIManager::Instance().GetUIForm<UITestView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Text->GetText(), "Round 4");
    ASSERT_TRUE(driver.Tap("UITestView/OpenBtn")) << driver.LastError();
    EXPECT_EQ(view->data1.index, 5);
    driver.Wait(2);
    EXPECT_TRUE(Shown("UITestView"));
    EXPECT_EQ(view->Text->GetText(), "Round 5") << "it comes back with the request it made, not the old one";
    EXPECT_EQ(UIManager::Instance().PopupQueue().size(), 1u);
}

}  // namespace
