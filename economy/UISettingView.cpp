/*
 * Keeps the music and sound switches in step with the stored preferences and opens the privacy and
 * terms pages. Refresh reads both flags, UpdateUI turns them into pictures, and a click flips one
 * flag, redraws and passes the new state to the audio manager. This view reads the preferences but
 * never writes them itself.
 */
#include "economy/UISettingView.h"

#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "sdk/SDKConst.h"
#include "shell/AudioManager.h"
#include "shell/MyButton.h"
#include "shell/UIUtils.h"

using Framework::AudioManager;
using Framework::UIUtils;

// The names given here are the ones layouts must use, including the spelling TernsBtn.
void UISettingView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UISettingView>("UISettingView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UISettingView::Title)
        .Bind("MusicBtn", &UISettingView::MusicBtn)
        .Bind("SoundsBtn", &UISettingView::SoundsBtn)
        .Bind("PrivacyBtn", &UISettingView::PrivacyBtn)
        .Bind("TernsBtn", &UISettingView::TernsBtn)
        .Bind("Music_Close", &UISettingView::Music_Close)
        .Bind("Music_Open", &UISettingView::Music_Open)
        .Bind("Sound_Close", &UISettingView::Sound_Close)
        .Bind("Sound_Open", &UISettingView::Sound_Open);
}

void UISettingView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UISettingView::Awake() {
    UIBase::Awake();
    if (MusicBtn) UIUtils::ButtonAddListener(MusicBtn, [this] { OnMusicBtnClick(); });
    if (SoundsBtn) UIUtils::ButtonAddListener(SoundsBtn, [this] { OnSoundBtnClick(); });
    if (PrivacyBtn) UIUtils::ButtonAddListener(PrivacyBtn, [this] { OnPrivacyBtnClick(); });
    if (TernsBtn) UIUtils::ButtonAddListener(TernsBtn, [this] { OnTernsBtnClick(); });
}

void UISettingView::Refresh() {
    if (Title) Title->SetText(kTitle);
    const engine::Preferences& prefs = engine::Preferences::Instance();
    // Only a stored 1 counts as on. A missing key falls back to 1 and is on, while 0 or any other
    // number means muted.
    clipIsMute = prefs.GetInt(AudioManager::kClipVolumeKey, 1) != 1;
    musicIsMute = prefs.GetInt(AudioManager::kMusicVolumeKey, 1) != 1;
    UpdateUI();
}

// Each switch is a pair of pictures driven by one flag, so exactly one of the two is active when
// both are bound. The clip flag belongs to the Sound pictures.
void UISettingView::UpdateUI() {
    if (Sound_Close) Sound_Close->SetActive(clipIsMute);
    if (Sound_Open) Sound_Open->SetActive(!clipIsMute);
    if (Music_Close) Music_Close->SetActive(musicIsMute);
    if (Music_Open) Music_Open->SetActive(!musicIsMute);
}

// The picture follows the flag even when there is no audio manager. In that case nothing is passed
// on, and the next Refresh goes back to the stored value.
void UISettingView::OnSoundBtnClick() {
    clipIsMute = !clipIsMute;
    UpdateUI();
    if (AudioManager* audio = AudioManager::Instance()) audio->MuteClipMusic(clipIsMute);
}

// Works like the sound switch but on the music flag; the two are independent, so muting one leaves
// the other as it is.
void UISettingView::OnMusicBtnClick() {
    musicIsMute = !musicIsMute;
    UpdateUI();
    if (AudioManager* audio = AudioManager::Instance()) audio->MuteMainMusic(musicIsMute);
}

void UISettingView::OnPrivacyBtnClick() {
    engine::Platform::OpenURL(SDKConst::privacyURL());
}

void UISettingView::OnTernsBtnClick() {
    engine::Platform::OpenURL(SDKConst::termsURL());
}
