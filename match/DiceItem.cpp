#include "match/DiceItem.h"

#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/TimeGroup.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/HomeItem.h"
#include "match/UIGameView.h"
#include "match/rules/MatchTimings.h"
#include "shell/MyButton.h"
#include "shell/UIUtils.h"

namespace {

// The spinning die flips to another face this often and turns at this rate.
constexpr float kSpinFrameSeconds = 0.06f;
// Two turns per second, so one full turn in a spin of half a second.
constexpr float kSpinDegreesPerSecond = 720.0f;
// Faces in an order that never shows the same face twice running.
constexpr int kSpinOrder[] = {2, 5, 0, 3, 1, 4};

}  // namespace

void DiceItem::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<DiceItem>("DiceItem")
        .Field("diceNumSprite", &DiceItem::diceNumSprite)
        .Field("diceAniSprite", &DiceItem::diceAniSprite)
        .Bind("DiceBtn", &DiceItem::DiceBtn)
        .Bind("DiceAni", &DiceItem::DiceAni)
        .BindOptional("TipsHand", &DiceItem::TipsHand);
}

void DiceItem::RemapReferences(const engine::CloneMap& map) {
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
    homeItem = nullptr;
    job = {};
}

void DiceItem::Awake() {
    if (DiceBtn) Framework::UIUtils::ButtonAddListener(DiceBtn, [this] { OnDiceBtnClick(); });
    if (DiceAni) DiceAni->GetGameObject()->SetActive(false);
}

engine::ui::Image* DiceItem::FaceImage() const {
    return DiceBtn ? DiceBtn->GetComponent<engine::ui::Image>() : nullptr;
}

void DiceItem::OnDiceBtnClick() {
    if (!isReady) return;
    isReady = false;
    if (homeItem && homeItem->view) homeItem->view->OnDieTapped(homeItem->HomeIndex());
}

// Stops a roll still in progress first, so its report can't arrive during this one. Face 4 is kept
// as num 3, shows diceNumSprite[3] and is reported as 4 again.
void DiceItem::RollDice(int face) {
    job.Stop();
    ShowHand(false);
    num = face - 1;
    engine::ui::Image* image = FaceImage();
    if (image && num >= 0 && num < static_cast<int>(diceNumSprite.size())) image->sprite = diceNumSprite[num];
    // Fully transparent: the sprite is already the final face and must not show during the spin.
    if (image) image->color = {0, 0, 0, 0};
    _spin = 0;
    if (DiceAni) DiceAni->GetGameObject()->SetActive(true);
    if (homeItem && homeItem->view) homeItem->view->PlaySound("roll");
    job = engine::DelayAction(this, MatchTimings::kDieSpinSeconds, [this] {
        if (DiceAni) DiceAni->GetGameObject()->SetActive(false);
        if (engine::ui::Image* shown = FaceImage()) shown->color = {1, 1, 1, 1};
        // Measured from the end of the spin, so the report falls kDieReportSeconds after the roll
        // began. Reusing `job` lets Reset stop whichever stage is pending.
        job = engine::DelayAction(this, MatchTimings::kDieReportSeconds - MatchTimings::kDieSpinSeconds,
                                  [this] {
                                      if (DiceEndCallback) DiceEndCallback(num + 1);
                                  });
    });
}

void DiceItem::Update() {
    if (!DiceAni || !DiceAni->GetGameObject()->ActiveSelf()) return;
    _spin += engine::TimeGroup::DeltaTimeFor(this);
    const int frame = static_cast<int>(_spin / kSpinFrameSeconds);
    if (!diceAniSprite.empty()) {
        DiceAni->sprite = diceAniSprite[frame % diceAniSprite.size()];
    } else {
        const int face = kSpinOrder[frame % 6];
        if (face < static_cast<int>(diceNumSprite.size())) DiceAni->sprite = diceNumSprite[face];
    }
    DiceAni->GetTransform()->SetLocalRotation(-_spin * kSpinDegreesPerSecond);
}

void DiceItem::ShowHand(bool isShow) {
    if (TipsHand) TipsHand->SetActive(isShow);
}

void DiceItem::Reset() {
    job.Stop();
    isReady = false;
    if (DiceAni) DiceAni->GetGameObject()->SetActive(false);
    // A roll stopped in mid-spin has left the face transparent.
    if (engine::ui::Image* image = FaceImage()) image->color = {1, 1, 1, 1};
}
