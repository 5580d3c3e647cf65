#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

/// The format of an uncompressed PCM WAV file.
struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    /// The sound data's bytes that the file holds.
    uint32_t dataBytes = 0;
    /// The data chunk claims more bytes than follow it: the file was cut short, or its header lies.
    bool cutShort = false;

    /// Seconds of sound.
    float Length() const;
    /// Nothing when the bytes are not a PCM WAV file of a usable format, with the reason in `error`.
    static std::optional<WavInfo> Parse(std::span<const uint8_t> bytes, std::string* error = nullptr);
};

}  // namespace engine
