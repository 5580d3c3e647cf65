#include "engine/audio/WavInfo.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

uint32_t Le32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

float WavInfo::Length() const {
    const int frameBytes = channels * bitsPerSample / 8;
    if (sampleRate <= 0 || frameBytes <= 0) return 0;
    return static_cast<float>(dataBytes / frameBytes) / static_cast<float>(sampleRate);
}

std::optional<WavInfo> WavInfo::Parse(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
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
            if (size < 16 || available < 16) return std::nullopt;
            if (Le16(chunk + 8) != 1) return std::nullopt;  // PCM only
            info.channels = Le16(chunk + 10);
            info.sampleRate = static_cast<int>(Le32(chunk + 12));
            info.bitsPerSample = Le16(chunk + 22);
            haveFormat = info.channels > 0 && info.sampleRate > 0 && info.bitsPerSample > 0;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return std::nullopt;
            info.dataBytes = static_cast<uint32_t>(std::min<size_t>(size, available));
            return info;
        }
        if (size > available) return std::nullopt;
        pos = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace engine
