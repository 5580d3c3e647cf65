#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/IAudioDevice.h"

namespace engine {

/// An audio device that plays nothing and records what it was asked to play; sounds end when
/// Advance has moved past their length. For tests and machines without sound.
class NullAudioDevice : public IAudioDevice {
public:
    struct Record {
        std::string clip;
        bool loop = false;
        /// The volume the sound started with.
        float volume = 1;
        Voice voice = 0;
    };

    static std::shared_ptr<NullAudioDevice> Create();

    std::shared_ptr<AudioClip> LoadClip(std::string name, std::span<const uint8_t> data) override;
    Voice Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    std::string DriverName() const override { return "null"; }

    /// Every sound started so far, in order.
    const std::vector<Record>& Played() const { return _played; }
    void ClearPlayed() { _played.clear(); }
    /// The current volume of a playing voice, or nothing when it is not playing.
    std::optional<float> VolumeOf(Voice voice) const;
    /// Names of the clips playing now, in the order they started.
    std::vector<std::string> PlayingClips() const;
    /// Lets time pass for the sounds that are playing.
    void Advance(float seconds);

private:
    NullAudioDevice() = default;

    struct Active {
        std::string clip;
        bool loop;
        float volume;
        float remaining;
    };

    std::vector<Record> _played;
    std::map<Voice, Active> _active;
    Voice _nextVoice = 1;
};

}  // namespace engine
