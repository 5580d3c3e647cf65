#include "scratch/SarnScratchCardView.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TransformTweens.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "scratch/EraseHandler.h"
#include "scratch/SarnScratchCardController.h"
#include "scratch/ScratchCard.h"
#include "scratch/ScratchCardRewardDraw.h"
#include "shell/TimeUtil.h"

void SarnScratchCardView::RegisterType() {
    ScratchCard::RegisterType();
    engine::prefab::ComponentRegistry::Instance()
        .Register<SarnScratchCardView>("SarnScratchCardView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &SarnScratchCardView::Title)
        .BindOptional("Hint", &SarnScratchCardView::Hint)
        .Field("RewardSpriteList", &SarnScratchCardView::RewardSpriteList)
        .Bind("Timer", &SarnScratchCardView::Timer)
        .BindOptional("TimerRow", &SarnScratchCardView::TimerRow)
        .Field("CardList", &SarnScratchCardView::CardList);
}

void SarnScratchCardView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void SarnScratchCardView::Awake() {
    UIBase::Awake();
    SarnScratchCardController& controller = SarnScratchCardController::Instance();
    // A model that already exists is kept, so opening the view again does not call Init on the
    // controller.
    if (!controller.model) controller.Init();
    controller.view = this;
    // The layout lists the cards in drawing order; the last one drawn is the top card.
    std::reverse(CardList.begin(), CardList.end());
}

void SarnScratchCardView::OnDestroy() {
    SarnScratchCardController& controller = SarnScratchCardController::Instance();
    // A newer view may have taken the place already; its pointer must survive the end of this one.
    if (controller.view == this) controller.view = nullptr;
}

int SarnScratchCardView::Stock() const {
    const SarnScratchCardModel* model = SarnScratchCardController::Instance().model.get();
    return model ? model->GetCardRemain() : 0;
}

void SarnScratchCardView::Refresh() {
    if (Title) Title->SetText(kTitle);
    RefreshCard();
    const SarnScratchCardModel* model = SarnScratchCardController::Instance().model.get();
    if (model && model->IsCountingDown()) {
        ShowTimer(Framework::TimeUtil::ConvertToMS(model->TimeLeft()));
    } else {
        HideTimer();
    }
}

void SarnScratchCardView::DrawTopPrize(ScratchCard& card) {
    if (card.prize) return;
    const ScratchCardRewardDraw draw = ScratchCardRewardDraw::Draw(static_cast<int>(card.PrizeSymbols.size()));
    std::shared_ptr<engine::Sprite> symbol;
    if (draw.spriteIndex >= 0 && static_cast<size_t>(draw.spriteIndex) < RewardSpriteList.size())
        symbol = RewardSpriteList[static_cast<size_t>(draw.spriteIndex)];
    card.SetPrize(draw, std::move(symbol));
}

void SarnScratchCardView::UpdateHint(const std::string& countdown) {
    if (!Hint) return;
    if (Stock() > 0) {
        Hint->SetText(kHint);
        return;
    }
    std::string text = kEmptyHint;
    text.replace(text.find("{0}"), 3, countdown.empty() ? std::string("--:--") : countdown);
    Hint->SetText(text);
}

void SarnScratchCardView::RefreshCard() {
    for (ScratchCard* card : CardList) {
        if (card) card->GetTransform()->SetLocalPosition({0, 0, 0});
    }
}

void SarnScratchCardView::OnShowed() {
    UIBase::OnShowed();
    ResetCardMove(0);
}

void SarnScratchCardView::ResetCardMove(int index) {
    const int stock = Stock();
    if (index == 0) {
        _moveTween.Kill();
        // The objects past the stock are the ones the lay-out never fills.
        for (size_t i = 0; i < CardList.size(); ++i) {
            if (CardList[i]) CardList[i]->GetGameObject()->SetActive(static_cast<int>(i) < stock);
        }
    }
    if (index == 0) {
        const SarnScratchCardModel* model = SarnScratchCardController::Instance().model.get();
        UpdateHint(model && model->IsCountingDown() ? Framework::TimeUtil::ConvertToMS(model->TimeLeft()) : "");
    }
    if (index < 0 || index >= stock || index >= static_cast<int>(CardList.size())) return;
    ScratchCard* card = CardList[static_cast<size_t>(index)];
    if (!card) return;
    if (index > 0 && CardList[static_cast<size_t>(index - 1)]) {
        card->GetTransform()->SetLocalPosition(
            CardList[static_cast<size_t>(index - 1)]->GetTransform()->GetLocalPosition());
    }
    const SarnScratchCardModel* model = SarnScratchCardController::Instance().model.get();
    if (model && static_cast<size_t>(index) < model->ScratchCardDefineList.size()) {
        card->SetData(model->ScratchCardDefineList[static_cast<size_t>(index)]);
    }
    if (EraseHandler* cover = card->eraseHandler) {
        // A card keeps the cover it was scratched with until it comes round again; it gets a whole one here.
        if (!cover->IsPrepared() || cover->IsFinish()) cover->Init();
        cover->acceptInput = index == 0;
    }
    if (index == 0) DrawTopPrize(*card);
    const float offset = kFanStep * static_cast<float>(index);
    _moveTween = engine::DOLocalMove(card->GetTransform(), {offset, offset, 0}, kFanSeconds);
    _moveTween.OnComplete([this, index] { ResetCardMove(index + 1); });
}

void SarnScratchCardView::UsedCard() {
    if (CardList.empty()) return;
    ScratchCard* used = CardList.front();
    CardList.erase(CardList.begin());
    CardList.push_back(used);
    if (used) {
        used->GetTransform()->SetAsFirstSibling();
        // Its prize is spent; it draws a new one when it next comes to the top.
        used->prize.reset();
    }
    ResetCardMove(0);
    // The countdown a used card starts shows at once rather than at its first tick.
    const SarnScratchCardModel* model = SarnScratchCardController::Instance().model.get();
    if (model && model->IsCountingDown()) ShowTimer(Framework::TimeUtil::ConvertToMS(model->TimeLeft()));
}

void SarnScratchCardView::ShowTimer(const std::string& text) {
    UpdateHint(text);
    if (TimerRow) TimerRow->SetActive(true);
    if (!Timer) return;
    Timer->GetGameObject()->SetActive(true);
    Timer->SetText(text);
}

void SarnScratchCardView::HideTimer() {
    UpdateHint("");
    if (TimerRow) TimerRow->SetActive(false);
    if (Timer) Timer->GetGameObject()->SetActive(false);
}
