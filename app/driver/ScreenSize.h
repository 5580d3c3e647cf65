#pragma once

#include <optional>
#include <string_view>

/// A screen size in pixels, as given on a command line.
struct ScreenSize {
    int width = 0;
    int height = 0;

    /// "<width>x<height>", each from 1 to 8192 pixels ("1080x2520"); nothing for anything else.
    static std::optional<ScreenSize> Parse(std::string_view text);
};
