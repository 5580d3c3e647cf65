#include "shell/AudioManager.h"

#include <algorithm>

#include "engine/Preferences.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "shell/MyLog.h"

namespace Framework {

AudioManager::AudioManager() = default;

// Only the base is copied, since the players are held by unique_ptr and cannot be shared between
// two managers.
AudioManager::AudioManager(const AudioManager& other) : MonoSingleton<AudioManager>(other) {}

// Defined here because the header only forward-declares AudioSource, and unique_ptr needs the
// complete type to delete it.
AudioManager::~AudioManager() = default;

void AudioManager::Init(std::vector<VekConfig::AudioConfigDefine> audioConfig) {
    MyLog::Log("初始化AudioManager");
    _audioConfig = std::move(audioConfig);
    // Clips cached under an earlier table would outlive their rows.
    Long_ClipDic.clear();
    Short_ClipDic.clear();
    AudioMusicSource = std::make_unique<engine::AudioSource>();
    AudioMusicSource->loop = true;
    AudioClipSource = std::make_unique<engine::AudioSource>();
    AudioSpecialSource = std::make_unique<engine::AudioSource>();
    // The stored switches go to the new players before "bgm" starts, so muted music is not heard
    // for a moment.
    ResetAudio();
    PlayLongSound("bgm");
}

std::shared_ptr<engine::AudioClip> AudioManager::GetClip(
    std::map<std::string, std::shared_ptr<engine::AudioClip>>& cache, const std::string& audioName) {
    if (auto it = cache.find(audioName); it != cache.end()) return it->second;
    auto row = std::find_if(_audioConfig.begin(), _audioConfig.end(),
                            [&](const VekConfig::AudioConfigDefine& r) { return r.formName == audioName; });
    if (row == _audioConfig.end()) {
        MyLog::LogError("没有找到该配置" + audioName);
        return nullptr;
    }
    auto clip = engine::AssetSystem::Get().LoadAudioClip(row->audioClipPath);
    if (!clip) {
        MyLog::LogError("没有找到该路径" + audioName);
        return nullptr;
    }
    // Only a loaded clip is cached; a name that failed is looked up and logged again on the next
    // request.
    cache.emplace(audioName, clip);
    return clip;
}

void AudioManager::PlayLongSound(const std::string& audioName) {
    auto clip = GetClip(Long_ClipDic, audioName);
    // An unknown name returns before the player is touched, so the current music plays on.
    if (!clip || !AudioMusicSource) return;
    AudioMusicSource->clip = std::move(clip);
    AudioMusicSource->Play();
}

void AudioManager::PlayShortSound(const std::string& audioName) {
    auto clip = GetClip(Short_ClipDic, audioName);
    if (!clip || !AudioClipSource) return;
    AudioClipSource->PlayOneShot(clip);
}

void AudioManager::PlaySpecialSound(const std::string& audioName) {
    auto clip = GetClip(Short_ClipDic, audioName);
    if (!clip || !AudioSpecialSource) return;
    AudioSpecialSource->PlayOneShot(clip);
}

void AudioManager::StopSpecialSound() {
    // Short effects have their own player and are not cut off by this.
    if (AudioSpecialSource) AudioSpecialSource->Stop();
}

void AudioManager::MuteClipMusic(bool isMute) {
    if (AudioClipSource) AudioClipSource->SetMute(isMute);
    if (AudioSpecialSource) AudioSpecialSource->SetMute(isMute);
    // Stored even when there are no players yet; a later Init applies it through ResetAudio.
    engine::Preferences::Instance().SetInt(kClipVolumeKey, isMute ? 0 : 1);
}

void AudioManager::MuteMainMusic(bool isMute) {
    if (AudioMusicSource) AudioMusicSource->SetMute(isMute);
    engine::Preferences::Instance().SetInt(kMusicVolumeKey, isMute ? 0 : 1);
}

void AudioManager::ResetAudio() {
    const engine::Preferences& prefs = engine::Preferences::Instance();
    // With nothing stored the default 1 means sound on; any value but 1, such as 0 or 2, mutes.
    const bool clipMuted = prefs.GetInt(kClipVolumeKey, 1) != 1;
    const bool musicMuted = prefs.GetInt(kMusicVolumeKey, 1) != 1;
    if (AudioClipSource) AudioClipSource->SetMute(clipMuted);
    if (AudioSpecialSource) AudioSpecialSource->SetMute(clipMuted);
    if (AudioMusicSource) AudioMusicSource->SetMute(musicMuted);
}

}  // namespace Framework
