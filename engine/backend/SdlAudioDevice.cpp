#include "engine/backend/SdlAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Math.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/backend/SdlSystem.h"

namespace engine {

namespace {

constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 64;

class MixerClip final : public AudioClip {
public:
    MixerClip(std::string name, float length, std::shared_ptr<IAudioDevice> device, Mix_Chunk* chunk)
        : AudioClip(std::move(name), length, std::move(device)), chunk(chunk) {}
    ~MixerClip() override {
        // A chunk must not be freed while a channel still mixes it.
        const int channels = Mix_AllocateChannels(-1);
        for (int ch = 0; ch < channels; ++ch) {
            if (Mix_GetChunk(ch) == chunk) Mix_HaltChannel(ch);
        }
        Mix_FreeChunk(chunk);
    }
    Mix_Chunk* chunk;
};

bool TryOpen(const char* driver, std::string& error) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME));
}

}  // namespace

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string_view driver) {
    auto sdl = std::make_unique<SdlSystem>();
    if (!sdl->Ok()) return nullptr;
    std::string error;
    const std::string asked(driver);
    bool fellBack = false;
    if (!TryOpen(asked.empty() ? nullptr : asked.c_str(), error)) {
        Debug::LogWarning("Audio device unavailable (" + error + "); retrying with the dummy audio driver");
        if (!TryOpen("dummy", error)) {
            Debug::LogError("No audio device, not even the dummy driver: " + error);
            return nullptr;
        }
        Debug::Log("Audio runs on the dummy driver: the game is silent");
        fellBack = true;
    }
    std::shared_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    device->_sdl = std::move(sdl);
    const char* current = SDL_GetCurrentAudioDriver();
    device->_driver = current ? current : "";
    device->_fellBack = fellBack;
    device->_channelVoice.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    return device;
}

std::shared_ptr<IAudioDevice> SdlAudioDevice::OpenOrNull(std::string_view driver) {
    if (auto device = Open(driver)) return device;
    Debug::LogWarning("Sound is off: using the silent audio device");
    return NullAudioDevice::Create();
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlAudioDevice::LoadClip(std::string name, std::span<const uint8_t> data) {
    SDL_RWops* rw = data.empty() ? nullptr : SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Debug::LogError("Sound " + name + " cannot be read: " + Mix_GetError());
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const int frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8;
    const float length = frequency > 0 && frameBytes > 0
                             ? static_cast<float>(chunk->alen / frameBytes) / static_cast<float>(frequency)
                             : 0.0f;
    return std::make_shared<MixerClip>(std::move(name), length, shared_from_this(), chunk);
}

int SdlAudioDevice::ChannelOf(Voice voice) const {
    if (voice == 0) return -1;
    auto it = std::find(_channelVoice.begin(), _channelVoice.end(), voice);
    return it == _channelVoice.end() ? -1 : static_cast<int>(it - _channelVoice.begin());
}

int SdlAudioDevice::FreeChannel() {
    for (size_t ch = 0; ch < _channelVoice.size(); ++ch) {
        if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    }
    if (_channelVoice.size() >= static_cast<size_t>(kMaxChannels)) return -1;
    const int channels = Mix_AllocateChannels(static_cast<int>(_channelVoice.size()) * 2);
    const size_t first = _channelVoice.size();
    _channelVoice.resize(static_cast<size_t>(channels), 0);
    return first < _channelVoice.size() ? static_cast<int>(first) : -1;
}

IAudioDevice::Voice SdlAudioDevice::Play(const AudioClip& clip, bool loop, float volume) {
    auto* mixerClip = dynamic_cast<const MixerClip*>(&clip);
    if (!mixerClip || clip.Device().get() != this) {
        Debug::LogError("Sound " + clip.Name() + " belongs to another audio device");
        return 0;
    }
    const int ch = FreeChannel();
    if (ch < 0) {
        Debug::LogWarning("Too many sounds at once; " + clip.Name() + " is skipped");
        return 0;
    }
    // The level is set before the start so that not one buffer plays at the channel's old level.
    Mix_Volume(ch, ToMixVolume(volume));
    if (Mix_PlayChannel(ch, mixerClip->chunk, loop ? -1 : 0) < 0) {
        Debug::LogError("Sound " + clip.Name() + " cannot play: " + Mix_GetError());
        return 0;
    }
    const Voice voice = _nextVoice++;
    _channelVoice[static_cast<size_t>(ch)] = voice;
    return voice;
}

void SdlAudioDevice::Stop(Voice voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    _channelVoice[static_cast<size_t>(ch)] = 0;
}

void SdlAudioDevice::SetVolume(Voice voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch >= 0 && Mix_Playing(ch)) Mix_Volume(ch, ToMixVolume(volume));
}

bool SdlAudioDevice::IsPlaying(Voice voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace engine
