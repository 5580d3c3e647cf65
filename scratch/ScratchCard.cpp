#include "scratch/ScratchCard.h"

#include <filesystem>

#include "economy/RewardsInfo.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/RewardItem.h"
#include "scratch/EraseHandler.h"
#include "scratch/SarnScratchCardController.h"
#include "scratch/ScratchCardRewardDraw.h"
#include "shell/AtlasManager.h"
#include "shell/UIManager.h"

void ScratchCard::RegisterType() {
    EraseHandler::RegisterType();
    engine::prefab::ComponentRegistry::Instance()
        .Register<ScratchCard>("ScratchCard")
        .Bind("BG", &ScratchCard::BG)
        .Bind("Cover", &ScratchCard::eraseHandler)
        .BindOptional("PrizeText", &ScratchCard::PrizeText)
        .Field("PrizeSymbols", &ScratchCard::PrizeSymbols);
}

void ScratchCard::RemapReferences(const engine::CloneMap& map) {
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void ScratchCard::Awake() {
    if (eraseHandler) eraseHandler->eraseFinishEvent = [this] { OnCoverFinished(); };
}

void ScratchCard::SetData(const VekConfig::ScratchCardDefine& define) {
    // The look is stored even when there is no image to show it on.
    cardDefine = define;
    if (!BG) return;
    std::shared_ptr<engine::Sprite> sprite;
    if (engine::AssetSystem::Get().UsesPacks()) {
        // With asset packs in use, the atlas manager resolves the sprite reference itself.
        sprite = Framework::AtlasManager::Instance().LoadSpriteByAtlas(define.CardSprite);
    } else if (auto sheet = engine::prefab::PrefabLoader::Get().LoadAtlas(
                   std::filesystem::path(define.CardSprite.AtlasPath).stem().string())) {
        // Reading from the plain asset tree (desktop builds), the sheet is found by its name.
        sprite = sheet->Find(define.CardSprite.SpriteName);
    }
    // A sprite that cannot be found leaves the former picture in place.
    if (sprite) BG->sprite = std::move(sprite);
}

void ScratchCard::SetPrize(const ScratchCardRewardDraw& draw, std::shared_ptr<engine::Sprite> symbol) {
    prize = draw.rewardsInfo;
    for (engine::ui::Image* image : PrizeSymbols) {
        if (image) image->color = {1, 1, 1, 0};
    }
    for (int index : draw.symbolIndices) {
        if (index < 0 || static_cast<size_t>(index) >= PrizeSymbols.size()) continue;
        engine::ui::Image* image = PrizeSymbols[static_cast<size_t>(index)];
        if (!image) continue;
        image->color = {1, 1, 1, 1};
        if (symbol) image->sprite = symbol;
    }
    if (PrizeText) PrizeText->SetText(PrizeAmountText(draw.rewardsInfo.itemInfo));
}

void ScratchCard::ClearPrize() {
    prize.reset();
    for (engine::ui::Image* image : PrizeSymbols) {
        if (image) image->color = {1, 1, 1, 0};
    }
    if (PrizeText) PrizeText->SetText("");
}

std::string ScratchCard::PrizeAmountText(const ItemInfo& item) {
    const std::string amount = RewardItem::FormatAmount(item.itemType, static_cast<float>(item.itemNum), false);
    return item.itemType == ItemType::Cash ? "$" + amount : amount;
}

void ScratchCard::OnCoverFinished() {
    // The prize printed under the cover; a card finished before one was drawn gets one now. The
    // reward pop-up credits it as it opens.
    // The face keeps showing what was won while the card goes to the back of the pile.
    const RewardsInfo paid = prize ? *prize : ScratchCardRewardDraw::Draw(0).rewardsInfo;
    Framework::UIManager::Instance().ShowUIForm("UIShowRewardView", true, paid.itemInfo);
    SarnScratchCardController::Instance().UsedCard();
}
