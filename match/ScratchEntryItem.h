#pragma once

#include "engine/Component.h"

namespace engine::ui {
class Text;
}
namespace Framework {
class MyButton;
}

/// The home screen's entry to the scratch-card pile: the cards in stock and the countdown to the
/// next restored card, renewed every frame; a tap opens the pile.
class ScratchEntryItem : public engine::Cloneable<ScratchEntryItem> {
public:
    static constexpr const char* kFullText = "FULL";

    Framework::MyButton* EntryBtn = nullptr;
    engine::ui::Text* StockText = nullptr;
    /// "mm:ss" while a card is being restored, kFullText when the stock is full.
    engine::ui::Text* CountDownText = nullptr;

    static void RegisterType();

    /// Shows the stock and the countdown now.
    void UpdateInfo();
    void OnEntryBtnClick();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Update() override { UpdateInfo(); }
};
