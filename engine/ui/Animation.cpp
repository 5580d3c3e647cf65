/*
 * Moves one current clip along in game time and poses the object's tree from it. Play finds a clip
 * by name, rewinds it and applies its first pose; Update then advances and samples until the clip
 * ends or Stop clears it. The current clip is a raw pointer, so its entry in clips must stay alive
 * while it plays.
 */
#include "engine/ui/Animation.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/GameObject.h"

namespace engine::ui {

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const auto& clip : clips) {
        if (clip && clip->name == name) return clip.get();
    }
    return nullptr;
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (clip) clips.push_back(std::move(clip));
}

bool Animation::Play(std::string_view name) {
    const AnimationClip* clip = GetClip(name);
    if (!clip) return false;
    _current = clip;
    _time = 0;
    clip->SampleAt(GetGameObject(), 0);
    return true;
}

void Animation::Stop() {
    _current = nullptr;
    _time = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
    return _current && _current->name == name;
}

void Animation::Sample(std::string_view name, float time) {
    if (const AnimationClip* clip = GetClip(name)) clip->SampleAt(GetGameObject(), time);
}

void Animation::OnEnable() {
    if (!playOnEnable.empty()) Play(playOnEnable);
}

void Animation::Update() {
    if (!_current) return;
    const AnimationClip* clip = _current;
    _time += Clock::Current().GetDeltaTime();
    if (clip->loop) {
        // Carries the overshoot into the next round: with length 2, a time of 2.3 goes on at 0.3.
        // A zero length would make fmod return NaN.
        if (clip->length > 0) _time = std::fmod(_time, clip->length);
        clip->SampleAt(GetGameObject(), _time);
        return;
    }
    if (_time >= clip->length) {
        _time = clip->length;
        // Only the member is cleared; the local pointer still serves to apply the last pose below.
        _current = nullptr;
    }
    clip->SampleAt(GetGameObject(), _time);
}

}  // namespace engine::ui
