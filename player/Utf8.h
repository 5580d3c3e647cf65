#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Utf8 {

/// Length in bytes of the well-formed UTF-8 sequence that starts `text`, or 0 when it is malformed
/// (overlong forms, surrogates and code points above U+10FFFF are malformed).
inline size_t SequenceLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto b0 = static_cast<uint8_t>(text[0]);
    if (b0 < 0x80) return 1;
    size_t length;
    uint32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto b = static_cast<uint8_t>(text[i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return length;
}

inline bool IsValid(std::string_view text) {
    while (!text.empty()) {
        const size_t n = SequenceLength(text);
        if (n == 0) return false;
        text.remove_prefix(n);
    }
    return true;
}

/// Byte offset just past the first `count` characters of well-formed text, or nothing when the
/// text is shorter or malformed there.
inline std::optional<size_t> OffsetOfCharacter(std::string_view text, size_t count) {
    size_t offset = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t n = SequenceLength(text.substr(offset));
        if (n == 0) return std::nullopt;
        offset += n;
    }
    return offset;
}

}  // namespace Utf8
