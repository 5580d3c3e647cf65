#pragma once

#include "config/ScratchCardDefine.h"
#include "engine/Component.h"

class EraseHandler;
namespace engine::ui {
class Image;
}

/// One card of the scratch-card pile: its look and its cover. A finished cover pays a large reward
/// and uses one card of the stock.
class ScratchCard : public engine::Cloneable<ScratchCard> {
public:
    engine::ui::Image* BG = nullptr;
    EraseHandler* eraseHandler = nullptr;
    VekConfig::ScratchCardDefine cardDefine;

    static void RegisterType();

    /// Keeps the look and shows its picture.
    void SetData(const VekConfig::ScratchCardDefine& define);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void OnCoverFinished();
};
