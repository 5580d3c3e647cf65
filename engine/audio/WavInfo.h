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
    uint32_t dataBytes = 0;

    /// Seconds of sound.
    float Length() const;
    /// Nothing when the bytes are not a PCM WAV file of a usable format, with the reason in `error`.
    static std::optional<WavInfo> Parse(std::span<const uint8_t> bytes, std::string* error = nullptr);
};

}  // namespace engine
