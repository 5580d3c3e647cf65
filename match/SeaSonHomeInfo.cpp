#include "match/SeaSonHomeInfo.h"

#include "economy/SeaSonHomeData.h"
#include "economy/SeaSonManager.h"
#include "engine/LocalClock.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

void SeaSonHomeInfo::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<SeaSonHomeInfo>("SeaSonHomeInfo")
        .Bind("RankNum", &SeaSonHomeInfo::RankNum)
        .Bind("TimeCountDown", &SeaSonHomeInfo::TimeCountDown)
        .Bind("CupProgressText", &SeaSonHomeInfo::CupProgressText);
}

void SeaSonHomeInfo::RemapReferences(const engine::CloneMap& map) {
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
    _shownValid = false;
}

void SeaSonHomeInfo::SetData() {
    const SeaSonHomeData data = SeaSonHomeData::Current();
    if (RankNum) RankNum->SetText(data.RankNum);
    if (CupProgressText) CupProgressText->SetText(data.CupProgressText);
    if (TimeCountDown) TimeCountDown->SetText(data.TimeCountDown);
}

void SeaSonHomeInfo::Update() {
    if (!TimeCountDown) return;
    // The countdown counts whole seconds to a local midnight, so it can only change when the local
    // time to the second does; working out the instant of midnight is the costly part, so it is
    // skipped on the other frames.
    const engine::LocalClock& clock = engine::GetLocalClock();
    const int64_t millis = clock.NowUnixMillis();
    const engine::LocalDateTime local = clock.ToLocal(millis);
    const std::array<int64_t, 5> shown{millis >= 0 ? millis / 1000 : (millis - 999) / 1000, local.day,
                                       local.hour, local.minute, local.second};
    if (_shownValid && shown == _shownAt) return;
    _shownAt = shown;
    _shownValid = true;
    TimeCountDown->SetText(SeaSonManager::GetSeasonCountDown());
}
