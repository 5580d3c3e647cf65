#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/AnimationClip.h"

namespace engine::ui {

/// Plays named clips on its object's tree, one at a time, in game time. Playing a clip applies its
/// first pose at once; a clip that is not looped ends on its last pose and stops.
class Animation : public Cloneable<Animation> {
public:
    /// Shared between instantiated copies; clips are not changed once loaded.
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    /// The clip played when the object is enabled; empty for none.
    std::string playOnEnable;

    int GetClipCount() const { return static_cast<int>(clips.size()); }
    /// The clip of that name, or null.
    const AnimationClip* GetClip(std::string_view name) const;
    /// Starts the clip from its beginning; false (nothing changes) when there is no such clip.
    bool Play(std::string_view name);
    /// Stops at the current pose.
    void Stop();
    bool IsPlaying() const { return _current != nullptr; }
    bool IsPlaying(std::string_view name) const;
    /// Applies the pose of a clip at `time` without playing it.
    void Sample(std::string_view name, float time);
    /// Seconds into the playing clip.
    float GetTime() const { return _time; }

    void AddClip(std::shared_ptr<const AnimationClip> clip);

protected:
    void OnEnable() override;
    void Update() override;

private:
    const AnimationClip* _current = nullptr;
    float _time = 0;
};

}  // namespace engine::ui
