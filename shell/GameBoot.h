#pragma once

#include <functional>
#include <string>
#include <vector>

class IDataSave;

/// What the subsystems need of the boot object, which sits above them: the self-saving model list,
/// the start-up steps they add to the manager initialisation, and whether start-up has finished.
/// The boot object implements it and makes itself current when it wakes. Main thread only.
class GameBoot {
public:
    /// A start-up step a subsystem adds to the manager initialisation.
    struct ManagerInitStep {
        std::string name;
        std::function<void()> init;
    };

    /// The boot object alive now, or null (none woke yet, or it was destroyed or quit).
    static GameBoot* Current() { return _locate ? _locate() : nullptr; }

    /// False until the start-up sequence has finished; it never goes back.
    virtual bool IsGameEnterDone() const = 0;
    /// Adds a model to the save list; a model already in it is logged and not added again.
    virtual void AddIDataSaveToList(IDataSave* iData) = 0;
    /// Takes a model off the save list; one that is not in it is logged.
    virtual void RemoveIDataSaveToList(IDataSave* iData) = 0;
    /// Marks a registered model as changed, so that it is saved at the end of the frame.
    virtual void NoteModelChanged(IDataSave* iData) = 0;
    /// The same for the current boot object; nothing without one.
    static void NoteChanged(IDataSave* iData) {
        if (GameBoot* boot = Current()) boot->NoteModelChanged(iData);
    }

    /// Adds a step that the manager initialisation runs after the atlas manager, in the order
    /// added (the season model initialises here). Steps added after the sequence has passed
    /// that point do not run.
    static void AddManagerInit(std::string name, std::function<void()> init);
    static const std::vector<ManagerInitStep>& ManagerInits();
    /// Forgets every added step (tests).
    static void ClearManagerInits();

protected:
    virtual ~GameBoot() = default;
    /// The boot object names how it is found (its singleton's current instance).
    static void SetLocator(GameBoot* (*locate)()) { _locate = locate; }

private:
    static std::vector<ManagerInitStep>& ManagerInitList();

    static inline GameBoot* (*_locate)() = nullptr;
};
