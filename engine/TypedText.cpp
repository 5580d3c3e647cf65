/*
 * The constructor cuts the text once into tokens, byte ranges that follow each other without gaps,
 * and links an opening tag to the token that closes it. Prefix then replays the tokens from the
 * start until enough characters are out. Tokens hold offsets and indices, so they stay valid
 * wherever the object's text is stored.
 */
#include "engine/TypedText.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace engine {
namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// The tag's name when `body` (the text between < and >) looks like a markup tag.
std::string_view TagName(std::string_view body, bool& closing) {
    closing = !body.empty() && body[0] == '/';
    if (closing) body.remove_prefix(1);
    size_t n = 0;
    while (n < body.size() && IsLetter(body[n])) ++n;
    if (n == 0) return {};
    // Accepts "b", "color=red" and "size 3"; "b2" or "3" gives no name, and its '<' is then typed
    // as an ordinary character.
    if (n < body.size() && body[n] != '=' && body[n] != ' ') return {};
    if (closing && n != body.size()) return {};
    return body.substr(0, n);
}

size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // a stray continuation or invalid byte stands alone
}

}  // namespace

TypedText::TypedText(std::string text, bool richText) : _text(std::move(text)) {
    std::vector<std::pair<std::string_view, int>> open;  // name, token index
    const std::string_view s(_text);
    size_t i = 0;
    while (i < s.size()) {
        if (richText && s[i] == '<') {
            // Stopping at either bracket keeps a lone '<' from swallowing a later tag: in "a < b
            // <i>" the first one meets '<' and stays text.
            size_t close = s.find_first_of("<>", i + 1);
            if (close != std::string_view::npos && s[close] == '>') {
                bool closing = false;
                std::string_view name = TagName(s.substr(i + 1, close - i - 1), closing);
                if (!name.empty()) {
                    Token tag{i, close + 1, true, closing, -1};
                    int index = static_cast<int>(_tokens.size());
                    if (!closing) {
                        open.emplace_back(name, index);
                    } else {
                        auto match = std::find_if(open.rbegin(), open.rend(),
                                                  [&](const auto& o) { return o.first == name; });
                        // The innermost open tag of that name is paired and removed alone, so in
                        // "<b><i></b>" the i stays open.
                        if (match != open.rend()) {
                            _tokens[match->second].closedBy = index;
                            open.erase(std::next(match).base());
                        }
                    }
                    _tokens.push_back(tag);
                    i = close + 1;
                    continue;
                }
            }
        }
        size_t n = SequenceLength(static_cast<unsigned char>(s[i]));
        // Counts only real continuation bytes, so a cut-off character ends early instead of taking
        // the next one.
        size_t k = 1;
        while (k < n && i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80) ++k;
        _tokens.push_back({i, i + k, false, false, -1});
        ++_length;
        i += k;
    }
}

std::string TypedText::Prefix(size_t count) const {
    if (count >= _length) return _text;
    std::string out;
    std::vector<int> open;
    size_t shown = 0;
    for (size_t k = 0; k < _tokens.size(); ++k) {
        const Token& t = _tokens[k];
        if (!t.isTag) {
            // Breaking at the next character, not at the last one shown, lets tags in between
            // through: "<b>ab</b>c" gives "<b>a</b>" for 1 and "<b>ab</b>" for 2.
            if (shown == count) break;
            ++shown;
        } else if (t.isClosing) {
            std::erase(open, static_cast<int>(k));
        } else if (t.closedBy >= 0) {
            open.push_back(t.closedBy);
        }
        out.append(_text, t.begin, t.end - t.begin);
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        const Token& closer = _tokens[*it];
        out.append(_text, closer.begin, closer.end - closer.begin);
    }
    return out;
}

}  // namespace engine
