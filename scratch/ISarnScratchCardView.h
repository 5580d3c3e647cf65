#pragma once

#include <string>

/// What the card-stack controller asks of the pile screen.
class ISarnScratchCardView {
public:
    virtual ~ISarnScratchCardView() = default;

    /// The top card was used: it goes to the back of the pile and the pile is laid out again.
    virtual void UsedCard() = 0;
    /// Lays the pile out from card `index` on, toward the upper right.
    virtual void ResetCardMove(int index) = 0;
    /// Shows the countdown text ("mm:ss").
    virtual void ShowTimer(const std::string& text) = 0;
    virtual void HideTimer() = 0;
};
