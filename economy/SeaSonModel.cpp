#include "economy/SeaSonModel.h"

#include <string>

#include "player/DataStore.h"
#include "shell/GameConst.h"
#include "shell/GameBoot.h"
#include "shell/MyLog.h"

using Framework::MyLog;

namespace {

const std::string& Key() {
    static const std::string key(Framework::GameConst::SeaSonData);
    return key;
}

}  // namespace

SeaSonModel::SeaSonModel(engine::Random& random) : _random(&random) {
    AddSaveEvent();
    LoadData();
}

SeaSonModel::~SeaSonModel() {
    // The boot object's list must not keep a pointer to a model that is gone.
    if (_registered) RemoveSaveEvent();
}

void SeaSonModel::LoadData() {
    if (std::optional<SeaSonData> saved = DataStore::Read<SeaSonData>(Key())) {
        _data = std::move(*saved);
        // The screens pin the player's row, so a season without one gets it back.
        if (!_data.HasSelfInfo()) {
            MyLog::LogWarning("SeaSonData has no entry of the player; it is added");
            _data.AllRankDataList.push_back(SeaSonData::CreatSelfInfo());
        }
        _data.UpdateSelfData();
        return;
    }
    _data = SeaSonData(false, *_random);
}

void SeaSonModel::SaveData() {
    DataStore::Write(Key(), _data);
}

void SeaSonModel::AddSaveEvent() {
    if (_registered) return;
    GameBoot* enter = GameBoot::Current();
    if (!enter) {
        MyLog::LogWarning("SeaSonModel: no boot object, the season is not saved automatically");
        return;
    }
    enter->AddIDataSaveToList(this);
    _registered = true;
}

void SeaSonModel::RemoveSaveEvent() {
    if (!_registered) return;
    _registered = false;
    if (GameBoot* enter = GameBoot::Current()) enter->RemoveIDataSaveToList(this);
}
