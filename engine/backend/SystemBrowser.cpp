/*
 * Passes an address to SDL_OpenURL once a filter on its scheme and its characters has accepted it,
 * and logs each refusal or failure.
 */
#include "engine/backend/SystemBrowser.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Debug.h"

namespace engine {

bool SystemBrowser::IsAllowed(std::string_view url) {
    std::string lower(url.substr(0, std::min<size_t>(url.size(), 8)));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const bool scheme = (lower.starts_with("https://") && url.size() > 8) ||
                        (lower.starts_with("http://") && url.size() > 7) ||
                        (lower.starts_with("mailto:") && url.size() > 7);
    // The address reaches a system launcher: nothing in it may be read as a separate argument.
    const bool clean = std::none_of(url.begin(), url.end(), [](char ch) {
        // Without the cast, bytes above 0x7f would be negative where char is signed, and UTF-8
        // letters would count as control characters.
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\';
    });
    return scheme && clean;
}

bool SystemBrowser::OpenURL(std::string_view url) {
    if (!IsAllowed(url)) {
        Debug::LogError("Refusing to open the address: " + std::string(url));
        return false;
    }
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        Debug::LogError("The browser cannot be opened: " + std::string(SDL_GetError()));
        return false;
    }
    return true;
}

}  // namespace engine
