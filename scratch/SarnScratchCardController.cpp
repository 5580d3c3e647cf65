#include "scratch/SarnScratchCardController.h"

#include <cstdlib>

#include "engine/Scheduler.h"
#include "shell/GameBoot.h"
#include "shell/MyLog.h"
#include "shell/TimeUtil.h"

namespace {

constexpr const char* kBootStepName = "SarnScratchCardController";

}  // namespace

void SarnScratchCardController::Init() {
    Init(SarnScratchCardModel::CreateFromGame());
}

void SarnScratchCardController::Init(std::unique_ptr<SarnScratchCardModel> newModel) {
    // Any previous model is destroyed here; passing null leaves the controller without one.
    model = std::move(newModel);
    if (!model) return;
    model->AddSaveEvent();
    model->ResumeTimerUpdateCallback = [this](int32_t seconds) { TimerUpdate(seconds); };
    model->ResumeTimerCompleteCallback = [this] { TimerComplete(); };
}

void SarnScratchCardController::UsedCard() {
    if (!model) {
        Framework::MyLog::LogError("SarnScratchCardController.UsedCard before Init");
        return;
    }
    // The stock changes first, so the view's layout runs after it.
    model->UsedCard();
    if (view) view->UsedCard();
}

void SarnScratchCardController::SaveScratchCardData() {
    if (model) model->SaveData();
}

void SarnScratchCardController::TimerUpdate(int32_t seconds) {
    if (view) view->ShowTimer(Framework::TimeUtil::ConvertToMS(seconds));
}

void SarnScratchCardController::TimerComplete() {
    if (!view) return;
    view->HideTimer();
    view->ResetCardMove(0);
}

void SarnScratchCardController::RegisterBootStep() {
    for (const GameBoot::ManagerInitStep& step : GameBoot::ManagerInits()) {
        if (step.name == kBootStepName) return;
    }
    GameBoot::AddManagerInit(kBootStepName, [] { SarnScratchCardController::Instance().Init(); });
}
