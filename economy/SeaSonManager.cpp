#include "economy/SeaSonManager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "player/PlayerSystem.h"
#include "shell/EventCenter.h"
#include "shell/GameBoot.h"
#include "shell/MyLog.h"
#include "shell/TimeUtil.h"

namespace {

constexpr const char* kBootStepName = "SeaSonManager";

int32_t SaturatedAdd(int32_t value, int64_t add) {
    const int64_t sum = static_cast<int64_t>(value) + add;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void SeaSonManager::Init() {
    model.reset();
    model = std::make_unique<SeaSonModel>(*_random);
}

void SeaSonManager::UpdateFakeData(int32_t waitTime) {
    if (!model) {
        Framework::MyLog::LogError("SeaSonManager.UpdateFakeData before Init; the rivals do not grow");
        return;
    }
    const int64_t minutes = waitTime / 60;
    for (SeaSonInfo& info : model->Data().AllRankDataList) {
        if (info.isSelf) continue;
        info.cupNum = SaturatedAdd(info.cupNum, minutes * _random->Range(0, 3));
    }
    if (minutes != 0) GameBoot::NoteChanged(model.get());
    Framework::EventCenter::Broadcast<>(Framework::EventMsgType::SeasonChanged);
}

int32_t SeaSonManager::GetSeasonNumber() {
    const ::PlayerData& record = PlayerSystem::Instance().PlayerData();
    // Days since install plus the install day's weekday (Monday 1): less one, it counts the days
    // since the Monday of the install week, so the number turns on Monday at 00:00, when the week
    // countdown runs out. A clock set back before the install still shows season 1.
    const int installDay =
        Framework::TimeUtil::GetInstallDay(record.F_Y, record.F_M, record.F_D, record.installWeek);
    return std::max((installDay - 1) / 7 + 1, 1);
}

std::string SeaSonManager::GetSeasonCountDown() {
    return Framework::TimeUtil::GetCurDayCountDown();
}

void SeaSonManager::RegisterBootStep() {
    for (const GameBoot::ManagerInitStep& step : GameBoot::ManagerInits()) {
        if (step.name == kBootStepName) return;
    }
    GameBoot::AddManagerInit(kBootStepName, [] { SeaSonManager::Instance().Init(); });
}
