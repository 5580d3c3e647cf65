#include "match/UIModeSelectView.h"

#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "match/GameData.h"
#include "match/MatchViewData.h"
#include "match/rules/MatchMode.h"
#include "sdk/KelmorAndroid.h"
#include "sdk/KelmorLog.h"
#include "shell/MyButton.h"
#include "shell/MyLog.h"
#include "shell/UIManager.h"
#include "shell/UIUtils.h"

void UIModeSelectView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIModeSelectView>("UIModeSelectView")
        .Inherit<Framework::UIBase>()
        .Field("PlayerCountList", &UIModeSelectView::PlayerCountList)
        .Field("ColorList", &UIModeSelectView::ColorList)
        .Bind("PlayBtn", &UIModeSelectView::PlayBtn)
        .Bind("HelpBtn", &UIModeSelectView::HelpBtn)
        .BindOptional("ModeName", &UIModeSelectView::ModeName)
        .BindOptional("ColorLabel", &UIModeSelectView::ColorLabel);
}

void UIModeSelectView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

std::string UIModeSelectView::FirstOpenKey(bool isClassicMode) {
    return std::string("fristOpenSelectUI_") + (isClassicMode ? "True" : "False");
}

void UIModeSelectView::Awake() {
    UIBase::Awake();
    PlayIndex = 0;
    ColorIndex = 0;
    for (size_t i = 0; i < PlayerCountList.size(); ++i) {
        if (!PlayerCountList[i]) continue;
        Framework::UIUtils::ButtonAddListener(PlayerCountList[i],
                                              [this, i] { SetPlayerCount(static_cast<int>(i)); });
        ShowMarker(PlayerCountList, static_cast<int>(i), false);
    }
    for (size_t i = 0; i < ColorList.size(); ++i) {
        if (!ColorList[i]) continue;
        Framework::UIUtils::ButtonAddListener(ColorList[i], [this, i] { SetColor(static_cast<int>(i)); });
        ShowMarker(ColorList, static_cast<int>(i), false);
    }
    if (PlayBtn) Framework::UIUtils::ButtonAddListener(PlayBtn, [this] { OnPlayBtnClick(); });
    if (HelpBtn) Framework::UIUtils::ButtonAddListener(HelpBtn, [this] { OnHelpBtnClick(); });
}

void UIModeSelectView::ShowMarker(const std::vector<Framework::MyButton*>& list, int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)]) return;
    engine::Transform* marker = list[static_cast<size_t>(index)]->GetTransform()->Find(kSelectMarker);
    if (marker) marker->GetGameObject()->SetActive(shown);
}

void UIModeSelectView::Refresh() {
    if (const auto* given = std::any_cast<SelectData>(&data)) {
        selectData = *given;
    } else {
        Framework::MyLog::LogWarning("UIModeSelectView: opened without a SelectData");
    }
    SetPlayerCount(PlayIndex);
    SetColor(ColorIndex);
    // People sharing the device pick the first person's colour; the others follow round the board.
    if (ColorLabel) ColorLabel->SetText(selectData.isPassPlay ? kFirstColourLabel : kOwnColourLabel);
    if (ModeName)
        ModeName->SetText(std::string(MatchModeTitle(
            MatchModeOf(selectData.isComputerMode, selectData.isClassicMode, selectData.isPassPlay))));
}

void UIModeSelectView::OnShowed() {
    UIBase::OnShowed();
    engine::Preferences& prefs = engine::Preferences::Instance();
    const std::string key = FirstOpenKey(selectData.isClassicMode);
    if (prefs.GetInt(key, 0) != 0) return;
    prefs.SetInt(key, 1);
    OnHelpBtnClick();
}

void UIModeSelectView::SetPlayerCount(int index) {
    if (index < 0 || index >= static_cast<int>(PlayerCountList.size())) return;
    ShowMarker(PlayerCountList, PlayIndex, false);
    PlayIndex = index;
    ShowMarker(PlayerCountList, PlayIndex, true);
}

void UIModeSelectView::SetColor(int index) {
    if (index < 0 || index >= static_cast<int>(ColorList.size())) return;
    ShowMarker(ColorList, ColorIndex, false);
    ColorIndex = index;
    ShowMarker(ColorList, ColorIndex, true);
}

void UIModeSelectView::OnHelpBtnClick() {
    Framework::UIManager::Instance().ShowUIForm("UITutorialView", true, selectData.isClassicMode);
}

void UIModeSelectView::OnPlayBtnClick() {
    const KelmorLog record("GameStart");
    KelmorAndroid::Instance().log(&record);
    Framework::UIManager& ui = Framework::UIManager::Instance();
    if (selectData.isPassPlay) {
        ui.ShowUIForm("UIGameView", false, GameData::PassPlay(PlayIndex + 2, ColorIndex));
    } else if (selectData.isComputerMode) {
        ui.ShowUIForm("UIGameView", false,
                      GameData(PlayIndex + 2, true, selectData.isClassicMode, ColorIndex));
    } else {
        MatchViewData match;
        match.isClassicMode = selectData.isClassicMode;
        match.matchCount = PlayIndex + 1;
        match.colorIndex = ColorIndex;
        ui.ShowUIForm("UIMatchView", false, match);
    }
    CloseUIBase();
}
