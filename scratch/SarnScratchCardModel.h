#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/ScratchCardDefine.h"
#include "engine/Random.h"
#include "engine/Timer.h"
#include "player/IDataSave.h"
#include "scratch/SarnScratchCardData.h"

/// The scratch-card stock: up to 40 cards, one used per scratched cover and one restored every
/// 300 seconds of game time, also while the game was closed. Each card in stock has a look drawn
/// from the card table, the top card first.
class SarnScratchCardModel : public IDataSave {
public:
    using CardTable = std::vector<VekConfig::ScratchCardDefine>;

    /// One look per card in stock, top card first; it may hold a surplus at its end.
    std::vector<VekConfig::ScratchCardDefine> ScratchCardDefineList;
    /// The running countdown to the next restored card; done when none runs.
    engine::Timer ResumeTimer;
    /// Called every second while the countdown runs, with the whole seconds left.
    std::function<void(int32_t)> ResumeTimerUpdateCallback;
    /// Called after each restored card.
    std::function<void()> ResumeTimerCompleteCallback;

    /// Reads the saved stock (a full one when there is none) and restocks for `outlineTime`, the
    /// seconds the game was closed.
    SarnScratchCardModel(CardTable cardTable, int32_t outlineTime,
                         engine::Random& random = engine::Random::Global());
    /// The model of the running game: the loaded card table and the player's off-line seconds.
    static std::unique_ptr<SarnScratchCardModel> CreateFromGame();
    ~SarnScratchCardModel() override;
    SarnScratchCardModel(const SarnScratchCardModel&) = delete;
    SarnScratchCardModel& operator=(const SarnScratchCardModel&) = delete;

    /// The restock at start: draws the looks, adds the cards earned while closed and starts the
    /// countdown when the stock is not full.
    void Init();
    int32_t GetCardRemain() const { return _data.CardRemain(); }
    /// A card's cover has been scratched away: one card less, the top look gone, the countdown
    /// started unless it runs. An empty stock stays as it is.
    void UsedCard();
    /// Starts a countdown of ResumeCountDown seconds (300 when not set) unless one runs.
    void StartCountDown();
    bool IsCountingDown() const { return !ResumeTimer.IsDone(); }
    /// Whole seconds left until the next card (rounded up); 0 when no countdown runs.
    int32_t TimeLeft() const;

    /// Reads the stock under "SarnScratchCardData"; a full stock when there is no usable save.
    void LoadData() override;
    /// Saves the stock; a running countdown is saved as the seconds it has left.
    void SaveData() override;
    void AddSaveEvent() override;
    void RemoveSaveEvent() override;
    bool IsRegistered() const { return _registered; }

    const SarnScratchCardData& Data() const { return _data; }
    /// The record as it is saved now.
    SarnScratchCardData SavedRecord() const;

private:
    void AppendLook();
    void OnCountDownTick(float elapsed);
    void OnCountDownEnd();

    SarnScratchCardData _data;
    CardTable _cardTable;
    int32_t _outlineTime;
    engine::Random* _random;
    bool _registered = false;
};
