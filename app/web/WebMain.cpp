// The game in a web page: the same game as on the desktop, with the page's platform layer. The
// browser drives the frame loop (one frame per animation frame), everything runs on the page's one
// thread, and the data folder was loaded from the browser's store before main (pre.js).

#include <emscripten.h>

#include <algorithm>
#include <memory>

#include "app/game/WindowInput.h"
#include "app/web/PageProbe.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/backend/SdlAudioDevice.h"
#include "engine/backend/WindowBackend.h"
#include "engine/ui/CanvasDrawer.h"
#include "loading/GameSetup.h"
#include "loading/LoadingScenes.h"

namespace {

// The layout's portrait shape: a wider page shows it letterboxed, a taller one gets a taller canvas,
// as a phone's screen does.
constexpr float kCanvasWidth = 1080;
constexpr float kMinCanvasHeight = 1920;
// The page's address may ask for game time to run faster ("?speed=4"), so that a browser test plays
// a whole match in a couple of minutes; at most this much.
constexpr double kMaxSpeed = 8;

struct WebGame {
    std::unique_ptr<engine::WindowBackend> window;
    std::unique_ptr<engine::ui::CanvasDrawer> drawer;
};

WebGame& Game() {
    // Lives for the page: main returns into the browser's loop, and the frames use it after that.
    static WebGame* game = new WebGame();
    return *game;
}

void RunFrame() {
    engine::Application& app = engine::Application::Instance();
    if (app.HasQuit()) {
        emscripten_cancel_main_loop();
        return;
    }
    app.Frame();
    PageProbe::AfterFrame();
}

}  // namespace

/// The page was hidden (another tab, the phone's home screen) or is going away (reload, closed
/// tab): the application is paused, as a phone pauses an app sent to the background, so the game
/// saves; the saves then go to the browser's store. Shown again, it resumes.
extern "C" EMSCRIPTEN_KEEPALIVE void quadrace_page_visibility(int visible) {
    engine::Application& app = engine::Application::Instance();
    if (app.HasQuit()) return;
    app.SendPause(visible == 0);
}

int main() {
    engine::Debug::MarkMainThread();
    const int pageWidth = std::max(1, EM_ASM_INT({ return window.innerWidth; }));
    const int pageHeight = std::max(1, EM_ASM_INT({ return window.innerHeight; }));

    engine::WindowOptions options;
    options.title = "Quadrace";
    options.width = pageWidth;
    options.height = pageHeight;
    options.canvasWidth = kCanvasWidth;
    options.canvasHeight = std::max(kMinCanvasHeight, kCanvasWidth * pageHeight / pageWidth);
    WebGame& game = Game();
    game.window = engine::WindowBackend::Create(options);
    if (!game.window) {
        EM_ASM({ Module.quadraceFailed("This browser cannot show the game (no WebGL or canvas)."); });
        return 1;
    }
    const engine::Vector2 canvas = game.window->Renderer().CanvasSize();
    engine::Platform::SetScreenSize(static_cast<int>(canvas.x), static_cast<int>(canvas.y));

    GameSetup::Options setup;
    // The folder pre.js mounted on the browser's store.
    setup.dataDir = emscripten_run_script_string("Module.quadraceDataDir");
    // The audio context starts once the player first taps the page, as browsers require.
    setup.audio = engine::SdlAudioDevice::OpenOrNull();
    GameSetup::Install(setup);

    game.drawer = std::make_unique<engine::ui::CanvasDrawer>(game.window->Renderer());
    engine::Application& app = engine::Application::Instance();
    engine::ui::CanvasDrawer* drawer = game.drawer.get();
    app.SetFrameDrawer(std::shared_ptr<engine::IFrameDrawer>(drawer, [](engine::IFrameDrawer*) {}));
    app.SetInputSource(std::make_shared<WindowInput>(*game.window));
    PageProbe::Attach(*game.window);
    const double speed = EM_ASM_DOUBLE({
        var asked = parseFloat(new URLSearchParams(location.search).get('speed'));
        return asked > 0 ? asked : 1;
    });
    if (speed > 1) engine::Clock::Current().SetTimeScale(static_cast<float>(std::min(speed, kMaxSpeed)));
    engine::SceneManager::Instance().LoadSceneNow(LoadingScenes::kLoadingScene);

    EM_ASM({
        document.addEventListener('visibilitychange', function() {
            Module._quadrace_page_visibility(document.visibilityState === 'hidden' ? 0 : 1);
        });
        window.addEventListener('pagehide', function() { Module._quadrace_page_visibility(0); });
    });

    // Never returns: the browser calls RunFrame once per animation frame from here on.
    emscripten_set_main_loop(RunFrame, 0, 1);
    return 0;
}
