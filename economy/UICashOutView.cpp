/*
 * Drives the cash-out screen's tabs and target rows. Awake wires the buttons and clears all tab
 * marks, then Refresh selects the first tab and fills the rows. OnBankBtnClick serves both Refresh
 * and the tab buttons: it moves the mark and gives every row the icon of the chosen method.
 * BankList and SpriteList are matched by position, and cacheIndex remembers which mark to remove
 * next.
 */
#include "economy/UICashOutView.h"

#include "economy/BankInfoItem.h"
#include "economy/BankItem.h"
#include "economy/PayOutsInfo.h"
#include "engine/GameObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "sdk/KelmorAndroid.h"
#include "sdk/KelmorLog.h"
#include "shell/MyButton.h"
#include "shell/UIManager.h"
#include "shell/UIUtils.h"

using Framework::UIUtils;

void UICashOutView::RegisterType() {
    BankItem::RegisterType();
    BankInfoItem::RegisterType();
    auto& registry = engine::prefab::ComponentRegistry::Instance();
    // PayOutsInfo may have been registered elsewhere before, unlike the two row types above, which
    // are registered here without a check.
    if (!registry.Has("PayOutsInfo")) PayOutsInfo::RegisterType();
    registry.Register<UICashOutView>("UICashOutView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UICashOutView::Title)
        .Bind("LogViewBtn", &UICashOutView::LogViewBtn)
        .Bind("HelpBtn", &UICashOutView::HelpBtn)
        .Bind("PayOutsInfo", &UICashOutView::payOutsInfo)
        .Field("BankList", &UICashOutView::BankList)
        .Field("SpriteList", &UICashOutView::SpriteList)
        .Field("bankinfoList", &UICashOutView::bankinfoList)
        .Field("CashIcon", &UICashOutView::CashIcon)
        .Field("CoinIcon", &UICashOutView::CoinIcon);
}

void UICashOutView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UICashOutView::Awake() {
    UIBase::Awake();
    for (size_t i = 0; i < BankList.size(); ++i) {
        BankItem* tab = BankList[i];
        if (!tab) continue;
        // OnBankBtnClick removes only the mark of cacheIndex, so marks that the layout left on for
        // other tabs have to be cleared here.
        if (tab->ClickObj) tab->ClickObj->SetActive(false);
        // Each listener captures its own copy of the position. A null slot is skipped but still
        // counts, which keeps the later tabs in line with SpriteList.
        const int index = static_cast<int>(i);
        if (tab->Bankbtn) UIUtils::ButtonAddListener(tab->Bankbtn, [this, index] { OnBankBtnClick(index); });
    }
    if (CloseBtn) UIUtils::ButtonAddListener(CloseBtn, [this] { OnCloseBtnClick(); });
    if (LogViewBtn) {
        UIUtils::ButtonAddListener(
            LogViewBtn, [] { Framework::UIManager::Instance().ShowUIForm("UICashOutLogView", true); });
    }
    if (HelpBtn) {
        UIUtils::ButtonAddListener(
            HelpBtn, [] { Framework::UIManager::Instance().ShowUIForm("UICashOutHelpView", true); });
    }
}

void UICashOutView::Refresh() {
    if (Title) Title->SetText(kTitle);
    const KelmorLog record(kOpenEvent);
    KelmorAndroid::Instance().log(&record);
    OnBankBtnClick(0);
    for (size_t i = 0; i < bankinfoList.size(); ++i) {
        // The first argument alternates and the second is true for the first two rows only: rows 0
        // to 3 get (0, true), (1, true), (0, false), (1, false).
        if (bankinfoList[i]) bankinfoList[i]->SetData(static_cast<int>(i % 2), i < 2);
    }
}

void UICashOutView::OnBankBtnClick(int index) {
    if (index < 0 || static_cast<size_t>(index) >= BankList.size()) return;
    // The old mark goes off before the new one comes on. When the same tab is chosen again, as
    // Refresh does with tab 0, the reverse order would leave it unmarked.
    if (cacheIndex >= 0 && static_cast<size_t>(cacheIndex) < BankList.size() &&
        BankList[static_cast<size_t>(cacheIndex)] && BankList[static_cast<size_t>(cacheIndex)]->ClickObj) {
        BankList[static_cast<size_t>(cacheIndex)]->ClickObj->SetActive(false);
    }
    cacheIndex = index;
    if (BankItem* tab = BankList[static_cast<size_t>(index)]; tab && tab->ClickObj)
        tab->ClickObj->SetActive(true);
    // A tab without an icon is still selected, but the rows keep their previous icons: with three
    // tabs and two sprites, index 2 moves the mark and stops here.
    if (static_cast<size_t>(index) >= SpriteList.size()) return;
    for (BankInfoItem* row : bankinfoList) {
        if (row) row->ChangeIcon(SpriteList[static_cast<size_t>(index)]);
    }
}

void UICashOutView::OnCloseBtnClick() {
    CloseUIBase();
}
