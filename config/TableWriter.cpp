/*
 * Encodes values little-endian into one growing byte vector, with strings, byte blocks and nested
 * records prefixed by a 4-byte length. A record's length is unknown until its fields are written,
 * so WriteStruct leaves a placeholder that PatchLength fills in. MakeFile puts the header before a
 * finished body.
 */
#include "config/TableWriter.h"

#include <bit>
#include <limits>
#include <stdexcept>
#include <string>

#include "config/TableDigest.h"
#include "config/TableReader.h"

namespace VekConfig {

void TableWriter::WriteUInt32(uint32_t value) {
    for (int i = 0; i < 4; ++i) _out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void TableWriter::WriteUInt64(uint64_t value) {
    for (int i = 0; i < 8; ++i) _out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void TableWriter::WriteFloat(float value) {
    WriteUInt32(std::bit_cast<uint32_t>(value));
}

void TableWriter::WriteLength(size_t length) {
    // Lengths are stored as signed 32-bit values, and the reader rejects negative ones.
    if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw std::length_error("table value longer than 2 GiB");
    WriteInt32(static_cast<int32_t>(length));
}

void TableWriter::WriteBytes(std::span<const uint8_t> bytes) {
    WriteLength(bytes.size());
    _out.insert(_out.end(), bytes.begin(), bytes.end());
}

void TableWriter::WriteString(std::string_view text) {
    WriteLength(text.size());
    _out.insert(_out.end(), text.begin(), text.end());
}

void TableWriter::PatchLength(size_t lengthAt) {
    // The placeholder's own 4 bytes do not count: with lengthAt 10 and 30 bytes in the buffer, the
    // length is 16.
    const size_t length = _out.size() - lengthAt - 4;
    if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw std::length_error("table record longer than 2 GiB");
    for (int i = 0; i < 4; ++i) _out[lengthAt + i] = static_cast<uint8_t>(length >> (8 * i));
}

std::vector<uint8_t> TableWriter::MakeFile(std::span<const uint8_t> body, std::string_view buildId) {
    // The order of these writes must match the order in which CheckHeader reads them.
    TableWriter header;
    header.WriteString(kTableFileTag);
    header.WriteInt32(kTableFormatVersion);
    header.WriteString(buildId);
    header.WriteString(Md5Hex(body));
    std::vector<uint8_t> file = header.Take();
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

}  // namespace VekConfig
