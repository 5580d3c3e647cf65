#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "shell/UIBase.h"

class BankInfoItem;
class BankItem;
class PayOutsInfo;
namespace engine {
class Sprite;
namespace ui {
class Text;
}
}  // namespace engine
namespace Framework {
class MyButton;
}

/// The cash-out screen: payout-method tabs, the target rows with their progress, the log and help
/// buttons, and the growing total with its withdrawal ticker. Nothing here changes the wallet.
class UICashOutView : public engine::Cloneable<UICashOutView, Framework::UIBase> {
public:
    static constexpr const char* kTitle = "Cash Out";
    static constexpr const char* kOpenEvent = "cash_out_open";

    engine::ui::Text* Title = nullptr;
    Framework::MyButton* LogViewBtn = nullptr;
    Framework::MyButton* HelpBtn = nullptr;
    /// The payout-method tabs, in layout order.
    std::vector<BankItem*> BankList;
    /// One method icon per tab, in the same order.
    std::vector<std::shared_ptr<engine::Sprite>> SpriteList;
    /// The target rows, in layout order.
    std::vector<BankInfoItem*> bankinfoList;
    std::shared_ptr<engine::Sprite> CashIcon;
    std::shared_ptr<engine::Sprite> CoinIcon;
    /// The selected tab.
    int32_t cacheIndex = 0;
    PayOutsInfo* payOutsInfo = nullptr;

    static void RegisterType();

    /// Sends "cash_out_open", selects the first tab and fills every row.
    void Refresh() override;
    void OnBankBtnClick(int index);
    void OnCloseBtnClick();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
};
