/*
 * Plays clips through the device each clip carries and remembers the voices, so they can be
 * stopped or re-levelled later. Volume and mute meet in Level, which every start and every volume
 * change goes through.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Math.h"
#include "engine/audio/AudioClip.h"

namespace engine {

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::Play() {
    if (_main.device && _main.voice) _main.device->Stop(_main.voice);
    // Cleared before the early return, so a missing clip leaves no stale voice behind.
    _main = {};
    if (!clip || !clip->Device()) return;
    _main.device = clip->Device();
    _main.voice = _main.device->Play(*clip, loop, Level(1));
}

void AudioSource::Stop() {
    if (_main.device && _main.voice) _main.device->Stop(_main.voice);
    _main = {};
    for (Playing& p : _oneShots) p.device->Stop(p.voice);
    _oneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !oneShot->Device()) return;
    // Dropping finished voices here keeps the list from growing with each one-shot.
    Prune();
    const float scale = std::max(volumeScale, 0.0f);
    const IAudioDevice::Voice voice = oneShot->Device()->Play(*oneShot, false, Level(scale));
    if (voice) _oneShots.push_back({oneShot->Device(), voice, scale});
}

bool AudioSource::IsPlaying() const {
    return _main.device && _main.voice && _main.device->IsPlaying(_main.voice);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    // Reapplies the stored volume to the running voices; Level gives 0 while muted, so unmuting
    // brings the old volume back.
    SetVolume(_volume);
}

void AudioSource::SetVolume(float volume) {
    _volume = Clamp01(volume);
    Prune();
    if (_main.device && _main.voice) _main.device->SetVolume(_main.voice, Level(_main.scale));
    for (Playing& p : _oneShots) p.device->SetVolume(p.voice, Level(p.scale));
}

void AudioSource::Prune() {
    std::erase_if(_oneShots, [](const Playing& p) { return !p.device->IsPlaying(p.voice); });
}

}  // namespace engine
