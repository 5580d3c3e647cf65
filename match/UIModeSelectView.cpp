#include "match/UIModeSelectView.h"

#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/InputField.h"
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

// Only the rule set enters the key, so the online and computer modes of one rule set share a
// single first opening. The spelling is part of the stored preference: changing it would make the
// rules page open by itself again for existing players.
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
    PersonRows.clear();
    engine::Transform* people = GetTransform()->Find("AdaptationPanel/Panel/People");
    PeopleGroup = people ? people->GetGameObject() : nullptr;
    engine::Transform* colours = GetTransform()->Find("AdaptationPanel/Panel/Colors");
    ColorsGroup = colours ? colours->GetGameObject() : nullptr;
    for (int k = 0; people && k < 4; ++k) {
        engine::Transform* row = people->Find("Person_" + std::to_string(k + 1));
        if (!row) continue;
        PersonRow r;
        r.row = row->GetGameObject();
        if (engine::Transform* btn = row->Find("Colour")) r.colourBtn = btn->GetGameObject()->GetComponent<Framework::MyButton>();
        if (engine::Transform* name = row->Find("Name")) r.name = name->GetGameObject()->GetComponent<engine::ui::InputField>();
        if (r.colourBtn)
            Framework::UIUtils::ButtonAddListener(r.colourBtn, [this, k] { NextPersonColour(k); });
        PersonRows.push_back(r);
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
    // People sharing the device each pick a colour and may give a name; the single colour row is
    // this device's player's.
    if (ColorLabel) ColorLabel->SetText(selectData.isPassPlay ? kPeopleLabel : kOwnColourLabel);
    if (ColorsGroup) ColorsGroup->SetActive(!selectData.isPassPlay);
    if (PeopleGroup) PeopleGroup->SetActive(selectData.isPassPlay);
    if (selectData.isPassPlay) ShowPeople();
    if (ModeName)
        ModeName->SetText(std::string(MatchModeTitle(
            MatchModeOf(selectData.isComputerMode, selectData.isClassicMode, selectData.isPassPlay))));
}

void UIModeSelectView::OnShowed() {
    UIBase::OnShowed();
    engine::Preferences& prefs = engine::Preferences::Instance();
    const std::string key = FirstOpenKey(selectData.isClassicMode);
    if (prefs.GetInt(key, 0) != 0) return;
    // Recorded before the page is shown, so closing it early does not bring it back next time.
    prefs.SetInt(key, 1);
    OnHelpBtnClick();
}

void UIModeSelectView::SetPlayerCount(int index) {
    if (index < 0 || index >= static_cast<int>(PlayerCountList.size())) return;
    ShowMarker(PlayerCountList, PlayIndex, false);
    const bool changed = index != PlayIndex || static_cast<int>(PersonColours.size()) != index + 2;
    PlayIndex = index;
    ShowMarker(PlayerCountList, PlayIndex, true);
    if (selectData.isPassPlay && changed) {
        ResetPersonColours();
        ShowPeople();
    }
}

void UIModeSelectView::ResetPersonColours() {
    const int first = PersonColours.empty() ? ColorIndex : PersonColours.front();
    const int people = PlayIndex + 2;
    PersonColours.clear();
    if (people == 2) {
        PersonColours = {first, (first + 2) % 4};
        return;
    }
    for (int k = 0; k < people; ++k) PersonColours.push_back((first + k) % 4);
}

void UIModeSelectView::NextPersonColour(int person) {
    if (person < 0 || person >= static_cast<int>(PersonColours.size())) return;
    const auto holder = [this](int colour) {
        for (size_t k = 0; k < PersonColours.size(); ++k)
            if (PersonColours[k] == colour) return static_cast<int>(k);
        return -1;
    };
    const int current = PersonColours[static_cast<size_t>(person)];
    if (person == 0) {
        // The first person picks the starting corner; the others are laid out round the board
        // from it again and may then move on from there.
        PersonColours[0] = (current + 1) % 4;
        ResetPersonColours();
        ShowPeople();
        return;
    }
    int chosen = -1;
    for (int step = 1; step < 4 && chosen < 0; ++step)
        if (holder((current + step) % 4) < 0) chosen = (current + step) % 4;
    if (chosen < 0) {
        // Every colour is held: trade with the person who has the next one.
        chosen = (current + 1) % 4;
        PersonColours[static_cast<size_t>(holder(chosen))] = current;
    }
    PersonColours[static_cast<size_t>(person)] = chosen;
    ShowPeople();
}

std::vector<std::string> UIModeSelectView::PersonNames() const {
    std::vector<std::string> names;
    for (size_t k = 0; k < PersonColours.size(); ++k)
        names.push_back(k < PersonRows.size() && PersonRows[k].name ? PersonRows[k].name->GetValue() : std::string());
    return names;
}

void UIModeSelectView::ShowPeople() {
    for (size_t k = 0; k < PersonRows.size(); ++k) {
        const PersonRow& r = PersonRows[k];
        const bool plays = k < PersonColours.size();
        if (r.row) r.row->SetActive(plays);
        if (!plays) continue;
        const int colour = PersonColours[k];
        if (r.colourBtn)
            for (int c = 0; c < 4; ++c)
                if (engine::Transform* token = r.colourBtn->GetTransform()->Find("Token_" + std::to_string(c)))
                    token->GetGameObject()->SetActive(c == colour);
        if (r.name) {
            // An empty name plays under the colour's own.
            r.name->SetPlaceholder(ColourName(colour));
        }
    }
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
        ui.ShowUIForm("UIGameView", false, GameData::PassPlay(PersonColours, PersonNames()));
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
