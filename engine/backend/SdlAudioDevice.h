#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/IAudioDevice.h"

namespace engine {

class SdlSystem;

/// Sound through SDL2_mixer. One device per process.
class SdlAudioDevice : public IAudioDevice {
public:
    /// Opens the sound output with `driver` (empty: SDL's choice). When that fails, logs it and
    /// retries with SDL's dummy driver so the game runs silently; nothing when even that fails.
    static std::shared_ptr<SdlAudioDevice> Open(std::string_view driver = {});
    /// Open(), or a NullAudioDevice when no SDL device opens at all.
    static std::shared_ptr<IAudioDevice> OpenOrNull(std::string_view driver = {});

    ~SdlAudioDevice() override;

    std::shared_ptr<AudioClip> LoadClip(std::string name, std::span<const uint8_t> data) override;
    Voice Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    std::string DriverName() const override { return _driver; }

    /// True when the device runs on the dummy driver because the asked-for one failed.
    bool FellBack() const { return _fellBack; }

private:
    SdlAudioDevice() = default;
    int ChannelOf(Voice voice) const;
    int FreeChannel();

    std::unique_ptr<SdlSystem> _sdl;
    std::string _driver;
    bool _fellBack = false;
    std::vector<Voice> _channelVoice;
    Voice _nextVoice = 1;
};

}  // namespace engine
