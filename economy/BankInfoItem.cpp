#include "economy/BankInfoItem.h"

#include <algorithm>

#include "economy/CashOutRules.h"
#include "engine/GameObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/PlayerSystem.h"
#include "shell/MyButton.h"
#include "shell/SliderTools.h"
#include "shell/TipsManager.h"
#include "shell/UIUtils.h"

void BankInfoItem::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<BankInfoItem>("BankInfoItem")
        .Bind("PayIcon", &BankInfoItem::PayIcon)
        .Bind("NumText", &BankInfoItem::NumText)
        .BindOptional("CashIcon", &BankInfoItem::CashIcon)
        .Bind("Progress", &BankInfoItem::Progress)
        .Bind("ProgressText", &BankInfoItem::ProgressText)
        .Bind("redeemBtn", &BankInfoItem::redeemBtn);
}

void BankInfoItem::RemapReferences(const engine::CloneMap& map) {
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void BankInfoItem::Awake() {
    // The listener captures a raw `this`, so it must not outlive the row.
    if (redeemBtn) Framework::UIUtils::ButtonAddListener(redeemBtn, [this] { OnRedeemBtnClick(); });
}

void BankInfoItem::SetData(int index, bool cash) {
    PlayerSystem& player = PlayerSystem::Instance();
    const BankInfoData data =
        CashOutRules::TargetData(1000 * (index + 1), cash, player.GetCash(), player.GetCoin());
    Num = data.Num;
    isCash = data.isCash;
    if (NumText) NumText->SetText(data.NumText);
    if (ProgressText) ProgressText->SetText(data.ProgressText);
    // Clamped because a balance may exceed its target: 250,000 hundredths against 1,000 give 2.5,
    // kept as 1.
    _progress = std::clamp(data.progress, 0.0f, 1.0f);
    // Stops the tween of an earlier call first, so that two tweens never drive the same bar.
    _progressTween.Kill();
    if (auto* bar = Progress ? Progress->GetTransformAs<engine::ui::RectTransform>() : nullptr) {
        Framework::SliderBar slider;
        slider.GetSize = [bar] { return bar->sizeDelta; };
        slider.SetSize = [bar](engine::Vector2 size) { bar->sizeDelta = size; };
        // A parent that is not a RectTransform counts as width 0.
        slider.GetParentWidth = [bar] {
            auto* parent = dynamic_cast<engine::ui::RectTransform*>(bar->GetParent());
            return parent ? parent->GetRect().width : 0.0f;
        };
        slider.owner = Progress;
        _progressTween = Framework::SliderTools::SetSliderProgress(slider, data.progress, 0);
    }
}

void BankInfoItem::OnRedeemBtnClick() {
    if (Framework::TipsManager* tips = Framework::TipsManager::Instance()) {
        PlayerSystem& player = PlayerSystem::Instance();
        tips->ShowMessage(CashOutRules::RedeemTip(Num, isCash, player.GetCash(), player.GetCoin()));
    }
}

void BankInfoItem::ChangeIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (PayIcon) PayIcon->sprite = std::move(sprite);
}

std::string BankInfoItem::LimitNum(int32_t num) {
    return CashOutRules::LimitNum(num);
}

std::string BankInfoItem::LimitNum(float num) {
    return CashOutRules::LimitNum(num);
}
