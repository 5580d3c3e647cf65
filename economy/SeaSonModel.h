#pragma once

#include "economy/SeaSonData.h"
#include "engine/Random.h"
#include "player/IDataSave.h"

/// The season ranking as a saved model: read from the save store at creation (or made afresh)
/// and saved by the boot object with the other registered models.
class SeaSonModel : public IDataSave {
public:
    /// Registers with the boot object's save list, then loads.
    explicit SeaSonModel(engine::Random& random = engine::Random::Global());
    ~SeaSonModel() override;
    SeaSonModel(const SeaSonModel&) = delete;
    SeaSonModel& operator=(const SeaSonModel&) = delete;

    /// Reads "SeaSonData" and refreshes the player's entry; a fresh season when there is no usable save.
    void LoadData() override;
    void SaveData() override;
    /// Without a boot object (tests, tools) the model is not registered and says so in the log.
    void AddSaveEvent() override;
    void RemoveSaveEvent() override;
    bool IsRegistered() const { return _registered; }

    SeaSonData& Data() { return _data; }
    const SeaSonData& Data() const { return _data; }

private:
    SeaSonData _data;
    engine::Random* _random;
    bool _registered = false;
};
