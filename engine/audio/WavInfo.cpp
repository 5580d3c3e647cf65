#include "engine/audio/WavInfo.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {

namespace {

// Beyond these a header is damaged or hostile rather than an unusual recording.
constexpr int kMaxWavChannels = 8;
constexpr int kMaxSampleRate = 384000;
// The lowest rate in use (telephone sound); below it a file grows too much when converted for the
// mixer (a few hundred bytes at 1 Hz become megabytes at 44.1 kHz).
constexpr int kMinSampleRate = 8000;

// Assembles the bytes by hand, lowest first, so neither the machine's byte order nor the pointer's
// alignment matters.
uint32_t Le32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

std::optional<WavInfo> Refuse(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

float WavInfo::Length() const {
    // In 64 bits: the fields come from 16- and 32-bit header values.
    const int64_t frameBytes = int64_t{channels} * int64_t{bitsPerSample} / 8;
    if (sampleRate <= 0 || frameBytes <= 0) return 0;
    // Two channels of 16 bits make 4 bytes a frame, so 176400 bytes are 44100 frames, or 1 second
    // at 44100 Hz. The integer division drops an incomplete last frame.
    return static_cast<float>(int64_t{dataBytes} / frameBytes) / static_cast<float>(sampleRate);
}

std::optional<WavInfo> WavInfo::Parse(std::span<const uint8_t> bytes, std::string* error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return Refuse(error, "no RIFF WAVE header");
    }
    WavInfo info;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const uint32_t size = Le32(chunk + 4);
        const size_t body = pos + 8;
        const size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) return Refuse(error, "format chunk cut short");
            if (Le16(chunk + 8) != 1) return Refuse(error, "not PCM");
            const uint32_t channels = Le16(chunk + 10);
            const uint32_t sampleRate = Le32(chunk + 12);
            const uint32_t bits = Le16(chunk + 22);
            if (channels == 0 || channels > kMaxWavChannels) {
                return Refuse(error, "unusable channel count " + std::to_string(channels));
            }
            if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate) {
                return Refuse(error, "unusable sample rate " + std::to_string(sampleRate));
            }
            if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
                return Refuse(error, "unusable sample size of " + std::to_string(bits) + " bits");
            }
            info.channels = static_cast<int>(channels);
            info.sampleRate = static_cast<int>(sampleRate);
            info.bitsPerSample = static_cast<int>(bits);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return Refuse(error, "sound data before its format");
            info.dataBytes = static_cast<uint32_t>(std::min<size_t>(size, available));
            info.cutShort = size > available;
            return info;
        }
        if (size > available) return Refuse(error, "a chunk runs past the end of the file");
        pos = body + size + (size & 1);
    }
    return Refuse(error, "no sound data");
}

}  // namespace engine
