#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

class AudioClip;

/// Where sounds play: loads clips and plays them on voices that can be stopped and re-levelled.
class IAudioDevice : public std::enable_shared_from_this<IAudioDevice> {
public:
    /// Names one playing of a clip; 0 is no voice.
    using Voice = uint64_t;

    virtual ~IAudioDevice() = default;

    /// A clip from encoded audio (WAV); nothing (logged) when the data cannot be read.
    virtual std::shared_ptr<AudioClip> LoadClip(std::string name, std::span<const uint8_t> data) = 0;
    /// Starts a clip at volume 0..1; 0 (logged) when it cannot play.
    virtual Voice Play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    /// False once the voice has finished or was stopped.
    virtual bool IsPlaying(Voice voice) const = 0;
    /// The audio driver in use ("dummy" when sound goes nowhere, "null" for the recording device).
    virtual std::string DriverName() const = 0;
};

}  // namespace engine
