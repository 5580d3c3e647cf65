/*
 * Builds fonts from bytes held in memory, giving each an id from an atomic counter starting at 1,
 * so fonts made on different threads never share one.
 */
#include "engine/render/Font.h"

#include <atomic>

namespace engine {

namespace {

uint64_t NextFontId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

Font::Font(std::string name, std::vector<uint8_t> bytes)
    : _id(NextFontId()), _name(std::move(name)), _bytes(std::move(bytes)) {}

std::shared_ptr<Font> Font::FromBytes(std::string name, std::vector<uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    return std::shared_ptr<Font>(new Font(std::move(name), std::move(bytes)));
}

}  // namespace engine
