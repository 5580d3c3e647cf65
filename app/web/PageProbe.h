#pragma once

#include <string>

namespace engine {
class WindowBackend;
}

/// What a person looking at the page would see, for the page's own script and the browser test:
/// the screen that is up, the places (in page pixels) of the buttons a player would tap next, and
/// the wallet. The page reads it as JSON through the exported `quadrace_probe`; the game never
/// reads it back.
class PageProbe {
public:
    static void Attach(engine::WindowBackend& window);
    /// After each frame: notes the first frame and the first time the home screen is up on the
    /// page (`Module.quadraceTimes`), and shows the storage tip once when the browser refuses its
    /// store.
    static void AfterFrame();
    static std::string Json();
};
