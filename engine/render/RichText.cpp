/*
 * Turns marked-up label text into runs of one colour and weight. Parse scans once from left to
 * right, gathers plain characters in a pending string and keeps a stack of styles whose bottom
 * entry is the base style. An opening tag pushes a style and a matching closing tag pops it, each
 * flushing the pending text first. ParseColor reads the value of a colour tag, and its failure
 * makes Parse keep that tag as text.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

constexpr std::array<NamedColor, 20> kNamedColors{{
    {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},   {"orange", 0xffa500ff},
    {"purple", 0x800080ff}, {"red", 0xff0000ff},       {"white", 0xffffffff},   {"yellow", 0xffff00ff},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Holds the whole style in force inside a tag, not just the change, so closing a tag is a plain
// pop.
struct Style {
    Color color;
    bool bold;
    bool isColorTag;
};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    // The size check stops a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        std::array<int, 8> digits{};
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        for (size_t i = 0; i < hex.size(); ++i) {
            digits[i] = HexDigit(hex[i]);
            if (digits[i] < 0) return std::nullopt;
        }
        // Alpha starts at 255, so the forms with 3 or 6 digits come out opaque.
        std::array<int, 4> channel{0, 0, 0, 255};
        if (hex.size() <= 4) {
            // Multiplying by 17 doubles the digit: 8 becomes 0x88 = 136 and f becomes 255.
            for (size_t i = 0; i < hex.size(); ++i) channel[i] = digits[i] * 17;
        } else {
            for (size_t i = 0; i < hex.size() / 2; ++i) channel[i] = digits[2 * i] * 16 + digits[2 * i + 1];
        }
        return Color{channel[0] / 255.0f, channel[1] / 255.0f, channel[2] / 255.0f, channel[3] / 255.0f};
    }
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const auto& named : kNamedColors) {
        if (named.name == lower) return Color::FromRGBA(named.rgba);
    }
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor, bool baseBold) {
    std::vector<TextRun> runs;
    std::vector<Style> stack{{baseColor, baseBold, false}};
    std::string pending;

    // Gives the pending text the style on top of the stack, so it must run before a push or pop.
    // Neighbours of equal style are joined: "a<b></b>b" in a normal weight gives the single run
    // "ab".
    auto flush = [&] {
        if (pending.empty()) return;
        const Style& s = stack.back();
        if (!runs.empty() && runs.back().color == s.color && runs.back().bold == s.bold) {
            runs.back().text += pending;
        } else {
            runs.push_back({std::move(pending), s.color, s.bold});
        }
        pending.clear();
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending += text[i++];
            continue;
        }
        const size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            pending += text.substr(i);
            break;
        }
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool understood = false;
        if (tag == "b") {
            flush();
            stack.push_back({stack.back().color, true, false});
            understood = true;
        } else if (tag.starts_with("color=")) {
            if (auto c = ParseColor(tag.substr(6))) {
                flush();
                // The factor is the base alpha, not that of the enclosing tag, so nested colours
                // do not fade each other further.
                c->a *= baseColor.a;
                stack.push_back({*c, stack.back().bold, true});
                understood = true;
            }
        } else if (tag == "/b" || tag == "/color") {
            const bool wantColor = tag == "/color";
            // The bottom style is never popped, and a closing tag must match the innermost open
            // one: in "<b><color=red>x</b>" the "</b>" stays as text.
            if (stack.size() > 1 && stack.back().isColorTag == wantColor) {
                flush();
                stack.pop_back();
                understood = true;
            }
        }
        if (understood) {
            i = close + 1;
        } else {
            // Only the "<" is taken as text and scanning resumes right behind it, so in "<<b>" the
            // second "<" still opens a bold tag.
            pending += '<';
            ++i;
        }
    }
    flush();
    return runs;
}

}  // namespace engine
