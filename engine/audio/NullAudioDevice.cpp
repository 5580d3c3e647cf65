#include "engine/audio/NullAudioDevice.h"

#include "engine/Debug.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/OggInfo.h"
#include "engine/audio/WavInfo.h"

namespace engine {

namespace {

class NullClip final : public AudioClip {
public:
    NullClip(std::string name, float length, std::shared_ptr<IAudioDevice> device)
        : AudioClip(std::move(name), length, std::move(device)) {}
};

}  // namespace

std::shared_ptr<NullAudioDevice> NullAudioDevice::Create() {
    return std::shared_ptr<NullAudioDevice>(new NullAudioDevice());
}

std::shared_ptr<AudioClip> NullAudioDevice::LoadClip(std::string name, std::span<const uint8_t> data) {
    std::string error;
    if (OggInfo::Looks(data)) {
        auto info = OggInfo::Parse(data, &error);
        if (!info) {
            Debug::LogError("Sound " + name + " is not a readable Ogg Vorbis file: " + error);
            return nullptr;
        }
        return std::make_shared<NullClip>(std::move(name), info->Length(), shared_from_this());
    }
    auto info = WavInfo::Parse(data, &error);
    if (!info) {
        Debug::LogError("Sound " + name + " is not a readable WAV file: " + error);
        return nullptr;
    }
    return std::make_shared<NullClip>(std::move(name), info->Length(), shared_from_this());
}

IAudioDevice::Voice NullAudioDevice::Play(const AudioClip& clip, bool loop, float volume) {
    if (clip.Device().get() != this) {
        Debug::LogError("Sound " + clip.Name() + " belongs to another audio device");
        return 0;
    }
    // Numbering starts at 1, so 0 stays free to mean no voice.
    const Voice voice = _nextVoice++;
    _played.push_back({clip.Name(), loop, volume, voice});
    _active[voice] = {clip.Name(), loop, volume, clip.Length()};
    return voice;
}

void NullAudioDevice::Stop(Voice voice) {
    _active.erase(voice);
}

void NullAudioDevice::SetVolume(Voice voice, float volume) {
    if (auto it = _active.find(voice); it != _active.end()) it->second.volume = volume;
}

bool NullAudioDevice::IsPlaying(Voice voice) const {
    return _active.contains(voice);
}

std::optional<float> NullAudioDevice::VolumeOf(Voice voice) const {
    auto it = _active.find(voice);
    if (it == _active.end()) return std::nullopt;
    return it->second.volume;
}

std::vector<std::string> NullAudioDevice::PlayingClips() const {
    std::vector<std::string> clips;
    // The map is sorted by voice number and numbers rise with each Play, which gives the starting
    // order.
    for (const auto& [voice, a] : _active) clips.push_back(a.clip);
    return clips;
}

void NullAudioDevice::Advance(float seconds) {
    for (auto it = _active.begin(); it != _active.end();) {
        Active& a = it->second;
        if (!a.loop) a.remaining -= seconds;
        // A 1.5 second clip has 0.5 left after Advance(1) and is erased after another 0.5; looping
        // voices never run down. Erase returns the next entry, so the iterator stays valid.
        it = !a.loop && a.remaining <= 0 ? _active.erase(it) : std::next(it);
    }
}

}  // namespace engine
