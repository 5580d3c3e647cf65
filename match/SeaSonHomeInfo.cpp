#include "match/SeaSonHomeInfo.h"

#include "economy/SeaSonHomeData.h"
#include "economy/SeaSonManager.h"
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
}

void SeaSonHomeInfo::SetData() {
    const SeaSonHomeData data = SeaSonHomeData::Current();
    if (RankNum) RankNum->SetText(data.RankNum);
    if (CupProgressText) CupProgressText->SetText(data.CupProgressText);
    if (TimeCountDown) TimeCountDown->SetText(data.TimeCountDown);
}

void SeaSonHomeInfo::Update() {
    if (TimeCountDown) TimeCountDown->SetText(SeaSonManager::GetSeasonCountDown());
}
