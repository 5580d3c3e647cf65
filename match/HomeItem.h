#pragma once

#include <vector>

#include "engine/Component.h"
#include "match/HomeItemData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Text;
}

class ChessItem;
class PlayerInfoItem;
class UIGameView;

/// One seat on the board: its yard with four home slots, its four tokens, its panel and die, its
/// progress label and its exit marker. The turn flow itself is the rules' and arrives through the
/// board screen.
class HomeItem : public engine::Cloneable<HomeItem> {
public:
    UIGameView* view = nullptr;
    PlayerInfoItem* playerInfoItem = nullptr;
    engine::ui::Text* ProgressText = nullptr;
    HomeItemData homeData;
    /// Shown when the seat has left the match.
    engine::GameObject* ExitImg = nullptr;
    /// 13 × seat: the seat's start cell.
    int defaultStep = 0;
    /// Mean progress of the four tokens (0 to 1), or 100 for the winner of a quick match.
    float AllProgress = 0;
    /// The four home slots.
    std::vector<engine::Transform*> PositionList;
    /// The four tokens, by token index.
    std::vector<ChessItem*> AllChessItemList;
    /// The home column is closed until the seat's first capture.
    bool isStop = false;

    static void RegisterType();

    int HomeIndex() const { return homeData.homeIndex; }
    void SetData(const HomeItemData& data);
    /// Four tokens cloned from the board screen's template, resting in their slots.
    void CreatChess();
    /// Clears the seat: tokens destroyed, die stopped, panel reset and hidden, slots hidden.
    void Reset();
    void SetExitImg();
    void CalAllProgress();
    /// Shows the progress as "{0}%".
    void UpdateProgressText();
    ChessItem* Chess(int tokenIndex) const;
    engine::Transform* Slot(int tokenIndex) const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnDisable() override { Reset(); }
};
