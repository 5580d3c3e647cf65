#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// A text split into what typing it in reveals: whole UTF-8 characters and, for rich
/// text, whole tags that take no room.
class TypedText {
  public:
    TypedText(std::string text, bool richText);

    /// Visible characters (tags not counted).
    size_t GetLength() const { return _length; }
    const std::string& GetText() const { return _text; }
    /// The text up to its `count`-th visible character, with the closing tags of the tags
    /// still open at that point appended; the whole text once `count` reaches the length.
    std::string Prefix(size_t count) const;

  private:
    struct Token {
        size_t begin = 0;
        size_t end = 0;
        bool isTag = false;
        bool isClosing = false;
        int closedBy = -1;  // opening tags: the token that closes it
    };

    std::string _text;
    std::vector<Token> _tokens;
    size_t _length = 0;
};

}  // namespace engine
