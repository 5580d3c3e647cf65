#pragma once

#include <string>
#include <string_view>

namespace Framework {

/// String slicing by characters (UTF-8 code points; a malformed byte counts as one character).
/// Slicing beyond the string's length throws std::out_of_range.
class StringTools {
  public:
    /// The last `n` characters.
    static std::string GetStringByLastButN(std::string_view str, int n);
    /// The last character.
    static std::string GetCharByLast(std::string_view str);
    /// The second character from the end.
    static std::string GetCharByLastButOne(std::string_view str);
    /// The `n`-th character from the end (1 is the last).
    static std::string GetCharByLastButN(std::string_view str, int n);
    /// The first `n` characters.
    static std::string GetStringByStartN(std::string_view str, int n);
    /// `str` with every occurrence of `oldValue` replaced; an empty `oldValue` changes nothing.
    static std::string ReplaceString(std::string_view str, std::string_view oldValue,
                                     std::string_view newValue);
};

}  // namespace Framework
