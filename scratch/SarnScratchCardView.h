#pragma once

#include <string>
#include <vector>

#include "engine/Tween.h"
#include "scratch/ISarnScratchCardView.h"
#include "shell/UIBase.h"

class ScratchCard;
namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

/// The scratch-card pile: one card object per card in stock (as many as the layout holds), fanned
/// toward the upper right, the top card first; a scratched card goes to the back and the pile is
/// laid out again. While a card is being restored the countdown shows.
class SarnScratchCardView : public engine::Cloneable<SarnScratchCardView, Framework::UIBase>,
                            public ISarnScratchCardView {
public:
    static constexpr const char* kTitle = "Scratch Card";
    /// Offset between two cards of the fan, in canvas units.
    static constexpr float kFanStep = 25;
    static constexpr float kFanSeconds = 0.1f;

    engine::ui::Text* Title = nullptr;
    /// The card objects, the top card first.
    std::vector<ScratchCard*> CardList;
    engine::ui::Text* Timer = nullptr;
    /// The countdown's panel, shown and hidden with it; may be absent.
    engine::GameObject* TimerRow = nullptr;

    static void RegisterType();

    /// Puts every card back at the pile's origin.
    void Refresh() override;
    /// Hides the card objects beyond the stock and lays the pile out from the top.
    void OnShowed() override;
    void RefreshCard();
    void ResetCardMove(int index) override;
    void UsedCard() override;
    void ResumeCard() { ResetCardMove(0); }
    void ShowTimer(const std::string& text) override;
    void HideTimer() override;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int Stock() const;
    engine::Tween _moveTween;
};
