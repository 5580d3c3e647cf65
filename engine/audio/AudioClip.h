/*
 * Base for the sounds a device loads. Each clip shares ownership of its device, so the device
 * lives at least as long as its clips, and AudioSource reaches the device through the clip.
 */
#pragma once

#include <memory>
#include <string>

namespace engine {

class IAudioDevice;

/// A loaded sound, playable on the device that loaded it.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    /// Seconds.
    float Length() const { return _length; }
    const std::shared_ptr<IAudioDevice>& Device() const { return _device; }

protected:
    // Protected, so clips come from derived classes.
    AudioClip(std::string name, float length, std::shared_ptr<IAudioDevice> device)
        : _name(std::move(name)), _length(length), _device(std::move(device)) {}

private:
    std::string _name;
    float _length;
    std::shared_ptr<IAudioDevice> _device;
};

}  // namespace engine
