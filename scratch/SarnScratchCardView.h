#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Tween.h"
#include "scratch/ISarnScratchCardView.h"
#include "shell/UIBase.h"

class ScratchCard;
namespace engine {
class GameObject;
class Sprite;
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
    static constexpr const char* kHint = "Scratch the top card to win a prize!";
    /// The hint over an empty pile, with the countdown's "mm:ss".
    static constexpr const char* kEmptyHint = "No cards left. Next card in {0}";
    /// Offset between two cards of the fan, in canvas units.
    static constexpr float kFanStep = 25;
    static constexpr float kFanSeconds = 0.1f;

    engine::ui::Text* Title = nullptr;
    /// The line over the pile; may be absent.
    engine::ui::Text* Hint = nullptr;
    /// One prize symbol per ItemType, indexed by its value, for the cards' faces.
    std::vector<std::shared_ptr<engine::Sprite>> RewardSpriteList;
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
    /// Gives the top card its prize when it has none yet.
    void DrawTopPrize(ScratchCard& card);
    /// The hint line: the invitation, or with an empty stock when the next card comes.
    void UpdateHint(const std::string& countdown);
    engine::Tween _moveTween;
};
