#include "engine/backend/SdlAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/Debug.h"
#include "engine/Math.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavInfo.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/backend/SdlSystem.h"

namespace engine {

namespace {

constexpr int kInitialChannels = 16;
// The game's sounds are made at 22050 Hz, in mono, and are never panned. Mixing in their format keeps
// each loaded sound at a quarter of the size it takes mixed in 44.1 kHz stereo and adds nothing
// audible; SDL converts to the device's own rate and channels.
constexpr int kMixFrequency = 22050;
constexpr int kMixChannels = 1;
constexpr int kMaxChannels = 64;

// Input slice for the conversion; small, so the converter's work buffers stay small.
constexpr size_t kConvertSlice = 64 * 1024;

class MixerClip final : public AudioClip {
public:
    /// `samples` holds the chunk's sound when the chunk does not own it.
    MixerClip(std::string name, float length, std::shared_ptr<IAudioDevice> device, Mix_Chunk* chunk,
              std::vector<uint8_t> samples)
        : AudioClip(std::move(name), length, std::move(device)), chunk(chunk), _samples(std::move(samples)) {}
    ~MixerClip() override {
        // A chunk must not be freed while a channel still mixes it.
        const int channels = Mix_AllocateChannels(-1);
        for (int ch = 0; ch < channels; ++ch) {
            if (Mix_GetChunk(ch) == chunk) Mix_HaltChannel(ch);
        }
        Mix_FreeChunk(chunk);
    }
    Mix_Chunk* chunk;

private:
    std::vector<uint8_t> _samples;
};

void Drain(SDL_AudioStream* stream, std::vector<uint8_t>& out) {
    for (int available; (available = SDL_AudioStreamAvailable(stream)) > 0;) {
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(available));
        const int got = SDL_AudioStreamGet(stream, out.data() + at, available);
        out.resize(at + static_cast<size_t>(std::max(got, 0)));
        if (got <= 0) break;
    }
}

// A WAV file's sound in the mixer's output format, converted a slice at a time into a buffer of the
// result's size. Mix_LoadWAV converts in one buffer sized for the largest step of the conversion
// (eight times the file for the music, ~14 MB) and keeps that buffer. Nothing when the data is no
// WAV file or the conversion fails.
std::optional<std::vector<uint8_t>> ConvertWav(std::span<const uint8_t> data) {
    // SDL's reader takes the data chunk's stated size at its word and allocates it (4 GiB for a
    // damaged header): only a PCM file whose data is all there gets to it.
    const std::optional<WavInfo> info = WavInfo::Parse(data);
    if (!info || info->cutShort) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_AudioSpec wavFormat{};
    Uint8* wav = nullptr;
    Uint32 wavBytes = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wavFormat, &wav, &wavBytes)) return std::nullopt;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    SDL_AudioStream* stream = SDL_NewAudioStream(wavFormat.format, wavFormat.channels, wavFormat.freq, format,
                                                 static_cast<Uint8>(channels), frequency);
    if (!stream || wavFormat.freq <= 0 || wavFormat.channels == 0) {
        if (stream) SDL_FreeAudioStream(stream);
        SDL_FreeWAV(wav);
        return std::nullopt;
    }
    const size_t inFrame = wavFormat.channels * SDL_AUDIO_BITSIZE(wavFormat.format) / 8;
    const size_t outFrame = static_cast<size_t>(channels) * SDL_AUDIO_BITSIZE(format) / 8;
    const size_t inFrames = wavBytes / std::max<size_t>(inFrame, 1);
    const size_t outBytes =
        static_cast<size_t>(static_cast<double>(inFrames) * frequency / wavFormat.freq) * outFrame;
    std::vector<uint8_t> out;
    out.reserve(outBytes + kConvertSlice);
    bool ok = true;
    const size_t slice = kConvertSlice - kConvertSlice % std::max<size_t>(inFrame, 1);
    for (size_t at = 0; ok && at < wavBytes; at += slice) {
        const size_t n = std::min<size_t>(slice, wavBytes - at);
        ok = SDL_AudioStreamPut(stream, wav + at, static_cast<int>(n)) == 0;
        Drain(stream, out);
    }
    // The resampler holds back the sound's last moments until more follows (a flush does not give
    // them back on SDL 2.26), so silence follows and the result is cut to the sound's length.
    const std::vector<uint8_t> silence(4096 * std::max<size_t>(inFrame, 1), SDL_AUDIO_ISSIGNED(wavFormat.format) ? 0 : 0x80);
    ok = ok && SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0 &&
         SDL_AudioStreamFlush(stream) == 0;
    Drain(stream, out);
    SDL_FreeAudioStream(stream);
    SDL_FreeWAV(wav);
    if (!ok) return std::nullopt;
    out.resize(std::min(out.size(), outBytes));
    out.shrink_to_fit();
    return out;
}

bool IsRiffWave(std::span<const uint8_t> data) {
    return data.size() >= 12 && std::memcmp(data.data(), "RIFF", 4) == 0 && std::memcmp(data.data() + 8, "WAVE", 4) == 0;
}

bool IsOggStream(std::span<const uint8_t> data) {
    return data.size() >= 4 && std::memcmp(data.data(), "OggS", 4) == 0;
}

bool TryOpen(const char* driver, std::string& error) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(kMixFrequency, MIX_DEFAULT_FORMAT, kMixChannels, 512) != 0) {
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
    std::vector<uint8_t> samples;
    Mix_Chunk* chunk = nullptr;
    if (auto converted = data.empty() ? std::nullopt : ConvertWav(data); converted && !converted->empty()) {
        samples = std::move(*converted);
        chunk = Mix_QuickLoad_RAW(samples.data(), static_cast<Uint32>(samples.size()));
    } else if (IsOggStream(data)) {
        // The only other format the game ships. Anything else is refused before SDL_mixer sees it:
        // its detection also takes a WAV without its RIFF header, whose size fields nothing has
        // checked. A WAV file the converter refused is damaged (SDL_mixer reads WAV files with the
        // same reader, which would trust their header). The stream is
        // closed here: SDL_mixer leaves it open on some of its failures even when asked to close
        // it, and a damaged sound would leak one each time it is loaded.
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
    }
    if (!chunk) {
        std::string why = !data.empty() && !IsRiffWave(data) && !IsOggStream(data)
                              ? "it is neither a WAV file nor an Ogg stream"
                              : Mix_GetError();
        if (IsRiffWave(data)) {
            const std::optional<WavInfo> info = WavInfo::Parse(data, &why);
            if (info) why = info->cutShort ? "its sound data is cut short" : "its sound cannot be converted";
        }
        Debug::LogError("Sound " + name + " cannot be read: " + why);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const int frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8;
    const float length = frequency > 0 && frameBytes > 0
                             ? static_cast<float>(chunk->alen / frameBytes) / static_cast<float>(frequency)
                             : 0.0f;
    return std::make_shared<MixerClip>(std::move(name), length, shared_from_this(), chunk, std::move(samples));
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
