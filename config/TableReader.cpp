/*
 * Decodes a table file from a byte array it views without copying. On a fresh reader CheckHeader
 * consumes the header and leaves the position at the body, where ReadTag and the typed reads take
 * over. Those reads go through Take, which checks the bound before advancing a position that
 * nested readers share with their parent.
 */
#include "config/TableReader.h"

#include <bit>
#include <cstring>

#include "config/TableDigest.h"

namespace VekConfig {
namespace {

constexpr const char* kOutOfBound = "Out of struct bound";

// Assembles the value byte by byte, so neither the host's byte order nor the pointer's alignment
// matters: 04 01 00 00 gives 4 + 256 = 260.
uint64_t LoadLittleEndian(const uint8_t* p, size_t count) {
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i) value |= uint64_t{p[i]} << (8 * i);
    return value;
}

}  // namespace

// _position points at this object's own counter; a member-wise copy would keep moving the source's
// counter, hence the deleted copy operations.
TableReader::TableReader(std::span<const uint8_t> data)
    : _data(data.data()), _size(data.size()), _position(&_ownPosition), _bound(data.size()) {}

// Borrows the parent's counter, so the parent must outlive the child. The bound is an absolute
// offset into the data, not a length.
TableReader::TableReader(const TableReader& parent, size_t bound)
    : _data(parent._data), _size(parent._size), _position(parent._position), _bound(bound) {}

HeaderResult TableReader::CheckHeader(std::optional<std::string_view> expectedBuildId) {
    try {
        if (ReadString() != kTableFileTag) return HeaderResult::BadFileTag;
    } catch (const TableReadError&) {
        return HeaderResult::BadFileTag;
    }
    try {
        if (ReadInt32() != kTableFormatVersion) return HeaderResult::BadVersion;
    } catch (const TableReadError&) {
        return HeaderResult::BadVersion;
    }
    std::string storedDigest;
    try {
        const std::string buildId = ReadString();
        // Returns before the body is hashed, so a differing build id is reported even when the
        // digest would also fail.
        if (expectedBuildId && buildId != *expectedBuildId) return HeaderResult::BuildIdMismatch;
        storedDigest = ReadString();
    } catch (const TableReadError&) {
        return HeaderResult::DigestMismatch;
    }
    // The digest covers everything after the header up to the end of the data, so extra trailing
    // bytes change it too.
    const size_t bodyStart = *_position;
    const std::string actual = Md5Hex(std::span(_data + bodyStart, _size - bodyStart));
    return actual == storedDigest ? HeaderResult::Accepted : HeaderResult::DigestMismatch;
}

void TableReader::Require(size_t count) const {
    // The first test keeps the subtraction from wrapping, and comparing with the remainder avoids
    // overflow in position + count. At position 10 with bound 12, a count of 2 passes and 3
    // throws.
    if (*_position > _bound || count > _bound - *_position) throw TableReadError(kOutOfBound);
}

const uint8_t* TableReader::Take(size_t count) {
    Require(count);
    const uint8_t* p = _data + *_position;
    *_position += count;
    return p;
}

int32_t TableReader::ReadTag() {
    // One to three leftover bytes also end the record and stay unread.
    if (*_position > _bound || _bound - *_position < 4) return kEndOfRecord;
    return ReadInt32();
}

int32_t TableReader::ReadInt32() {
    return static_cast<int32_t>(ReadUInt32());
}
int64_t TableReader::ReadInt64() {
    return static_cast<int64_t>(ReadUInt64());
}
uint32_t TableReader::ReadUInt32() {
    return static_cast<uint32_t>(LoadLittleEndian(Take(4), 4));
}
uint64_t TableReader::ReadUInt64() {
    return LoadLittleEndian(Take(8), 8);
}
float TableReader::ReadFloat() {
    return std::bit_cast<float>(ReadUInt32());
}
bool TableReader::ReadBool() {
    return *Take(1) != 0;
}

size_t TableReader::ReadLength() {
    const int32_t n = ReadInt32();
    // A negative length can never fit, so it fails like any other length that crosses the bound.
    if (n < 0) throw TableReadError(kOutOfBound);
    // Checked before the caller allocates or bounds a child reader by n, so a child's bound cannot
    // exceed its parent's.
    Require(static_cast<size_t>(n));
    return static_cast<size_t>(n);
}

std::vector<uint8_t> TableReader::ReadBytes() {
    const size_t n = ReadLength();
    const uint8_t* p = Take(n);
    return std::vector<uint8_t>(p, p + n);
}

std::string TableReader::ReadString() {
    const size_t n = ReadLength();
    const uint8_t* p = Take(n);
    return SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(p), n));
}

std::string SanitizeUtf8(std::string_view bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        // Lead bytes that match no branch (80 to C1, and F5 upwards) keep length 0 and are
        // replaced one at a time.
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0)
                low = 0xA0;  // no overlong forms
            else if (b == 0xED)
                high = 0x9F;  // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0)
                low = 0x90;  // no overlong forms
            else if (b == 0xF4)
                high = 0x8F;  // nothing above U+10FFFF
        }
        size_t valid = length == 0 ? 0 : 1;
        while (valid > 0 && valid < length && i + valid < n) {
            const unsigned char c = s[i + valid];
            // Only the second byte has a lead-specific range; later ones accept 80 to BF.
            const unsigned char lo = valid == 1 ? low : 0x80;
            const unsigned char hi = valid == 1 ? high : 0xBF;
            if (c < lo || c > hi) break;
            ++valid;
        }
        if (length != 0 && valid == length) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            out.append(kReplacement);
            // Skips just the accepted prefix, so the byte that broke the sequence is examined
            // afresh: E2 82 41 gives one U+FFFD, then "A".
            i += valid == 0 ? 1 : valid;
        }
    }
    return out;
}

}  // namespace VekConfig
