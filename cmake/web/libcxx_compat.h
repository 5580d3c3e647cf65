// Included first in every C++ file of the browser build: what Emscripten's C++ library (libc++ 13)
// lacks of C++20. std::bit_cast, from the compiler's builtin; and std::to_chars and std::from_chars,
// which it has for integers only: these are the floating-point forms the game uses, built on the C
// library's formatting, with the standard's results (the shortest text that reads back as the same
// value, or the asked-for precision).
#pragma once

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace quadrace_web_charconv {

inline std::to_chars_result Put(char* first, char* last, const char* text) {
    const size_t n = std::strlen(text);
    if (static_cast<size_t>(last - first) < n) return {last, std::errc::value_too_large};
    std::memcpy(first, text, n);
    return {first + n, std::errc()};
}

template <typename F>
bool ReadsBack(const char* text, F value) {
    if constexpr (sizeof(F) == sizeof(float)) return std::strtof(text, nullptr) == value;
    else return std::strtod(text, nullptr) == value;
}

/// The fewest digits, in printf's fixed ('f') or scientific ('e') form, that read back as `value`.
template <typename F>
std::string Shortest(F value, char form) {
    char buf[512];
    const int most = form == 'f' ? 400 : 17;
    for (int precision = 0; precision <= most; ++precision) {
        std::snprintf(buf, sizeof buf, form == 'f' ? "%.*f" : "%.*e", precision, static_cast<double>(value));
        if (ReadsBack(buf, value)) return buf;
    }
    return buf;
}

template <typename F>
std::to_chars_result ToChars(char* first, char* last, F value, std::chars_format format, bool shortest,
                             int precision) {
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf");
    char buf[512];
    if (!shortest) {
        const char* pattern = format == std::chars_format::fixed        ? "%.*f"
                           : format == std::chars_format::scientific ? "%.*e"
                                                                     : "%.*g";
        std::snprintf(buf, sizeof buf, pattern, precision, static_cast<double>(value));
        return Put(first, last, buf);
    }
    if (format == std::chars_format::fixed) return Put(first, last, Shortest(value, 'f').c_str());
    if (format == std::chars_format::scientific) return Put(first, last, Shortest(value, 'e').c_str());
    // Plain: whichever of the two is shorter, the fixed form on a tie.
    const std::string fixed = Shortest(value, 'f');
    const std::string scientific = Shortest(value, 'e');
    return Put(first, last, (scientific.size() < fixed.size() ? scientific : fixed).c_str());
}

template <typename F>
std::from_chars_result FromChars(const char* first, const char* last, F& value) {
    // No leading space or plus sign, as the standard form reads.
    if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n')
        return {first, std::errc::invalid_argument};
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    F parsed;
    if constexpr (sizeof(F) == sizeof(float)) parsed = std::strtof(text.c_str(), &end);
    else parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace quadrace_web_charconv

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

inline to_chars_result to_chars(char* first, char* last, double value) {
    return quadrace_web_charconv::ToChars(first, last, value, chars_format::general, true, 0);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return quadrace_web_charconv::ToChars(first, last, value, chars_format::general, true, 0);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return quadrace_web_charconv::ToChars(first, last, value, format, true, 0);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return quadrace_web_charconv::ToChars(first, last, value, format, true, 0);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return quadrace_web_charconv::ToChars(first, last, value, format, false, precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return quadrace_web_charconv::ToChars(first, last, value, format, false, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return quadrace_web_charconv::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return quadrace_web_charconv::FromChars(first, last, value);
}

}  // namespace std

#endif
