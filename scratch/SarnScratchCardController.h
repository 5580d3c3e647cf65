#pragma once

#include <cstdint>
#include <memory>

#include "scratch/ISarnScratchCardView.h"
#include "scratch/SarnScratchCardModel.h"
#include "shell/ControllerBase.h"

/// The card stack's controller: owns the stock and passes its changes to the pile screen. It is
/// initialised at boot with the other managers, and the stock is saved with the other models
/// whenever the application loses focus, pauses or quits.
class SarnScratchCardController : public Framework::ControllerBase<SarnScratchCardController> {
public:
    std::unique_ptr<SarnScratchCardModel> model;
    /// The pile screen, once it has registered itself; may be null.
    ISarnScratchCardView* view = nullptr;

    /// Creates the model of the running game (which loads and restocks), registers it for saving
    /// and attaches the countdown callbacks.
    void Init() override;
    /// The same over a given model.
    void Init(std::unique_ptr<SarnScratchCardModel> newModel);

    /// A card's cover has been scratched away: the stock, then the pile.
    void UsedCard();
    void SaveScratchCardData();
    /// Shows the seconds left as "mm:ss".
    void TimerUpdate(int32_t seconds);
    /// A card was restored: the countdown text goes and the pile is laid out from the top.
    void TimerComplete();

    /// Adds the controller's Init to the boot object's manager steps, once.
    static void RegisterBootStep();

private:
    friend class Framework::Singleton<SarnScratchCardController>;
    SarnScratchCardController() = default;
};
