#pragma once

/// A model that saves itself through the save store. Registered models are saved by the boot object,
/// after the player record, whenever the application loses focus, pauses or quits.
class IDataSave {
  public:
    virtual ~IDataSave() = default;

    /// Reads the model's key, or builds a fresh model when there is no usable save.
    virtual void LoadData() = 0;
    /// Writes the model under its key.
    virtual void SaveData() = 0;
    /// Registers the model with the boot object's save list.
    virtual void AddSaveEvent() = 0;
    /// Unregisters the model from the boot object's save list.
    virtual void RemoveSaveEvent() = 0;
};
