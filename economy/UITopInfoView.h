#pragma once

#include "engine/Math.h"
#include "shell/UIBase.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Framework {
class MyButton;
}

/// The top bar: the player's avatar and name, the cash and coin balances and the payout button.
/// For now it shows the avatar, the name and the balances each time it opens; the buttons, the
/// plus-amount labels and the balance events come later.
class UITopInfoView : public engine::Cloneable<UITopInfoView, Framework::UIBase> {
  public:
    engine::Transform* CoinTrans = nullptr;
    engine::Transform* CashTrans = nullptr;
    engine::ui::Image* AvatarImg = nullptr;
    engine::ui::Text* UserName = nullptr;
    engine::ui::Text* CoinText = nullptr;
    engine::ui::Text* CashText = nullptr;
    engine::ui::Text* AddCoinText = nullptr;
    engine::ui::Text* AddCashText = nullptr;
    engine::Vector2 addCoinStartPos;
    engine::Vector2 addCashStartPos;
    engine::ui::Image* BG = nullptr;
    Framework::MyButton* UserInfo = nullptr;
    Framework::MyButton* PaypalBtn = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    /// The background shows outside a match only.
    void SetGameMode(bool isGameMode);
    void UpdateInfo();
    void UpdateCash();
    void UpdateCoin();
    void UpdateAvatar();

    void RemapReferences(const engine::CloneMap& map) override;
};
