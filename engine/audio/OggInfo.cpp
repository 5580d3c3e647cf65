#include "engine/audio/OggInfo.h"

#include <cstring>

namespace engine {

namespace {

constexpr size_t kOggPageHeader = 27;
// The Vorbis identification packet: type 1, "vorbis", version, channels, rate, ...
constexpr size_t kVorbisIdBytes = 30;
constexpr int kMaxOggChannels = 8;
constexpr uint32_t kMaxOggSampleRate = 384000;

uint32_t OggLe32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

uint64_t OggLe64(const uint8_t* p) {
    return uint64_t{OggLe32(p)} | (uint64_t{OggLe32(p + 4)} << 32);
}

std::optional<OggInfo> RefuseOgg(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

struct OggPage {
    size_t bodyAt = 0;
    size_t bodyBytes = 0;
    uint64_t granule = 0;
};

/// The page that starts at `at`, when it is whole.
std::optional<OggPage> PageAt(std::span<const uint8_t> bytes, size_t at) {
    if (bytes.size() < kOggPageHeader || at > bytes.size() - kOggPageHeader) return std::nullopt;
    const uint8_t* p = bytes.data() + at;
    if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return std::nullopt;
    const size_t segments = p[26];
    if (at + kOggPageHeader + segments > bytes.size()) return std::nullopt;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += p[kOggPageHeader + i];
    OggPage page;
    page.bodyAt = at + kOggPageHeader + segments;
    page.bodyBytes = body;
    page.granule = OggLe64(p + 6);
    if (page.bodyAt + body > bytes.size()) return std::nullopt;
    return page;
}

}  // namespace

float OggInfo::Length() const {
    if (sampleRate <= 0) return 0;
    return static_cast<float>(static_cast<double>(frames) / sampleRate);
}

bool OggInfo::Looks(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<OggInfo> OggInfo::Parse(std::span<const uint8_t> bytes, std::string* error) {
    const std::optional<OggPage> first = PageAt(bytes, 0);
    if (!first) return RefuseOgg(error, "no Ogg page at the start");
    if (first->bodyBytes < kVorbisIdBytes) return RefuseOgg(error, "no Vorbis identification header");
    const uint8_t* id = bytes.data() + first->bodyAt;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return RefuseOgg(error, "not Vorbis");
    OggInfo info;
    const uint32_t channels = id[11];
    const uint32_t rate = OggLe32(id + 12);
    if (channels == 0 || channels > kMaxOggChannels)
        return RefuseOgg(error, "unusable channel count " + std::to_string(channels));
    if (rate == 0 || rate > kMaxOggSampleRate) return RefuseOgg(error, "unusable sample rate " + std::to_string(rate));
    info.channels = static_cast<int>(channels);
    info.sampleRate = static_cast<int>(rate);
    // The stream's length is the granule position of its last whole page, read walking page to page.
    bool sawAudio = false;
    for (size_t at = first->bodyAt + first->bodyBytes; at < bytes.size();) {
        const std::optional<OggPage> page = PageAt(bytes, at);
        if (!page) break;
        // Header pages carry no position (all ones until the first audio page ends).
        if (page->granule != ~uint64_t{0}) {
            info.frames = page->granule;
            sawAudio = true;
        }
        at = page->bodyAt + page->bodyBytes;
    }
    if (!sawAudio) return RefuseOgg(error, "no audio pages");
    return info;
}

}  // namespace engine
