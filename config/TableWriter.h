#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace VekConfig {

/// Writes table-file values in the encodings TableReader reads.
class TableWriter {
  public:
    void WriteTag(int32_t tag) { WriteInt32(tag); }
    void WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
    void WriteInt64(int64_t value) { WriteUInt64(static_cast<uint64_t>(value)); }
    void WriteUInt32(uint32_t value);
    void WriteUInt64(uint64_t value);
    void WriteFloat(float value);
    void WriteBool(bool value) { _out.push_back(value ? 1 : 0); }
    void WriteBytes(std::span<const uint8_t> bytes);
    void WriteString(std::string_view text);

    template <class E>
    void WriteEnum(E value) {
        WriteInt32(static_cast<int32_t>(value));
    }

    /// A nested record: its byte length, then whatever writeFields(TableWriter&) writes.
    template <class F>
    void WriteStruct(F&& writeFields) {
        const size_t lengthAt = _out.size();
        WriteInt32(0);
        writeFields(*this);
        PatchLength(lengthAt);
    }

    const std::vector<uint8_t>& Data() const { return _out; }
    std::vector<uint8_t> Take() { return std::move(_out); }

    /// A complete table file: file tag, version, build id and the MD5 digest of body, then body.
    static std::vector<uint8_t> MakeFile(std::span<const uint8_t> body, std::string_view buildId);

  private:
    void WriteLength(size_t length);
    void PatchLength(size_t lengthAt);

    std::vector<uint8_t> _out;
};

}  // namespace VekConfig
