#include "match/UIHomeView.h"

#include "economy/OnlineCounts.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "shell/MyButton.h"
#include "shell/UIManager.h"
#include "shell/UIUtils.h"

using Framework::UIUtils;

void UIHomeView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIHomeView>("UIHomeView")
        .Inherit<Framework::UIBase>()
        .Bind("SettingBtn", &UIHomeView::SettingBtn)
        .Bind("SeaSonBtn", &UIHomeView::SeaSonBtn)
        .Bind("Online_Classic", &UIHomeView::Online_Classic)
        .Bind("Online_Quick", &UIHomeView::Online_Quick)
        .Bind("Computer_Classic", &UIHomeView::Computer_Classic)
        .Bind("Computer_Rush", &UIHomeView::Computer_Rush)
        .Bind("Online_Classic_Text", &UIHomeView::Online_Classic_Text)
        .Bind("Online_Quick_Text", &UIHomeView::Online_Quick_Text);
}

void UIHomeView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UIHomeView::Awake() {
    UIBase::Awake();
    if (SeaSonBtn) UIUtils::ButtonAddListener(SeaSonBtn, [this] { OnSeaSonBtnClick(); });
    if (SettingBtn) UIUtils::ButtonAddListener(SettingBtn, [this] { OnSettingBtnClick(); });
}

void UIHomeView::Refresh() { UpdateOnlinePlayerNum(); }

void UIHomeView::UpdateOnlinePlayerNum() {
    const OnlineCounts counts = OnlineCounts::DrawNow();
    if (Online_Classic_Text) Online_Classic_Text->SetText(OnlineCounts::PlayersText(counts.classic));
    if (Online_Quick_Text) Online_Quick_Text->SetText(OnlineCounts::PlayersText(counts.quick));
}

void UIHomeView::OnSeaSonBtnClick() { Framework::UIManager::Instance().ShowUIForm("UISeaSonView"); }

void UIHomeView::OnSettingBtnClick() { Framework::UIManager::Instance().ShowUIForm("UISettingView"); }
