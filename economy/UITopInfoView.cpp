#include "economy/UITopInfoView.h"

#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/PlayerSystem.h"
#include "shell/AvatarManager.h"
#include "shell/MyButton.h"

void UITopInfoView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UITopInfoView>("UITopInfoView")
        .Inherit<Framework::UIBase>()
        .Bind("CoinTrans", &UITopInfoView::CoinTrans)
        .Bind("CashTrans", &UITopInfoView::CashTrans)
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

void UITopInfoView::Refresh() {
    SetGameMode(false);
    auto localXY = [](const engine::ui::Text* label) {
        const engine::Vector3 p = label->GetTransform()->GetLocalPosition();
        return engine::Vector2(p.x, p.y);
    };
    if (AddCoinText) addCoinStartPos = localXY(AddCoinText);
    if (AddCashText) addCashStartPos = localXY(AddCashText);
    if (UserName) UserName->SetText(PlayerSystem::Instance().GetUserName());
    UpdateInfo();
    UpdateAvatar();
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
    if (CashText) CashText->SetText(engine::Platform::FormatNumber(static_cast<float>(PlayerSystem::Instance().GetCash()) * 0.01f, "N2"));
}

void UITopInfoView::UpdateCoin() {
    if (CoinText) CoinText->SetText(engine::Platform::FormatNumber(PlayerSystem::Instance().GetCoin(), "N0"));
}

void UITopInfoView::UpdateAvatar() {
    Framework::AvatarManager* avatars = Framework::AvatarManager::Instance();
    if (!AvatarImg || !avatars) return;
    if (auto sprite = avatars->GetAvatar(PlayerSystem::Instance().GetAvatarIndex())) AvatarImg->sprite = sprite;
}
