/*
 * Sets up one seat from its data and takes it down again. SetData stores the data, clones the
 * tokens, hands the seat to its die and panel, then works out progress and whether the home column
 * is closed. Reset undoes this, and it also runs whenever the component is disabled, so it must
 * cope with a seat that was never filled or is already cleared. The screen behind `view` supplies
 * the colours, the token template and the cells.
 */
#include "match/HomeItem.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/ChessItem.h"
#include "match/DiceItem.h"
#include "match/GridItem.h"
#include "match/PlayerInfoItem.h"
#include "match/UIGameView.h"
#include "match/rules/BoardModel.h"

void HomeItem::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<HomeItem>("HomeItem")
        .Field("PositionList", &HomeItem::PositionList)
        .Field("playerInfoItem", &HomeItem::playerInfoItem)
        .BindOptional("ProgressText", &HomeItem::ProgressText)
        .BindOptional("ExitImg", &HomeItem::ExitImg);
}

// `view` is not among the registered fields, so it is remapped by hand. The token list is emptied
// because tokens are created per match by CreatChess, and a clone must not hold those of its
// source.
void HomeItem::RemapReferences(const engine::CloneMap& map) {
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
    view = map.Remap(view);
    AllChessItemList.clear();
}

void HomeItem::SetData(const HomeItemData& data) {
    homeData = data;
    if (ExitImg) {
        if (auto* img = ExitImg->GetComponent<engine::ui::Image>(); img && view)
            img->color = view->SeatColor(data.color);
    }
    for (engine::Transform* slot : PositionList)
        if (slot) slot->GetGameObject()->SetActive(true);
    // Set before the tokens are made, so the seat's own values are complete when each token
    // receives `this`.
    defaultStep = BoardModel::DefaultStep(data.homeIndex);
    CreatChess();
    if (playerInfoItem) {
        if (playerInfoItem->Dice) playerInfoItem->Dice->SetData(this);
        playerInfoItem->GetGameObject()->SetActive(true);
        playerInfoItem->SetData(this);
    }
    if (ProgressText) ProgressText->GetGameObject()->SetActive(true);
    // Must follow CreatChess, since the percentage is summed from the tokens in the list.
    UpdateProgressText();
    // Closed only when both mode flags are false; either one being true opens the column. The
    // state is passed to the stop cell in both cases, so a marker left from an earlier match is
    // updated too.
    isStop = !data.isComputerMode && !data.isClassicMode;
    if (view) {
        if (GridItem* stop = view->GetGrid(BoardModel::StopCell(data.homeIndex))) stop->SetStopState(isStop);
    }
}

// Appends to the list without clearing it, so the list must be empty on entry, as Reset leaves it.
// Without a view or template the seat simply has no tokens.
void HomeItem::CreatChess() {
    if (!view || !view->ChessItemCell) return;
    for (int i = 0; i < 4; ++i) {
        ChessItem* chess = engine::Object::Instantiate(view->ChessItemCell, GetTransform());
        if (!chess) continue;
        chess->GetGameObject()->SetName("Chess" + std::to_string(i));
        chess->GetGameObject()->SetActive(true);
        chess->SetData(this, homeData.color, i);
        AllChessItemList.push_back(chess);
    }
}

void HomeItem::Reset() {
    if (playerInfoItem && playerInfoItem->Dice) playerInfoItem->Dice->GetGameObject()->SetActive(false);
    if (ProgressText) ProgressText->GetGameObject()->SetActive(false);
    for (ChessItem* chess : AllChessItemList) {
        if (!chess) continue;
        // The cell keeps raw pointers to its tokens, so the token must leave it before being
        // destroyed. The move tween is ended first for the same reason: it would go on driving a
        // destroyed object.
        if (chess->gridItem) chess->gridItem->RemoveCacheChessList(chess);
        chess->moveTween.Kill();
        engine::Object::Destroy(chess->GetGameObject());
    }
    AllChessItemList.clear();
    if (playerInfoItem) {
        if (playerInfoItem->Dice) playerInfoItem->Dice->Reset();
        playerInfoItem->Reset();
        playerInfoItem->GetGameObject()->SetActive(false);
    }
    if (ExitImg) ExitImg->SetActive(false);
    for (engine::Transform* slot : PositionList)
        if (slot) slot->GetGameObject()->SetActive(false);
    if (view) view->SetBoxProgress(0);
    // Without this a winner's value above 1 would survive into the next match, because
    // CalAllProgress refuses to replace it.
    AllProgress = 0;
}

void HomeItem::SetExitImg() {
    if (ExitImg) ExitImg->SetActive(true);
}

// A value above 1 marks a decided winner and is kept. Otherwise the steps are summed over four
// full paths: one token at kEndStep and three at 0 give 0.25.
void HomeItem::CalAllProgress() {
    if (AllProgress > 1.0f) return;
    int steps = 0;
    for (ChessItem* chess : AllChessItemList)
        if (chess) steps += chess->curStep;
    AllProgress = static_cast<float>(steps) / (4.0f * BoardModel::kEndStep);
}

void HomeItem::UpdateProgressText() {
    CalAllProgress();
    const float shown = AllProgress > 1.0f ? 1.0f : AllProgress;
    // The cast cuts decimals off, so 0.999 shows as 99%, and a winner's 100 is capped to 1 and
    // shows as 100%.
    if (ProgressText) ProgressText->SetText(std::to_string(static_cast<int>(shown * 100)) + "%");
}

ChessItem* HomeItem::Chess(int tokenIndex) const {
    return tokenIndex >= 0 && tokenIndex < static_cast<int>(AllChessItemList.size())
               ? AllChessItemList[tokenIndex]
               : nullptr;
}

engine::Transform* HomeItem::Slot(int tokenIndex) const {
    return tokenIndex >= 0 && tokenIndex < static_cast<int>(PositionList.size()) ? PositionList[tokenIndex]
                                                                                 : nullptr;
}
