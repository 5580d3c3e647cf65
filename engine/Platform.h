#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

/// How a culture writes numbers.
struct NumberCulture {
    std::string name;            // "en-US"
    std::string groupSeparator;  // "," (UTF-8; some cultures use a no-break space)
    std::string decimalSeparator;
    std::string negativeSign = "-";
};

/// Facts about the device and the installation, settable for tests and by the backend.
/// Main thread only.
class Platform {
  public:
    /// Screen size in pixels (portrait phone by default).
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
    /// The area not covered by notches or system bars, in pixels from the lower-left corner;
    /// the whole screen unless set.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);

    /// Where player data lives: $XDG_DATA_HOME/quadrace (or ~/.local/share/quadrace) unless set.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    /// The read-only data shipped with the game (the built asset tree).
    static std::string StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);

    static std::string ApplicationIdentifier();
    static std::string ApplicationVersion();
    static void SetApplicationInfo(std::string identifier, std::string version);

    static const NumberCulture& Culture();
    /// Selects a culture by name ("en-US", "de-DE", ...); an unknown name is logged and ignored.
    static bool SetCulture(std::string_view name);
    /// The cultures SetCulture knows.
    static std::vector<std::string> KnownCultures();
    /// "N<d>" formatting: grouped digits and d decimals (midpoints round away from zero),
    /// in the given culture or the current one. "N" alone means "N2".
    static std::string FormatNumber(double value, std::string_view format);
    static std::string FormatNumber(double value, std::string_view format, const NumberCulture& culture);
    /// An amount counted in hundredths as "N2" of the amount divided by 100, worked out in whole
    /// numbers so every value is exact (12345678901 gives "123,456,789.01" in en-US).
    static std::string FormatHundredths(int64_t hundredths);
    static std::string FormatHundredths(int64_t hundredths, const NumberCulture& culture);

    /// Opens a web address in the system browser through the handler the backend installs.
    /// Every address asked for is also recorded. Empty addresses and ones with control
    /// characters are refused with a log line.
    static void OpenURL(const std::string& url);
    using UrlHandler = std::function<void(const std::string&)>;
    static void SetUrlHandler(UrlHandler handler);
    static const std::vector<std::string>& OpenedUrls();

    /// Back to the defaults (tests).
    static void Reset();
};

}  // namespace engine
