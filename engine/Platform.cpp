#include "engine/Platform.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "engine/Debug.h"

namespace engine {
namespace {

// The first entry is the culture a fresh state starts with, so its position matters. Separators
// may take several bytes in UTF-8, which is why they are strings and not single characters.
const std::vector<NumberCulture>& CultureTable() {
    static const std::vector<NumberCulture> table = {
        {"en-US", ",", "."}, {"en-GB", ",", "."}, {"de-DE", ".", ","},      {"es-ES", ".", ","},
        {"id-ID", ".", ","}, {"pt-BR", ".", ","}, {"fr-FR", "\u202f", ","}, {"ru-RU", "\u00a0", ","},
    };
    return table;
}

struct PlatformState {
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::optional<Rect> safeArea;
    std::string persistentDataPath;
    std::string streamingAssetsPath;
    std::string applicationId = "com.quadrace.game";
    std::string applicationVersion = "0.1.0";
    NumberCulture culture = CultureTable().front();
    Platform::UrlHandler urlHandler;
    std::vector<std::string> openedUrls;
};

// Built on first use, so a caller running during static initialisation still finds it ready. Reset
// assigns into this same object, so references to it stay valid.
PlatformState& State() {
    static PlatformState state;
    return state;
}

// A variable that is set but empty counts as unset. The last resort is a relative path, which
// depends on the working directory.
std::string DefaultPersistentPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/quadrace";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/quadrace";
    return "quadrace-data";
}

/// Parses "N<d>" / "F<d>": returns the decimals and whether digits are grouped.
std::optional<std::pair<int, bool>> ParseFormat(std::string_view format) {
    if (format.empty()) return std::nullopt;
    char kind = format.front();
    bool grouped;
    if (kind == 'N' || kind == 'n') {
        grouped = true;
    } else if (kind == 'F' || kind == 'f') {
        grouped = false;
    } else {
        return std::nullopt;
    }
    std::string_view digits = format.substr(1);
    if (digits.empty()) return std::make_pair(2, grouped);
    // Two digits at most keep the sum below from overflowing: "F3" gives 3 ungrouped decimals,
    // "N25" is capped to 20, and "N100" is rejected.
    if (digits.size() > 2) return std::nullopt;
    int d = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return std::nullopt;
        d = d * 10 + (ch - '0');
    }
    // More decimals than a double carries are noise; the cap also bounds the text built below.
    return std::make_pair(d > 20 ? 20 : d, grouped);
}

}  // namespace

int Platform::ScreenWidth() {
    return State().screenWidth;
}
int Platform::ScreenHeight() {
    return State().screenHeight;
}
void Platform::SetScreenSize(int width, int height) {
    State().screenWidth = width;
    State().screenHeight = height;
}

// While no area is set, the result follows later changes of the screen size; once set, it stays
// fixed until set again or Reset.
Rect Platform::SafeArea() {
    const PlatformState& s = State();
    return s.safeArea.value_or(
        Rect{0, 0, static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight)});
}
void Platform::SetSafeArea(Rect area) {
    State().safeArea = area;
}

std::string Platform::PersistentDataPath() {
    const PlatformState& s = State();
    // An empty path means unset, so setting an empty one brings the default back.
    return s.persistentDataPath.empty() ? DefaultPersistentPath() : s.persistentDataPath;
}
void Platform::SetPersistentDataPath(std::string path) {
    State().persistentDataPath = std::move(path);
}

std::string Platform::StreamingAssetsPath() {
    const PlatformState& s = State();
    return s.streamingAssetsPath.empty() ? std::string(QUADRACE_DATA_DIR) : s.streamingAssetsPath;
}
void Platform::SetStreamingAssetsPath(std::string path) {
    State().streamingAssetsPath = std::move(path);
}

std::string Platform::ApplicationIdentifier() {
    return State().applicationId;
}
std::string Platform::ApplicationVersion() {
    return State().applicationVersion;
}
void Platform::SetApplicationInfo(std::string identifier, std::string version) {
    State().applicationId = std::move(identifier);
    State().applicationVersion = std::move(version);
}

// Refers to the live state, so a reference kept by a caller changes with the next SetCulture or
// Reset.
const NumberCulture& Platform::Culture() {
    return State().culture;
}

bool Platform::SetCulture(std::string_view name) {
    for (const NumberCulture& c : CultureTable()) {
        if (c.name == name) {
            State().culture = c;
            return true;
        }
    }
    Debug::LogWarning("Unknown number culture " + std::string(name) + "; keeping " + State().culture.name);
    return false;
}

std::vector<std::string> Platform::KnownCultures() {
    std::vector<std::string> names;
    for (const NumberCulture& c : CultureTable()) names.push_back(c.name);
    return names;
}

std::string Platform::FormatNumber(double value, std::string_view format) {
    return FormatNumber(value, format, Culture());
}

// Works on text: for 0.125 with "N2" the kept digits are "012" and the next digit is 5, so they
// become "013" and the result in en-US is "0.13".
std::string Platform::FormatNumber(double value, std::string_view format, const NumberCulture& culture) {
    auto parsed = ParseFormat(format);
    if (!parsed) {
        Debug::LogWarning("Unsupported number format \"" + std::string(format) + "\"; using N2");
        parsed = std::make_pair(2, true);
    }
    auto [decimals, grouped] = *parsed;
    if (std::isnan(value)) return "NaN";
    // Infinity must leave here, because its text has no decimal point for the code below to find.
    if (std::isinf(value)) return value < 0 ? culture.negativeSign + "\u221e" : "\u221e";

    // The exact decimal expansion (far past the shown digits), rounded by hand so that
    // midpoints go away from zero rather than to even.
    bool negative = std::signbit(value);
    // The same digits as printf's "%.60f", without its much slower multi-precision path.
    constexpr int kExpansionDecimals = 60;
    // Room for 309 integer digits, the point and the decimals. to_chars writes no terminator, so
    // the string ends at the pointer it returns.
    char buf[std::numeric_limits<double>::max_exponent10 + 2 + kExpansionDecimals + 1];  // always fits
    const std::string text(buf, std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                              std::chars_format::fixed, kExpansionDecimals)
                                    .ptr);
    size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1, decimals);
    // The first dropped digit decides alone: 5 or more means at least half. It exists because
    // decimals is at most 20, well short of the expansion.
    bool roundUp = text[point + 1 + decimals] >= '5';
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            // Every kept digit was 9, so the number gains a place: 999.5 with "N0" goes from "999"
            // to "000" to "1000", and the point moves one to the right.
            digits.insert(digits.begin(), '1');
            ++point;
        }
    }
    std::string intPart = digits.substr(0, point);
    std::string fracPart = digits.substr(point);

    std::string out;
    // Tested after rounding, so -0.001 with "N2" gives "0.00" without a sign.
    if (negative && digits.find_first_not_of('0') != std::string::npos) out += culture.negativeSign;
    for (size_t i = 0; i < intPart.size(); ++i) {
        // A separator goes in wherever a multiple of three digits remains: 1234567 gets one before
        // the 2 and one before the 5. The test on i keeps "123" from starting with one.
        if (grouped && i > 0 && (intPart.size() - i) % 3 == 0) out += culture.groupSeparator;
        out += intPart[i];
    }
    if (decimals > 0) {
        out += culture.decimalSeparator;
        out += fracPart;
    }
    return out;
}

std::string Platform::FormatHundredths(int64_t hundredths) {
    return FormatHundredths(hundredths, Culture());
}

std::string Platform::FormatHundredths(int64_t hundredths, const NumberCulture& culture) {
    // Unsigned, so the most negative value has a magnitude too.
    const uint64_t magnitude = hundredths < 0 ? 0 - static_cast<uint64_t>(hundredths) : static_cast<uint64_t>(hundredths);
    const std::string whole = std::to_string(magnitude / 100);
    const unsigned cents = static_cast<unsigned>(magnitude % 100);
    std::string out = hundredths < 0 ? culture.negativeSign : std::string();
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += culture.groupSeparator;
        out += whole[i];
    }
    out += culture.decimalSeparator;
    out += static_cast<char>('0' + cents / 10);
    out += static_cast<char>('0' + cents % 10);
    return out;
}

void Platform::OpenURL(const std::string& url) {
    bool control = false;
    // Read as unsigned so that UTF-8 bytes from 0x80 up are not negative and mistaken for control
    // characters.
    for (unsigned char ch : url) control = control || ch < 0x20 || ch == 0x7f;
    if (url.empty() || control) {
        Debug::LogError("OpenURL refused an empty or malformed address");
        return;
    }
    PlatformState& s = State();
    // Recorded before the handler runs, so the address is listed even when no handler is
    // installed.
    s.openedUrls.push_back(url);
    if (s.urlHandler) s.urlHandler(url);
}

void Platform::SetUrlHandler(UrlHandler handler) {
    State().urlHandler = std::move(handler);
}

const std::vector<std::string>& Platform::OpenedUrls() {
    return State().openedUrls;
}

void Platform::Reset() {
    State() = PlatformState{};
}

}  // namespace engine
