#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A TrueType font file held in memory; the renderer opens it at the sizes it needs.
class Font {
public:
    /// Nothing when the bytes are empty.
    static std::shared_ptr<Font> FromBytes(std::string name, std::vector<uint8_t> bytes);

    uint64_t Id() const { return _id; }
    const std::string& Name() const { return _name; }
    const std::vector<uint8_t>& Bytes() const { return _bytes; }

    /// The face used for bold text; without one, bold is drawn by emboldening this face.
    std::shared_ptr<Font> bold;

private:
    Font(std::string name, std::vector<uint8_t> bytes);

    uint64_t _id;
    std::string _name;
    std::vector<uint8_t> _bytes;
};

}  // namespace engine
