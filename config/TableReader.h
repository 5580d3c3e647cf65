#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/TableReadError.h"

namespace VekConfig {

inline constexpr std::string_view kTableFileTag = "TT";
inline constexpr int32_t kTableFormatVersion = 4;
/// ReadTag's answer when the record has no further tag.
inline constexpr int32_t kEndOfRecord = -1;

enum class HeaderResult : int32_t {
    Accepted = 0,
    BadFileTag = 1,
    BadVersion = 2,
    BuildIdMismatch = 3,
    DigestMismatch = 4,
};

/// Reads the table file's little-endian values from a byte array, never past its bound.
/// Every read that would cross the bound throws TableReadError("Out of struct bound").
/// A reader for a nested record shares the stream position with its parent, so the parent
/// continues where the nested record's reader stopped.
class TableReader {
  public:
    /// A reader over the whole array; the bytes must outlive the reader.
    explicit TableReader(std::span<const uint8_t> data);
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    /// Checks file tag, version, build id (only when one is expected) and body digest.
    /// On Accepted the position is at the body's first tag. A header cut short fails at the
    /// item it cuts (file tag, version, or the digest for a missing build id or digest).
    HeaderResult CheckHeader(std::optional<std::string_view> expectedBuildId = std::nullopt);

    /// The next tag, or kEndOfRecord without moving when fewer than 4 bytes remain.
    int32_t ReadTag();
    int32_t ReadInt32();
    int64_t ReadInt64();
    uint32_t ReadUInt32();
    uint64_t ReadUInt64();
    float ReadFloat();
    bool ReadBool();
    std::vector<uint8_t> ReadBytes();
    /// UTF-8 text as stored; invalid sequences decode to U+FFFD.
    std::string ReadString();

    template <class E>
    E ReadEnum() {
        return static_cast<E>(ReadInt32());
    }

    /// Reads a length-prefixed nested record: a default R, filled by readFields(R&, TableReader&)
    /// with a reader bounded to the record's bytes.
    template <class R, class F>
    R ReadStruct(F&& readFields) {
        const size_t length = ReadLength();
        R record{};
        TableReader child(*this, *_position + length);
        readFields(record, child);
        return record;
    }

    size_t Position() const { return *_position; }
    size_t Bound() const { return _bound; }

  private:
    TableReader(const TableReader& parent, size_t bound);

    /// A 4-byte length whose n bytes must fit before the bound.
    size_t ReadLength();
    void Require(size_t count) const;
    const uint8_t* Take(size_t count);

    const uint8_t* _data;
    size_t _size;
    size_t _ownPosition = 0;
    size_t* _position;
    size_t _bound;
};

/// Replaces every ill-formed UTF-8 subsequence with U+FFFD (one per maximal invalid subpart).
std::string SanitizeUtf8(std::string_view bytes);

}  // namespace VekConfig
