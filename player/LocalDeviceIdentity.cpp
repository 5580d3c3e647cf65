/*
 * Expands a date pattern against a single reading of the local clock, scanning it from left to
 * right, turning known tokens into zero-padded numbers and copying the rest.
 */
#include "player/LocalDeviceIdentity.h"

#include <cstdio>

#include "engine/LocalClock.h"

namespace {

std::string Padded(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

}  // namespace

std::string LocalDeviceIdentity::GetCurrentDatetime(std::string_view format) {
    const engine::LocalDateTime now = engine::GetLocalClock().Now();
    struct Token {
        std::string_view text;
        int value;
        int width;
    };
    // Matching is case-sensitive and no token is a prefix of another, so the order here does not
    // matter. MM/dd on 5 March gives 03/05, and a lone M is copied.
    const Token tokens[] = {{"yyyy", now.year, 4}, {"fff", now.millisecond, 3}, {"MM", now.month, 2},
                            {"dd", now.day, 2},    {"HH", now.hour, 2},         {"mm", now.minute, 2},
                            {"ss", now.second, 2}};
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        bool matched = false;
        for (const Token& token : tokens) {
            if (format.substr(i, token.text.size()) == token.text) {
                out += Padded(token.value, token.width);
                i += token.text.size();
                matched = true;
                break;
            }
        }
        if (!matched) out += format[i++];
    }
    return out;
}
