#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Sequence.h"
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

/// The always-open top bar: the player's avatar and name, the cash and coin balances and the
/// payout button. Its counters are where cash and coin flights land; a landing shows a short
/// plus-amount label.
class UITopInfoView : public engine::Cloneable<UITopInfoView, Framework::UIBase> {
public:
    engine::Transform* CoinTrans = nullptr;
    engine::Transform* CashTrans = nullptr;
    /// Landing points for lives, boxes and wheel spins; may be absent.
    engine::Transform* LifePoint = nullptr;
    engine::Transform* BoxPoint = nullptr;
    engine::Transform* WheelPoint = nullptr;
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
    engine::Sequence showAddCashTextSequence;
    engine::Sequence showAddCoinTextSequence;

    static constexpr float kLabelJumpHeight = 60;
    static constexpr float kLabelJumpTime = 0.2f;
    static constexpr float kLabelFadeAt = 0.5f;
    static constexpr float kLabelFadeTime = 0.5f;

    /// Registers the type and its bindings (and the fly effect's) for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    /// The background shows outside a match only.
    void SetGameMode(bool isGameMode);
    void UpdateInfo();
    void UpdateCash();
    void UpdateCoin();
    void UpdateAvatar();
    void OnAvatarBtnClick();
    void OnPaypalBtnClick();
    /// Shows `value` above the counter with a hop back to the rest position and a fade.
    void ShowAddCashText(const std::string& value);
    void ShowAddCoinText(const std::string& value);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void ShowAddText(engine::ui::Text* label, engine::Vector2 restPos, engine::Sequence& sequence,
                            const std::string& value);
};
