#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Tween.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Framework {
class MyButton;
}

/// One payout target row of the cash-out screen: the target, a progress bar of the balance toward
/// it in cash or in coins, and a redeem button that only answers with a tip.
class BankInfoItem : public engine::Cloneable<BankInfoItem> {
public:
    engine::ui::Image* PayIcon = nullptr;
    engine::ui::Text* NumText = nullptr;
    engine::ui::Image* CashIcon = nullptr;
    /// The bar's fill; its width is set as a share of its parent's.
    engine::ui::Image* Progress = nullptr;
    engine::ui::Text* ProgressText = nullptr;
    Framework::MyButton* redeemBtn = nullptr;
    /// The target in whole cash units.
    int32_t Num = 0;
    bool isCash = true;

    static void RegisterType();

    /// Fills the row for target 1,000 × (index + 1), in cash or in coins, from the wallet now.
    void SetData(int index, bool isCash);
    void OnRedeemBtnClick();
    void ChangeIcon(std::shared_ptr<engine::Sprite> sprite);
    /// Compact number text ("0", "9,999", "12.34K", "2.5M").
    static std::string LimitNum(int32_t num);
    static std::string LimitNum(float num);
    /// The bar's share as last set, 0 … 1.
    float ProgressValue() const { return _progress; }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    float _progress = 0;
    engine::Tween _progressTween;
};
