#include "scratch/SarnScratchCardModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/ConfigHelper.h"
#include "player/DataStore.h"
#include "player/PlayerSystem.h"
#include "shell/GameConst.h"
#include "shell/GameBoot.h"
#include "shell/MyLog.h"

namespace {

const std::string& Key() {
    static const std::string key(Framework::GameConst::SarnScratchCardData);
    return key;
}

}  // namespace

SarnScratchCardModel::SarnScratchCardModel(CardTable cardTable, int32_t outlineTime, engine::Random& random)
    : _cardTable(std::move(cardTable)), _outlineTime(outlineTime), _random(&random) {
    LoadData();
    Init();
}

std::unique_ptr<SarnScratchCardModel> SarnScratchCardModel::CreateFromGame() {
    return std::make_unique<SarnScratchCardModel>(ConfigHelper::tableConfig().ScratchCard,
                                                  PlayerSystem::Instance().GetOutlineTime());
}

SarnScratchCardModel::~SarnScratchCardModel() {
    // The countdown's callbacks point at this model.
    ResumeTimer.Cancel();
    if (_registered) RemoveSaveEvent();
}

void SarnScratchCardModel::LoadData() {
    std::vector<int32_t> ids;
    ids.reserve(_cardTable.size());
    for (const VekConfig::ScratchCardDefine& define : _cardTable) ids.push_back(define.CardID);
    SarnScratchCardData fresh(ids);
    std::optional<SarnScratchCardData> saved = DataStore::Read<SarnScratchCardData>(Key(), fresh);
    _data = saved ? std::move(*saved) : std::move(fresh);
}

void SarnScratchCardModel::AppendLook() {
    if (_cardTable.empty()) return;
    // The upper bound is one past the last index, which relies on Range leaving it out.
    ScratchCardDefineList.push_back(
        _cardTable[static_cast<size_t>(_random->Range(0, static_cast<int>(_cardTable.size())))]);
}

void SarnScratchCardModel::Init() {
    ScratchCardDefineList.clear();
    for (int32_t i = 0; i < _data.CardRemain(); ++i) AppendLook();
    if (_data.CardRemain() >= SarnConst::CardNumMax) {
        _data.ResumeCountDown = 0;
        return;
    }
    // The saved countdown R is what was left of the wait at the last save, so after T seconds
    // closed the cards earned are (T - R + 300) / 300 and the remainder is the new wait's progress.
    const int64_t since = static_cast<int64_t>(_outlineTime) - _data.ResumeCountDown + SarnConst::ResumeTime;
    const int64_t earned = since / SarnConst::ResumeTime;
    _data.SetCardRemain(_data.CardRemain() + earned);
    if (earned > 0) GameBoot::NoteChanged(this);
    while (!_cardTable.empty() && static_cast<int64_t>(ScratchCardDefineList.size()) < _data.CardRemain())
        AppendLook();
    if (_data.CardRemain() < SarnConst::CardNumMax) {
        _data.ResumeCountDown = static_cast<int32_t>(SarnConst::ResumeTime - since % SarnConst::ResumeTime);
        StartCountDown();
    } else {
        _data.ResumeCountDown = 0;
    }
}

void SarnScratchCardModel::StartCountDown() {
    // UsedCard calls this for each card taken; a wait already under way keeps its progress.
    if (IsCountingDown()) return;
    if (_data.ResumeCountDown <= 0) _data.ResumeCountDown = SarnConst::ResumeTime;
    ResumeTimer = engine::Timer::Attach(
        nullptr, static_cast<float>(_data.ResumeCountDown), [this] { OnCountDownEnd(); },
        [this](float elapsed) { OnCountDownTick(elapsed); }, false, false, 1.0f);
}

void SarnScratchCardModel::OnCountDownTick(float elapsed) {
    if (!ResumeTimerUpdateCallback) return;
    // nearbyint rounds halves to the even number under the default rounding mode.
    const double left = static_cast<double>(ResumeTimer.GetDuration()) - elapsed;
    ResumeTimerUpdateCallback(static_cast<int32_t>(std::nearbyint(left)));
}

void SarnScratchCardModel::OnCountDownEnd() {
    ResumeTimer = engine::Timer();
    _data.SetCardRemain(_data.CardRemain() + 1);
    GameBoot::NoteChanged(this);
    AppendLook();
    // A wait shortened by the time spent closed is a one-off: the next card takes the full period.
    _data.ResumeCountDown = _data.CardRemain() < SarnConst::CardNumMax ? SarnConst::ResumeTime : 0;
    if (ResumeTimerCompleteCallback) ResumeTimerCompleteCallback();
    if (_data.CardRemain() < SarnConst::CardNumMax) StartCountDown();
}

void SarnScratchCardModel::UsedCard() {
    if (_data.CardRemain() <= 0) return;
    _data.SetCardRemain(_data.CardRemain() - 1);
    if (!ScratchCardDefineList.empty()) ScratchCardDefineList.erase(ScratchCardDefineList.begin());
    StartCountDown();
    GameBoot::NoteChanged(this);
}

int32_t SarnScratchCardModel::TimeLeft() const {
    if (!IsCountingDown()) return 0;
    // The small allowance absorbs float error: 12.00005 seconds give 12 rather than 13, while 12.3
    // still give 13.
    return static_cast<int32_t>(std::ceil(ResumeTimer.GetTimeRemaining() - 1e-4f));
}

SarnScratchCardData SarnScratchCardModel::SavedRecord() const {
    SarnScratchCardData record = _data;
    // At least 1 is saved for a running wait, because Init would read 0 as a finished one: even
    // with no time closed, 0 - 0 + 300 earns a card.
    if (IsCountingDown()) record.ResumeCountDown = std::max(TimeLeft(), 1);
    return record;
}

void SarnScratchCardModel::SaveData() {
    DataStore::Write(Key(), SavedRecord());
}

void SarnScratchCardModel::AddSaveEvent() {
    if (_registered) return;
    GameBoot* enter = GameBoot::Current();
    if (!enter) {
        Framework::MyLog::LogWarning(
            "SarnScratchCardModel: no boot object, the stock is not saved automatically");
        return;
    }
    enter->AddIDataSaveToList(this);
    _registered = true;
}

void SarnScratchCardModel::RemoveSaveEvent() {
    if (!_registered) return;
    _registered = false;
    if (GameBoot* enter = GameBoot::Current()) enter->RemoveIDataSaveToList(this);
}
