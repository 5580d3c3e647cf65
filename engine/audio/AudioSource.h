#pragma once

#include <memory>
#include <vector>

#include "engine/audio/IAudioDevice.h"

namespace engine {

class AudioClip;

/// A sound player: one main sound (looping when `loop` is set) started by Play, plus any number of
/// overlapping one-shot sounds. Muting silences what plays now and what starts later; a muted
/// source still plays, at volume 0. Everything it started stops when it goes.
class AudioSource {
public:
    AudioSource() = default;
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;

    /// Starts `clip` from the beginning, replacing the main sound; nothing when there is no clip.
    void Play();
    /// Stops the main sound and every one-shot sound of this source.
    void Stop();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    /// Whether the main sound is playing.
    bool IsPlaying() const;

    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    float Volume() const { return _volume; }
    void SetVolume(float volume);

private:
    struct Playing {
        std::shared_ptr<IAudioDevice> device;
        IAudioDevice::Voice voice = 0;
        float scale = 1;
    };

    float Level(float scale) const { return _mute ? 0.0f : _volume * scale; }
    void Prune();

    Playing _main;
    std::vector<Playing> _oneShots;
    bool _mute = false;
    float _volume = 1;
};

}  // namespace engine
