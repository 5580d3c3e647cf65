/*
 * Animates one token as a chain of tweens: each step picks a cell, starts a tween towards it, and
 * that tween's completion starts the next step until the move is used up. A resting token is
 * listed by its cell and points back through gridItem; both links are undone before it departs and
 * made again on arrival. In between, tmpGrid holds the cell being headed for. The stepping methods
 * check BoardOpen first, so a chain ends quietly, without its callback, once the board is no
 * longer gaming.
 */
#include "match/ChessItem.h"

#include "engine/GameObject.h"
#include "engine/TransformTweens.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Trail.h"
#include "match/GridItem.h"
#include "match/HomeItem.h"
#include "match/UIGameView.h"
#include "match/rules/BoardModel.h"
#include "match/rules/MatchTimings.h"
#include "shell/MyButton.h"
#include "shell/UIUtils.h"

namespace {

// The original hop rose by a fixed amount in world units; on our canvas the same small arc is
// half a cell over each step.
constexpr float kHopHeightCells = 0.5f;
constexpr float kPulseScale = 1.15f;
constexpr float kPulseSeconds = 0.35f;
constexpr float kArrowBob = 12.0f;

}  // namespace

void ChessItem::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<ChessItem>("ChessItem")
        .Field("ChessAvaterList", &ChessItem::ChessAvaterList)
        .Field("ArrowList", &ChessItem::ArrowList)
        .Bind("arrowImg", &ChessItem::arrowImg)
        .BindOptional("Taril", &ChessItem::Taril);
}

// The registry handles the registered fields; the rest is cleared so that a clone doesn't hold on
// to the original's cells, home or tweens. Awake finds the button and image again, and SetData
// supplies the home.
void ChessItem::RemapReferences(const engine::CloneMap& map) {
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
    ItemBtn = nullptr;
    _image = nullptr;
    homeItem = nullptr;
    gridItem = nullptr;
    tmpGrid = nullptr;
    moveTween = {};
    _pulse = {};
    _arrowPulse = {};
}

void ChessItem::Awake() {
    _image = GetComponent<engine::ui::Image>();
    ItemBtn = GetComponent<Framework::MyButton>();
    curScale = 1;
    // Recorded before any bobbing starts, because SetWaitMoveState puts the arrow back here on
    // both of its branches.
    if (arrowImg) _arrowRest = arrowImg->GetTransform()->GetLocalPosition();
    if (ItemBtn) Framework::UIUtils::ButtonAddListener(ItemBtn, [this] { OnItemBtnClick(); });
}

// The tween completions capture this token, so they must not outlive it.
void ChessItem::OnDestroy() {
    moveTween.Kill();
    StopPulse();
}

// Home, colour and index are stored before Reset, which uses them to find the slot and the trail
// colour. A colour outside a picture list leaves that picture as it was.
void ChessItem::SetData(HomeItem* home, int colorIndex, int tokenIndex) {
    homeItem = home;
    color = colorIndex;
    index = tokenIndex;
    Reset();
    if (_image && color >= 0 && color < static_cast<int>(ChessAvaterList.size()))
        _image->sprite = ChessAvaterList[color];
    if (arrowImg && color >= 0 && color < static_cast<int>(ArrowList.size()))
        arrowImg->sprite = ArrowList[color];
    SetPosition();
}

// Drops gridItem without calling RemoveCacheChessList, so a cell that still lists this token keeps
// it until that cell's own Reset.
void ChessItem::Reset() {
    moveTween.Kill();
    isOutHome = false;
    curStep = 0;
    gridItem = nullptr;
    tmpGrid = nullptr;
    SetPosition();
    if (Taril) {
        Taril->GetGameObject()->SetActive(false);
        if (homeItem && homeItem->view) {
            const engine::Color c = homeItem->view->SeatColor(color);
            Taril->startColor = c;
            // Same colour with zero alpha, so the trail fades out along its length.
            Taril->endColor = {c.r, c.g, c.b, 0};
        }
    }
    if (arrowImg) arrowImg->GetGameObject()->SetActive(false);
}

void ChessItem::SetPosition() {
    if (!homeItem) return;
    if (!isOutHome) {
        engine::Transform* slot = homeItem->Slot(index);
        GetTransform()->SetParent(homeItem->GetTransform(), false);
        if (slot) GetTransform()->SetPosition(slot->GetPosition());
        return;
    }
    UIGameView* view = homeItem->view;
    if (!view) return;
    GridItem* cell =
        view->GetGrid(BoardModel::MoveStepCell(homeItem->HomeIndex(), curStep, homeItem->isStop));
    // The cell does the rest: it sets gridItem, takes the token as a child, then scales and places
    // it among the others.
    if (cell) cell->AddCacheChessList(this);
}

void ChessItem::SetWaitMoveState(bool istrue) {
    isWaitMoveState = istrue;
    if (arrowImg) arrowImg->GetGameObject()->SetActive(istrue);
    engine::Transform* t = GetTransform();
    if (istrue) {
        curScale = t->GetLocalScale().x;
        StopPulse();
        // Pulses around the current scale rather than around 1: a token sharing its cell with one
        // other swells from 0.5 to 0.575 and back until StopPulse.
        _pulse = engine::DOScale(t, curScale * kPulseScale, kPulseSeconds)
                     .SetEase(engine::Ease::InOutQuad)
                     .SetLoops(-1, engine::LoopType::Yoyo);
        if (arrowImg) {
            engine::Transform* a = arrowImg->GetTransform();
            a->SetLocalPosition(_arrowRest);
            _arrowPulse = engine::DOLocalMove(a, _arrowRest + engine::Vector3{0, kArrowBob, 0}, kPulseSeconds)
                              .SetEase(engine::Ease::InOutQuad)
                              .SetLoops(-1, engine::LoopType::Yoyo);
        }
    } else {
        StopPulse();
        // The pulse can be killed at any point of its swing, so scale and arrow position are
        // written back explicitly.
        t->SetLocalScale({curScale, curScale, curScale});
        if (arrowImg) arrowImg->GetTransform()->SetLocalPosition(_arrowRest);
    }
}

void ChessItem::StopPulse() {
    _pulse.Kill();
    _arrowPulse.Kill();
}

void ChessItem::OnItemBtnClick() {
    if (!isWaitMoveState || !homeItem || !homeItem->view) return;
    homeItem->view->OnChessTapped(this);
}

// Also the null check for the stepping methods: once it returns true they use homeItem and its
// view directly.
bool ChessItem::BoardOpen() const {
    return homeItem && homeItem->view && homeItem->view->isGaming;
}

void ChessItem::UpdateProgress() const {
    if (homeItem) homeItem->UpdateProgressText();
}

void ChessItem::PlayWalk() const {
    if (homeItem && homeItem->view) homeItem->view->PlaySound("walk");
}

// The token's share of the whole path. A token at home and one on its start cell both give 0.
float ChessItem::GetProgress() const {
    return static_cast<float>(curStep) / BoardModel::kEndStep;
}

void ChessItem::MoveChess(int stepCount, MoveCallback moveComplete) {
    GetTransform()->SetLocalScale({1, 1, 1});
    curScale = 1;
    if (isOutHome && gridItem) {
        GridItem* from = gridItem;
        gridItem = nullptr;
        // Kept as the current cell so that a move of zero steps settles the token back where it
        // stood.
        tmpGrid = from;
        from->RemoveCacheChessList(this);
    }
    Move(stepCount, std::move(moveComplete));
}

// Expects the caller to have checked BoardOpen, and `arrived` must not be empty. The token counts
// as out of home from the start of the flight, not from its landing. Without a start cell nothing
// is reported.
void ChessItem::LeaveHome(std::function<void()> arrived) {
    UIGameView* view = homeItem->view;
    isOutHome = true;
    curStep = 0;
    gridItem = nullptr;
    tmpGrid = view->GetGrid(BoardModel::StartCell(homeItem->HomeIndex()));
    moveTween.Kill();
    if (!tmpGrid) return;
    moveTween = engine::DOMove(GetTransform(), tmpGrid->GetTransform()->GetPosition(),
                               MatchTimings::kLeaveHomeSeconds)
                    .OnComplete([this, arrived = std::move(arrived)] {
                        PlayWalk();
                        gridItem = tmpGrid;
                        tmpGrid->AddCacheChessList(this);
                        // Comes last because the continuation may send the token on at once, and
                        // MoveToTarget then has to find it listed on the start cell to take it off
                        // again.
                        arrived();
                    });
}

// Calls itself from each hop's completion with one step fewer. With stepCount 3 it hops on the
// calls with 3, 2 and 1, and the call with 0 settles the token on tmpGrid and reports. From home
// the count is ignored: the token lands on its start cell and the move is over.
void ChessItem::Move(int stepCount, MoveCallback moveComplete) {
    if (!BoardOpen()) return;
    UpdateProgress();
    if (!isOutHome) {
        LeaveHome([this, moveComplete] {
            if (moveComplete) moveComplete(this);
        });
        return;
    }
    if (stepCount <= 0) {
        gridItem = tmpGrid;
        if (tmpGrid) tmpGrid->AddCacheChessList(this);
        if (moveComplete) moveComplete(this);
        return;
    }
    const int seat = homeItem->HomeIndex();
    // curStep advances when the hop starts, so during the hop it already names the cell being
    // jumped to.
    curStep = BoardModel::NextMoveStep(curStep, homeItem->isStop);
    tmpGrid = homeItem->view->GetGrid(BoardModel::MoveStepCell(seat, curStep, homeItem->isStop));
    moveTween.Kill();
    if (!tmpGrid) return;
    moveTween = engine::DOJump(GetTransform(), tmpGrid->GetTransform()->GetPosition(),
                               tmpGrid->size * kHopHeightCells, 1, MatchTimings::kHopSeconds)
                    .OnComplete([this, stepCount, moveComplete] {
                        PlayWalk();
                        Move(stepCount - 1, moveComplete);
                    });
}

void ChessItem::MoveBackHome() {
    GetTransform()->SetLocalScale({1, 1, 1});
    curScale = 1;
    if (gridItem) {
        GridItem* from = gridItem;
        gridItem = nullptr;
        from->RemoveCacheChessList(this);
    }
    MoveBack();
}

// Steps down one cell per call, without joining any cell's list. A token captured at step 3 passes
// steps 2, 1 and 0, and the fourth call flies it to its slot; one captured at step 0 flies at
// once.
void ChessItem::MoveBack() {
    if (!BoardOpen()) return;
    UpdateProgress();
    moveTween.Kill();
    if (curStep > 0) {
        --curStep;
        tmpGrid = homeItem->view->GetGrid(BoardModel::OuterCell(homeItem->defaultStep + curStep));
        if (!tmpGrid) return;
        moveTween = engine::DOMove(GetTransform(), tmpGrid->GetTransform()->GetPosition(),
                                   MatchTimings::kMoveBackStepSeconds)
                        .OnComplete([this] { MoveBack(); });
        return;
    }
    gridItem = nullptr;
    tmpGrid = nullptr;
    isOutHome = false;
    engine::Transform* slot = homeItem->Slot(index);
    if (!slot) return;
    moveTween =
        engine::DOMove(GetTransform(), slot->GetPosition(), MatchTimings::kFlyHomeSeconds).OnComplete([this] {
            // Reparented only on landing, keeping the world position the flight ended at.
            GetTransform()->SetParent(homeItem->GetTransform(), true);
            UpdateProgress();
        });
}

// From home this runs twice: the first pass leaves home, and its arrival calls the method again,
// now with isOutHome set, to start the race.
void ChessItem::MoveToTarget(MoveCallback moveComplete) {
    GetTransform()->SetLocalScale({1, 1, 1});
    curScale = 1;
    if (Taril) {
        Taril->GetGameObject()->SetActive(true);
        // Drops the points of an earlier run, which would otherwise be drawn joined to this one.
        Taril->Clear();
    }
    if (isOutHome) {
        if (gridItem) {
            GridItem* from = gridItem;
            gridItem = nullptr;
            tmpGrid = from;
            from->RemoveCacheChessList(this);
        }
        MoveEndTarget(std::move(moveComplete));
        return;
    }
    if (!BoardOpen()) return;
    LeaveHome([this, moveComplete] { MoveToTarget(moveComplete); });
}

// The race ends on a cell marked isEnd, not after a number of steps, so a token already standing
// on such a cell reports at once. Cells come from StepCell, which doesn't take the home's isStop
// as an ordinary move does.
void ChessItem::MoveEndTarget(MoveCallback moveComplete) {
    if (!BoardOpen()) return;
    UpdateProgress();
    if (tmpGrid && tmpGrid->isEnd) {
        if (Taril) Taril->GetGameObject()->SetActive(false);
        gridItem = tmpGrid;
        tmpGrid->AddCacheChessList(this);
        if (moveComplete) moveComplete(this);
        return;
    }
    if (curStep >= BoardModel::kEndStep) {
        // Already at the end step without its cell: stop rather than run past the board.
        return;
    }
    ++curStep;
    tmpGrid = homeItem->view->GetGrid(BoardModel::StepCell(homeItem->HomeIndex(), curStep));
    moveTween.Kill();
    if (!tmpGrid) return;
    moveTween =
        engine::DOMove(GetTransform(), tmpGrid->GetTransform()->GetPosition(), MatchTimings::kRaceStepSeconds)
            .OnComplete([this, moveComplete] { MoveEndTarget(moveComplete); });
}
