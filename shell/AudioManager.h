#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/AudioConfigDefine.h"
#include "shell/MonoSingleton.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Framework {

/// Plays the game's music and sound effects by configured name and keeps the two mute
/// switches, stored as the preferences "clipVolume" and "musicVolume" (1 on, else muted).
class AudioManager : public MonoSingleton<AudioManager> {
public:
    static constexpr const char* kClipVolumeKey = "clipVolume";
    static constexpr const char* kMusicVolumeKey = "musicVolume";

    AudioManager();
    /// A copy starts without players or loaded clips; Init gives it its own.
    AudioManager(const AudioManager& other);
    ~AudioManager() override;

    /// Creates the three players, applies the stored switches and starts "bgm".
    void Init(std::vector<VekConfig::AudioConfigDefine> audioConfig);

    /// Music, looping, replacing the current music.
    void PlayLongSound(const std::string& audioName);
    /// A one-shot effect; several may overlap.
    void PlayShortSound(const std::string& audioName);
    /// A one-shot effect on the special player, which StopSpecialSound silences.
    void PlaySpecialSound(const std::string& audioName);
    void StopSpecialSound();

    /// Mutes or unmutes the short and special players and stores the switch.
    void MuteClipMusic(bool isMute);
    /// Mutes or unmutes the music player and stores the switch.
    void MuteMainMusic(bool isMute);
    /// Applies the stored switches to the players.
    void ResetAudio();

    std::map<std::string, std::shared_ptr<engine::AudioClip>> Long_ClipDic;
    /// Shared by short and special sounds.
    std::map<std::string, std::shared_ptr<engine::AudioClip>> Short_ClipDic;

    std::unique_ptr<engine::AudioSource> AudioClipSource;
    std::unique_ptr<engine::AudioSource> AudioMusicSource;
    std::unique_ptr<engine::AudioSource> AudioSpecialSource;

private:
    /// The cached clip, or the one the table names, loaded and cached; null (logged) when the name
    /// is not configured or its clip cannot be loaded.
    std::shared_ptr<engine::AudioClip> GetClip(
        std::map<std::string, std::shared_ptr<engine::AudioClip>>& cache, const std::string& audioName);

    std::vector<VekConfig::AudioConfigDefine> _audioConfig;
};

}  // namespace Framework
