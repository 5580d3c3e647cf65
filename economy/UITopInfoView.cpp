#include "economy/UITopInfoView.h"

#include "economy/FXManager.h"
#include "economy/FlyEffect.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/TransformTweens.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "player/PlayerSystem.h"
#include "sdk/KelmorAndroid.h"
#include "sdk/KelmorLog.h"
#include "shell/AvatarManager.h"
#include "shell/EventCenter.h"
#include "shell/MyButton.h"
#include "shell/UIManager.h"
#include "shell/UIUtils.h"

using Framework::EventCenter;
using Framework::EventMsgType;

void UITopInfoView::RegisterType() {
    FlyEffect::RegisterType();
    engine::prefab::ComponentRegistry::Instance()
        .Register<UITopInfoView>("UITopInfoView")
        .Inherit<Framework::UIBase>()
        .Bind("CoinTrans", &UITopInfoView::CoinTrans)
        .Bind("CashTrans", &UITopInfoView::CashTrans)
        .BindOptional("LifePoint", &UITopInfoView::LifePoint)
        .BindOptional("BoxPoint", &UITopInfoView::BoxPoint)
        .BindOptional("WheelPoint", &UITopInfoView::WheelPoint)
        .Bind("AvatarImg", &UITopInfoView::AvatarImg)
        .Bind("UserName", &UITopInfoView::UserName)
        .Bind("CoinText", &UITopInfoView::CoinText)
        .Bind("CashText", &UITopInfoView::CashText)
        .Bind("AddCoinText", &UITopInfoView::AddCoinText)
        .Bind("AddCashText", &UITopInfoView::AddCashText)
        .Bind("BG", &UITopInfoView::BG)
        .Bind("UserInfo", &UITopInfoView::UserInfo)
        .Bind("PaypalBtn", &UITopInfoView::PaypalBtn);
}

void UITopInfoView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UITopInfoView::Awake() {
    UIBase::Awake();
    // Each listener added here needs its matching removal in OnDestroy, since the event centre is
    // given a raw pointer to this view.
    EventCenter::AddListener(EventMsgType::CashChange, this, &UITopInfoView::UpdateCash);
    EventCenter::AddListener(EventMsgType::CoinChange, this, &UITopInfoView::UpdateCoin);
    EventCenter::AddListener(EventMsgType::AvatarChange, this, &UITopInfoView::UpdateAvatar);
    if (PaypalBtn) Framework::UIUtils::ButtonAddListener(PaypalBtn, [this] { OnPaypalBtnClick(); });
    if (UserInfo) Framework::UIUtils::ButtonAddListener(UserInfo, [this] { OnAvatarBtnClick(); });
    if (FXManager* fx = FXManager::Instance()) {
        auto refOf = [](engine::Transform* t) { return engine::ObjectRef(t ? t->GetGameObject() : nullptr); };
        fx->CashPoint = refOf(CashTrans);
        fx->CoinPoint = refOf(CoinTrans);
        // Optional points are written only when bound, so an absent one leaves FXManager's present
        // value alone. The cash and coin points above are overwritten in either case.
        if (LifePoint) fx->LifePoint = refOf(LifePoint);
        if (BoxPoint) fx->BoxPoint = refOf(BoxPoint);
        if (WheelPoint) fx->WheelPoint = refOf(WheelPoint);
    }
    // The name is read once, here; neither Refresh nor the three event handlers draw it again.
    if (UserName) UserName->SetText(PlayerSystem::Instance().GetUserName());
}

void UITopInfoView::OnDestroy() {
    EventCenter::RemoveListener(EventMsgType::CashChange, this, &UITopInfoView::UpdateCash);
    EventCenter::RemoveListener(EventMsgType::CoinChange, this, &UITopInfoView::UpdateCoin);
    EventCenter::RemoveListener(EventMsgType::AvatarChange, this, &UITopInfoView::UpdateAvatar);
    // The sequences animate this view's labels, so they are ended together with the view.
    showAddCashTextSequence.Kill();
    showAddCoinTextSequence.Kill();
}

void UITopInfoView::Refresh() {
    // Each Refresh brings the background back, so a caller that wants game mode has to set it
    // after the refresh.
    SetGameMode(false);
    auto localXY = [](const engine::ui::Text* label) {
        const engine::Vector3 p = label->GetTransform()->GetLocalPosition();
        return engine::Vector2(p.x, p.y);
    };
    if (AddCoinText) addCoinStartPos = localXY(AddCoinText);
    if (AddCashText) addCashStartPos = localXY(AddCashText);
    UpdateInfo();
    UpdateAvatar();
    // Zero alpha hides the labels without deactivating them; ShowAddText raises it to 1 and its
    // fade takes it back to 0.
    for (engine::ui::Text* label : {AddCoinText, AddCashText}) {
        if (label) label->color.a = 0;
    }
}

void UITopInfoView::SetGameMode(bool isGameMode) {
    if (BG) BG->GetGameObject()->SetActive(!isGameMode);
}

void UITopInfoView::UpdateInfo() {
    UpdateCash();
    UpdateCoin();
}

void UITopInfoView::UpdateCash() {
    if (CashText)
        CashText->SetText(engine::Platform::FormatHundredths(PlayerSystem::Instance().GetCash()));
}

void UITopInfoView::UpdateCoin() {
    if (CoinText) CoinText->SetText(engine::Platform::FormatNumber(PlayerSystem::Instance().GetCoin(), "N0"));
}

void UITopInfoView::UpdateAvatar() {
    Framework::AvatarManager* avatars = Framework::AvatarManager::Instance();
    if (!AvatarImg || !avatars) return;
    // When no sprite comes back for the index, the picture already on display stays.
    if (auto sprite = avatars->GetAvatar(PlayerSystem::Instance().GetAvatarIndex()))
        AvatarImg->sprite = sprite;
}

void UITopInfoView::OnAvatarBtnClick() {
    Framework::UIManager::Instance().ShowUIForm("UISelectAvatarView");
}

void UITopInfoView::OnPaypalBtnClick() {
    const KelmorLog record("game_paypalbtn_click");
    KelmorAndroid::Instance().log(&record);
    Framework::UIManager::Instance().ShowUIForm("UICashOutView");
}

void UITopInfoView::ShowAddCashText(const std::string& value) {
    ShowAddText(AddCashText, addCashStartPos, showAddCashTextSequence, value);
}

void UITopInfoView::ShowAddCoinText(const std::string& value) {
    ShowAddText(AddCoinText, addCoinStartPos, showAddCoinTextSequence, value);
}

// Shared by both counters. The sequence comes in by reference so that the new one replaces the
// caller's member, which lets a later call kill it and keeps the cash and coin labels independent
// of each other.
void UITopInfoView::ShowAddText(engine::ui::Text* label, engine::Vector2 restPos, engine::Sequence& sequence,
                                const std::string& value) {
    if (!label) return;
    label->SetText(value);
    label->color.a = 1;
    // A fade left over from the previous amount would go on lowering the alpha that was just set
    // to 1.
    sequence.Kill();
    engine::Transform* t = label->GetTransform();
    sequence = engine::Sequence::Create(label);
    // The jump aims at the recorded rest position, not at the label's present one, so a hop cut
    // short by the next amount does not make the label drift.
    sequence.Append(engine::DOLocalJump(t, {restPos.x, restPos.y, 0}, kLabelJumpHeight, 1, kLabelJumpTime));
    // Insert places the fade at a fixed time in the sequence: the hop ends at 0.2 s, the label
    // rests until 0.5 s and is gone at 1 s.
    sequence.Insert(kLabelFadeAt, engine::ui::DOFade(label, 0, kLabelFadeTime));
}
