/*
 * Keeps the tokens resting on one board cell and lays them out in a shrinking row. ChessItem adds
 * itself on arrival and removes itself before leaving, and both calls lay out the tokens that are
 * on the cell afterwards. The cell also shows or hides its token picture and stop mark.
 */
#include "match/GridItem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "match/ChessItem.h"

void GridItem::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<GridItem>("GridItem")
        .Field("gridIndex", &GridItem::gridIndex)
        .Field("TokenSpriteList", &GridItem::TokenSpriteList)
        .Field("isHomeBase", &GridItem::isHomeBase)
        .Field("isStar", &GridItem::isStar)
        .Field("isEnd", &GridItem::isEnd)
        .Bind("gridTypeImage", &GridItem::gridTypeImage)
        .BindOptional("stopImage", &GridItem::stopImage)
        .BindOptional("StarObj", &GridItem::StarObj);
}

void GridItem::RemapReferences(const engine::CloneMap& map) {
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
    // The copied list would name tokens that stand on the original cell.
    cacheChessList.clear();
}

void GridItem::Awake() {
    Create();
}

// Runs once, from Awake or from the first token added, whichever comes first, so the size is known
// before any layout. A repeat would wipe a token type set since.
void GridItem::Create() {
    if (_created) return;
    _created = true;
    TokenType = -1;
    if (auto* rect = GetTransformAs<engine::ui::RectTransform>()) size = rect->GetSize().x;
    if (StarObj) StarObj->SetActive(false);
}

// Adding a token that is already listed doesn't duplicate it, but still reparents it and refreshes
// the row.
void GridItem::AddCacheChessList(ChessItem* chessItem) {
    if (!chessItem) return;
    Create();
    chessItem->gridItem = this;
    if (std::find(cacheChessList.begin(), cacheChessList.end(), chessItem) == cacheChessList.end())
        cacheChessList.push_back(chessItem);
    chessItem->GetTransform()->SetParent(GetTransform(), false);
    SortChessObj();
}

// Hands the token to the cell's parent at its current world position, as the last sibling so that
// it draws over the cells it crosses. The token's gridItem is left to the caller, which clears it
// beforehand.
void GridItem::RemoveCacheChessList(ChessItem* chessItem) {
    if (!chessItem) return;
    std::erase(cacheChessList, chessItem);
    engine::Transform* t = chessItem->GetTransform();
    if (engine::Transform* parent = GetTransform()->GetParent()) {
        t->SetParent(parent, true);
        t->SetAsLastSibling();
    }
    SortChessObj();
}

void GridItem::SortChessObj() {
    const int n = static_cast<int>(cacheChessList.size());
    if (n == 0) return;
    const float scale = 1.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        ChessItem* chess = cacheChessList[i];
        engine::Transform* t = chess->GetTransform();
        t->SetLocalScale({scale, scale, scale});
        // Spaces the n tokens evenly about the centre: on a cell 90 wide one token sits at 0, and
        // two at half scale sit at -15 and 15.
        t->SetLocalPosition({size / static_cast<float>(n + 1) * static_cast<float>(i + 1) - size / 2, 0, 0});
        // Becomes the resting scale that the token's pulse starts from and returns to.
        chess->curScale = scale;
    }
}

// A type without a picture is still stored, and the image is shown with whatever sprite it had.
void GridItem::SetTokenType(int type) {
    TokenType = type;
    if (!gridTypeImage) return;
    if (type >= 0 && type < static_cast<int>(TokenSpriteList.size()))
        gridTypeImage->sprite = TokenSpriteList[type];
    gridTypeImage->GetGameObject()->SetActive(true);
}

void GridItem::RemoveTokenType() {
    TokenType = -1;
    if (gridTypeImage) gridTypeImage->GetGameObject()->SetActive(false);
}

void GridItem::SetStopState(bool isStop) {
    if (stopImage) stopImage->GetGameObject()->SetActive(isStop);
}

// Only the list is emptied; the tokens keep their parent and gridItem until their own Reset.
void GridItem::Reset() {
    cacheChessList.clear();
    RemoveTokenType();
    SetStopState(false);
}
