#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Tween.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class Trail;
}  // namespace engine::ui
namespace Framework {
class MyButton;
}

class GridItem;
class HomeItem;

/// One token of a seat: rests in its home slot, hops cell by cell along its seat's path, runs back
/// home when captured and races to its end cell as a reward. Where it goes is the rules' decision;
/// the token animates it and reports its arrival.
class ChessItem : public engine::Cloneable<ChessItem> {
public:
    using MoveCallback = std::function<void(ChessItem*)>;

    /// Token pictures and arrow pictures by colour index.
    std::vector<std::shared_ptr<engine::Sprite>> ChessAvaterList;
    std::vector<std::shared_ptr<engine::Sprite>> ArrowList;
    engine::ui::Image* arrowImg = nullptr;
    /// The trail drawn while racing to the end cell.
    engine::ui::Trail* Taril = nullptr;
    Framework::MyButton* ItemBtn = nullptr;

    HomeItem* homeItem = nullptr;
    /// The cell the token stands on; none at home or in flight.
    GridItem* gridItem = nullptr;
    int color = 0;
    /// 0 to 3: its home slot.
    int index = 0;
    bool isOutHome = false;
    /// Steps from the start cell as animated so far, 0 to 56.
    int curStep = 0;
    bool isWaitMoveState = false;
    /// The scale it has at rest (1/n on a cell shared by n tokens).
    float curScale = 1;
    /// The cell of the current step.
    GridItem* tmpGrid = nullptr;
    engine::Tween moveTween;

    static void RegisterType();

    void SetData(HomeItem* home, int colorIndex, int tokenIndex);
    void Reset();
    /// At home on its slot, else on the cell of its step.
    void SetPosition();
    /// Offers the token for a tap (arrow shown, pulsing) or takes the offer back.
    void SetWaitMoveState(bool istrue);
    void OnItemBtnClick();

    /// Starts a move of `stepCount` steps (a token at home only leaves home onto its start cell).
    /// `moveComplete` may be empty.
    void MoveChess(int stepCount, MoveCallback moveComplete);
    /// One step of a move.
    void Move(int stepCount, MoveCallback moveComplete);
    /// Captured: runs back over the outer track to its start cell, then flies home.
    void MoveBackHome();
    void MoveBack();
    /// Races to its end cell (leaving home first if needed) with its trail shown.
    void MoveToTarget(MoveCallback moveComplete);
    void MoveEndTarget(MoveCallback moveComplete);

    GridItem* GetCurGrid() const { return isOutHome ? gridItem : nullptr; }
    float GetProgress() const;
    /// Whether a movement is running.
    bool IsMoving() const { return moveTween.IsActive(); }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LeaveHome(std::function<void()> arrived);
    bool BoardOpen() const;
    void UpdateProgress() const;
    void PlayWalk() const;
    void StopPulse();

    engine::ui::Image* _image = nullptr;
    engine::Tween _pulse;
    engine::Tween _arrowPulse;
    engine::Vector3 _arrowRest{};
};
