#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
}

class ChessItem;

/// One cell of the board: its flags, the reward token lying on it and the tokens standing on it,
/// laid out side by side.
class GridItem : public engine::Cloneable<GridItem> {
public:
    /// The cell's key in its table (outer track or home columns).
    int gridIndex = 0;
    /// The five reward-token pictures, by kind.
    std::vector<std::shared_ptr<engine::Sprite>> TokenSpriteList;
    /// The reward group of the cell, or -1.
    int TokenIndex = -1;
    /// The reward token lying here: -1 for none, else its kind.
    int TokenType = -1;
    engine::ui::Image* gridTypeImage = nullptr;
    /// The closed-home-column marker; only a seat's stop cell has one.
    engine::ui::Image* stopImage = nullptr;
    bool isHomeBase = false;
    bool isStar = false;
    bool isEnd = false;
    engine::GameObject* StarObj = nullptr;
    /// The tokens standing here, in arrival order.
    std::vector<ChessItem*> cacheChessList;
    /// The cell's width, read when the cell is created.
    float size = 0;

    static void RegisterType();

    /// The token joins the cell: it takes the cell's frame and the shared layout.
    void AddCacheChessList(ChessItem* chessItem);
    /// The token leaves the cell, keeping its place on screen, and is drawn over its new siblings.
    void RemoveCacheChessList(ChessItem* chessItem);
    const std::vector<ChessItem*>& GetCacheChessList() const { return cacheChessList; }
    /// Token i of n sits at size/(n+1)·(i+1) − size/2 across the cell, at 1/n of its size.
    void SortChessObj();
    void SetTokenType(int type);
    void RemoveTokenType();
    /// Shows or hides the closed-column marker; nothing on a cell without one.
    void SetStopState(bool isStop);
    void Reset();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    bool _created = false;
    void Create();
};
