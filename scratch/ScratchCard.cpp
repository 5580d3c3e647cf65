/*
 * Shows one card's look and pays out when its cover is rubbed away. Awake hooks the cover's finish
 * event, SetData supplies the picture, and the finish handler draws a reward, opens the pop-up
 * with it and reports the used card to the controller.
 */
#include "scratch/ScratchCard.h"

#include <filesystem>

#include "economy/RewardsInfo.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/ui/Image.h"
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
        .Bind("Cover", &ScratchCard::eraseHandler);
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

void ScratchCard::OnCoverFinished() {
    // The prize is the single card's large reward; the reward pop-up credits it as it opens.
    const ScratchCardRewardDraw draw = ScratchCardRewardDraw::Draw(0);
    Framework::UIManager::Instance().ShowUIForm("UIShowRewardView", true, draw.rewardsInfo.itemInfo);
    SarnScratchCardController::Instance().UsedCard();
}
