#pragma once

#include <string_view>

namespace engine {

/// Opens web addresses in the system's browser.
class SystemBrowser {
public:
    /// Only http, https and mailto addresses without spaces or control characters are opened; false
    /// (logged) for anything else or when the system refuses.
    static bool OpenURL(std::string_view url);
    /// Whether OpenURL would pass the address to the system.
    static bool IsAllowed(std::string_view url);
};

}  // namespace engine
