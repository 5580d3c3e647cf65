/*
 * Slices UTF-8 text by character instead of by byte. The slicing methods first build a table of
 * byte offsets with CharStarts, check the requested count against it, and then cut whole
 * characters out through Slice, so a multi-byte character is not split. ReplaceString works on
 * bytes directly and needs no table.
 */
#include "shell/StringTools.h"

#include <stdexcept>
#include <vector>

namespace Framework {
namespace {

// Byte offset where each character starts, plus the end of the string.
std::vector<std::size_t> CharStarts(std::string_view s) {
    // For "aé", which is three bytes long, the result is {0, 1, 3}: two characters and the end.
    std::vector<std::size_t> starts;
    std::size_t i = 0;
    while (i < s.size()) {
        starts.push_back(i);
        const auto lead = static_cast<unsigned char>(s[i]);
        std::size_t len = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 1;
        // A sequence cut off by the end of the string falls back to one byte, which also keeps the
        // loop below inside the string.
        if (i + len > s.size()) len = 1;
        for (std::size_t k = 1; k < len; ++k) {
            // Continuation bytes look like 10xxxxxx. When one is missing, only the lead byte is
            // consumed and the following bytes are examined afresh as possible starts.
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                len = 1;
                break;
            }
        }
        i += len;
    }
    // This end entry lets Slice read starts[first + count] for the last character, and makes an
    // empty string yield {0}, a count of zero.
    starts.push_back(s.size());
    return starts;
}

std::size_t CharCount(const std::vector<std::size_t>& starts) {
    return starts.size() - 1;
}

[[noreturn]] void TooShort() {
    throw std::out_of_range("");
}

// Characters [first, first + count) of `s`.
std::string Slice(std::string_view s, const std::vector<std::size_t>& starts, std::size_t first,
                  std::size_t count) {
    return std::string(s.substr(starts[first], starts[first + count] - starts[first]));
}

}  // namespace

std::string StringTools::GetStringByLastButN(std::string_view str, int n) {
    const auto starts = CharStarts(str);
    if (n < 0 || static_cast<std::size_t>(n) > CharCount(starts)) TooShort();
    return Slice(str, starts, CharCount(starts) - static_cast<std::size_t>(n), static_cast<std::size_t>(n));
}

std::string StringTools::GetCharByLast(std::string_view str) {
    return GetCharByLastButN(str, 1);
}

std::string StringTools::GetCharByLastButOne(std::string_view str) {
    return GetCharByLastButN(str, 2);
}

std::string StringTools::GetCharByLastButN(std::string_view str, int n) {
    const auto starts = CharStarts(str);
    // Zero is refused here, unlike in the slicing methods, because it would name the position
    // after the last character.
    if (n < 1 || static_cast<std::size_t>(n) > CharCount(starts)) TooShort();
    return Slice(str, starts, CharCount(starts) - static_cast<std::size_t>(n), 1);
}

std::string StringTools::GetStringByStartN(std::string_view str, int n) {
    const auto starts = CharStarts(str);
    if (n < 0 || static_cast<std::size_t>(n) > CharCount(starts)) TooShort();
    return Slice(str, starts, 0, static_cast<std::size_t>(n));
}

std::string StringTools::ReplaceString(std::string_view str, std::string_view oldValue,
                                       std::string_view newValue) {
    // An empty pattern would match at the same position forever, since `from` would not advance.
    if (oldValue.empty()) return std::string(str);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = str.find(oldValue); at != std::string_view::npos; at = str.find(oldValue, from)) {
        out.append(str.substr(from, at - from)).append(newValue);
        // The search resumes after the match in the source, so inserted text is not searched
        // again: replacing "aa" by "b" in "aaa" gives "ba".
        from = at + oldValue.size();
    }
    out.append(str.substr(from));
    return out;
}

}  // namespace Framework
