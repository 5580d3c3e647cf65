#include "match/UIHomeView.h"

#include "economy/OnlineCounts.h"
#include "economy/SeaSonManager.h"
#include "engine/Scheduler.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "match/ScratchEntryItem.h"
#include "match/SeaSonHomeInfo.h"
#include "player/PlayerSystem.h"
#include "shell/EventCenter.h"
#include "match/SelectData.h"
#include "sdk/KelmorAndroid.h"
#include "sdk/KelmorLog.h"
#include "shell/MyButton.h"
#include "shell/UIManager.h"
#include "shell/UIUtils.h"

using Framework::UIUtils;

void UIHomeView::RegisterType() {
    SeaSonHomeInfo::RegisterType();
    ScratchEntryItem::RegisterType();
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIHomeView>("UIHomeView")
        .Inherit<Framework::UIBase>()
        .Bind("SettingBtn", &UIHomeView::SettingBtn)
        .Bind("SeaSonBtn", &UIHomeView::SeaSonBtn)
        .Bind("Online_Classic", &UIHomeView::Online_Classic)
        .Bind("Online_Quick", &UIHomeView::Online_Quick)
        .Bind("Computer_Classic", &UIHomeView::Computer_Classic)
        .Bind("Computer_Rush", &UIHomeView::Computer_Rush)
        .Bind("Pass_Play", &UIHomeView::Pass_Play)
        .Bind("Online_Classic_Text", &UIHomeView::Online_Classic_Text)
        .Bind("Online_Quick_Text", &UIHomeView::Online_Quick_Text)
        .Bind("SeaSonHomeInfo", &UIHomeView::seaSonHomeInfo);
}

void UIHomeView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UIHomeView::Awake() {
    UIBase::Awake();
    if (SeaSonBtn) UIUtils::ButtonAddListener(SeaSonBtn, [this] { OnSeaSonBtnClick(); });
    if (SettingBtn) UIUtils::ButtonAddListener(SettingBtn, [this] { OnSettingBtnClick(); });
    if (Online_Classic) UIUtils::ButtonAddListener(Online_Classic, [this] { OnOnline_ClassicBtnClick(); });
    if (Online_Quick) UIUtils::ButtonAddListener(Online_Quick, [this] { OnOnline_QuickBtnClick(); });
    if (Computer_Classic) UIUtils::ButtonAddListener(Computer_Classic, [this] { OnComputer_ClassicBtnClick(); });
    if (Computer_Rush) UIUtils::ButtonAddListener(Computer_Rush, [this] { OnComputer_RushBtnClick(); });
    if (Pass_Play) UIUtils::ButtonAddListener(Pass_Play, [this] { OnPass_PlayBtnClick(); });
    SetupOnlineAndSeason();
}

bool UIHomeView::OnBackKey() {
    Framework::UIManager::Instance().ShowUIForm(kQuitScreen);
    return true;
}

void UIHomeView::Refresh() { RefreshOnlineAndSeason(); }

// ---- online counts and season panel

void UIHomeView::SetupOnlineAndSeason() {
    // The flag keeps each listener registered once and tells OnDestroy whether there is anything
    // to remove.
    if (_listening) return;
    _listening = true;
    Framework::EventCenter::AddListener(Framework::EventMsgType::GameOver, this,
                                        &UIHomeView::OnSeasonOrGameChanged);
    Framework::EventCenter::AddListener(Framework::EventMsgType::SeasonChanged, this,
                                        &UIHomeView::OnSeasonOrGameChanged);
}

void UIHomeView::Start() {
    // The rivals catch up on the time the player was away once, when the home screen first runs.
    SeaSonManager::Instance().UpdateFakeData(PlayerSystem::Instance().GetOutlineTime());
}

void UIHomeView::OnDestroy() {
    // The listeners are bound to this object, so they have to go before it does; a later event
    // would otherwise call into a destroyed screen. Event type and method must match those given
    // to AddListener.
    if (_listening) {
        _listening = false;
        Framework::EventCenter::RemoveListener(Framework::EventMsgType::GameOver, this,
                                               &UIHomeView::OnSeasonOrGameChanged);
        Framework::EventCenter::RemoveListener(Framework::EventMsgType::SeasonChanged, this,
                                               &UIHomeView::OnSeasonOrGameChanged);
    }
    UIBase::OnDestroy();
}

void UIHomeView::OnSeasonOrGameChanged() { Refresh(); }

void UIHomeView::RefreshOnlineAndSeason() {
    if (seaSonHomeInfo) seaSonHomeInfo->SetData();
    UpdateOnlinePlayerNum();
    // The old job is stopped before a new one starts, as two loops would each redraw the counts
    // and advance the rivals. A restart also begins the wait anew, so frequent refreshes put off
    // the next round.
    _onlineInfoJob.Stop();
    _onlineInfoJob = engine::StartJob(this, UpdateOnlineInfo());
}

bool UIHomeView::IsOnlineInfoRunning() const { return _onlineInfoJob.IsRunning(); }

engine::Job UIHomeView::UpdateOnlineInfo() {
    while (true) {
        // Waits first, because RefreshOnlineAndSeason has just drawn the counts. The loop has no
        // exit of its own; it is ended through _onlineInfoJob.
        co_await engine::Wait(kOnlineInfoInterval);
        UpdateOnlinePlayerNum();
        // The rivals advance by the interval just waited. The cast drops a fraction, so an
        // interval of 2.5 would pass 2.
        SeaSonManager::Instance().UpdateFakeData(static_cast<int32_t>(kOnlineInfoInterval));
    }
}

void UIHomeView::UpdateOnlinePlayerNum() {
    const OnlineCounts counts = OnlineCounts::DrawNow();
    // Both tweens are killed before the texts are reset; a running one would go on writing the old
    // count over the new.
    _classicTextTween.Kill();
    _quickTextTween.Kill();
    if (Online_Classic_Text) {
        Online_Classic_Text->SetText("");
        _classicTextTween = engine::ui::DOText(Online_Classic_Text, OnlineCounts::PlayersText(counts.classic),
                                               kOnlineTextSeconds);
    }
    if (Online_Quick_Text) {
        Online_Quick_Text->SetText("");
        _quickTextTween = engine::ui::DOText(Online_Quick_Text, OnlineCounts::PlayersText(counts.quick),
                                             kOnlineTextSeconds);
    }
}

void UIHomeView::OnSeaSonBtnClick() { Framework::UIManager::Instance().ShowUIForm("UISeaSonView"); }

void UIHomeView::OnSettingBtnClick() { Framework::UIManager::Instance().ShowUIForm("UISettingView"); }

void UIHomeView::OpenMode(const char* eventName, bool isComputerMode, bool isClassicMode, bool forceOpen) {
    // Logged before the screen is asked for, so the tap is recorded even when the mode screen does
    // not open.
    const KelmorLog record(eventName);
    KelmorAndroid::Instance().log(&record);
    Framework::UIManager::Instance().ShowUIForm("UIModeSelectView", forceOpen, SelectData(isComputerMode, isClassicMode));
}

void UIHomeView::OnOnline_ClassicBtnClick() { OpenMode("Online_Classic", false, true, true); }

void UIHomeView::OnOnline_QuickBtnClick() { OpenMode("Online_Quick", false, false, false); }

void UIHomeView::OnComputer_ClassicBtnClick() { OpenMode("Computer_Classic", true, true, false); }

// The logged name has a final B that the button's field name lacks. The flags ask for a computer
// match with quick rules.
void UIHomeView::OnComputer_RushBtnClick() { OpenMode("Computer_RushB", true, false, false); }

void UIHomeView::OnPass_PlayBtnClick() {
    const KelmorLog record("Pass_Play");
    KelmorAndroid::Instance().log(&record);
    Framework::UIManager::Instance().ShowUIForm("UIModeSelectView", false, SelectData::PassPlay());
}
