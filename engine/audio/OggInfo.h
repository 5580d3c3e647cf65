#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

/// The format and length of an Ogg Vorbis file, read from its pages without decoding the sound: the
/// identification header gives the rate and channels, the last page's granule position the number
/// of sample frames.
struct OggInfo {
    int sampleRate = 0;
    int channels = 0;
    uint64_t frames = 0;

    /// Seconds of sound.
    float Length() const;
    /// True when the bytes begin like an Ogg file.
    static bool Looks(std::span<const uint8_t> bytes);
    /// Nothing when the bytes are not a usable Ogg Vorbis file, with the reason in `error`.
    static std::optional<OggInfo> Parse(std::span<const uint8_t> bytes, std::string* error = nullptr);
};

}  // namespace engine
