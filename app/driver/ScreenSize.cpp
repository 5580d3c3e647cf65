#include "app/driver/ScreenSize.h"

#include <charconv>

namespace {

constexpr int kLargestScreenSide = 8192;

bool ParseScreenSide(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0 && out <= kLargestScreenSide;
}

}  // namespace

std::optional<ScreenSize> ScreenSize::Parse(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    ScreenSize size;
    if (!ParseScreenSide(text.substr(0, x), size.width) ||
        !ParseScreenSide(text.substr(x + 1), size.height)) {
        return std::nullopt;
    }
    return size;
}
