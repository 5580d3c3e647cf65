#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/driver/Driver.h"
#include "app/driver/DriverScript.h"
#include "app/driver/ScreenSize.h"
#include "app/game/WindowInput.h"
#include "engine/Application.h"
#include "engine/DataFolderLock.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/backend/SdlAudioDevice.h"
#include "engine/backend/WindowBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "loading/GameSetup.h"
#include "loading/LoadingScenes.h"
#include "shell/GameEnter.h"

namespace {

constexpr const char* kUsage =
    "usage: quadrace [options]\n"
    "  --headless               run without a window (the default when there is no display)\n"
    "  --script <file>          headless: run a driver script instead of the demo\n"
    "  --data-dir <folder>      the persistent-data folder (saves, logs, preferences)\n"
    "  --screenshot-dir <dir>   headless: where screenshots go\n"
    "  --size <W>x<H>           headless: the off-screen screen in pixels (540x960 unless given)\n"
    "  --frames <count>         stop after that many frames\n"
    "  --locate <node path>     once the home screen is up, print the node's window position\n"
    "  --java-bridge=jni        call the host SDK through a JVM instead of the desktop stand-in\n"
    "  --sdk-<name>=<value>     a setting of the SDK's desktop stand-in\n"
    "  --verbose                print every log line to the terminal, not only warnings and errors\n"
    "  --version                print the version and stop\n"
    "  --help, -h               print this list and stop\n";

struct Arguments {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool verbose = false;
    std::optional<std::filesystem::path> script;
    std::filesystem::path dataDir;
    std::filesystem::path screenshotDir;
    std::optional<ScreenSize> size;
    std::optional<int> frames;
    std::vector<std::string> locate;
    std::vector<std::string> sdkArgs;
    std::string error;
};

Arguments Parse(int argc, char** argv) {
    Arguments args;
    auto value = [&](int& i, const char* flag) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            args.error = std::string(flag) + " needs a value";
            return std::nullopt;
        }
        return std::string(argv[++i]);
    };
    for (int i = 1; i < argc && args.error.empty(); ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            args.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            args.help = true;
        } else if (arg == "--version") {
            args.version = true;
        } else if (arg == "--verbose") {
            args.verbose = true;
        } else if (arg == "--script") {
            if (auto v = value(i, "--script")) args.script = *v;
        } else if (arg == "--data-dir") {
            if (auto v = value(i, "--data-dir")) args.dataDir = *v;
        } else if (arg == "--screenshot-dir") {
            if (auto v = value(i, "--screenshot-dir")) args.screenshotDir = *v;
        } else if (arg == "--size") {
            if (auto v = value(i, "--size")) {
                args.size = ScreenSize::Parse(*v);
                if (!args.size) args.error = "--size needs <width>x<height>, each from 1 to 8192 pixels";
            }
        } else if (arg == "--locate") {
            if (auto v = value(i, "--locate")) args.locate.push_back(*v);
        } else if (arg == "--frames") {
            if (auto v = value(i, "--frames")) {
                int n = 0;
                const char* last = v->data() + v->size();
                const auto [end, ec] = std::from_chars(v->data(), last, n);
                if (v->empty() || ec != std::errc() || end != last || n < 0)
                    args.error = "--frames needs a whole number from 0 to " +
                                 std::to_string(std::numeric_limits<int>::max());
                args.frames = n;
            }
        } else if (arg.starts_with("--sdk-") || arg.starts_with("--java-")) {
            args.sdkArgs.push_back(arg);
        } else {
            args.error = "unknown option " + arg;
        }
    }
    return args;
}

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::filesystem::path DemoScript() {
    return std::filesystem::path(QUADRACE_DATA_DIR) / "scripts" / "demo.txt";
}

int RunHeadless(const Arguments& args) {
    DriverOptions options;
    options.dataDir =
        args.dataDir.empty() ? std::filesystem::path(engine::Platform::PersistentDataPath()) : args.dataDir;
    options.screenshotDir = args.screenshotDir;
    if (args.size) {
        options.screenWidth = args.size->width;
        options.screenHeight = args.size->height;
    }
    options.sdkArgs = args.sdkArgs;
    Driver driver;
    if (!driver.Launch(options)) {
        std::fprintf(stderr, "quadrace: %s\n", driver.LastError().c_str());
        return 1;
    }
    int status = 0;
    if (args.frames && !args.script) {
        driver.Frames(*args.frames);
    } else {
        const std::filesystem::path script = args.script ? *args.script : DemoScript();
        std::printf("quadrace: no window; running %s headless\n", script.string().c_str());
        const DriverScript::Result result = DriverScript::RunFile(driver, script, std::cout);
        if (!result.ok) status = 1;
    }
    const std::vector<std::filesystem::path> shots = driver.ScreenshotsTaken();
    if (!shots.empty()) {
        std::printf("quadrace: %zu screenshot(s) in %s\n", shots.size(),
                    driver.ScreenshotDir().string().c_str());
        for (const auto& shot : shots) std::printf("  %s\n", shot.string().c_str());
    }
    driver.Shutdown();
    return status;
}

int RunWindow(const Arguments& args, std::unique_ptr<engine::WindowBackend> window, engine::DataFolderLock) {
    engine::Vector2 canvas = window->Renderer().CanvasSize();
    engine::Platform::SetScreenSize(static_cast<int>(canvas.x), static_cast<int>(canvas.y));

    GameSetup::Options setup;
    setup.dataDir = args.dataDir;
    setup.sdkArgs = args.sdkArgs;
    setup.audio = engine::SdlAudioDevice::OpenOrNull();
    GameSetup::Install(setup);

    engine::ui::CanvasDrawer drawer(window->Renderer());
    engine::Application& app = engine::Application::Instance();
    app.SetFrameDrawer(std::shared_ptr<engine::IFrameDrawer>(&drawer, [](engine::IFrameDrawer*) {}));
    app.SetInputSource(std::make_shared<WindowInput>(*window));
    app.SetTargetFrameRate(60);
    engine::SceneManager::Instance().LoadSceneNow(LoadingScenes::kLoadingScene);

    std::vector<std::string> toLocate = args.locate;
    using Steady = std::chrono::steady_clock;
    auto next = Steady::now();
    for (int frame = 0; !app.HasQuit() && (!args.frames || frame < *args.frames); ++frame) {
        app.Frame();
        if (!toLocate.empty() &&
            engine::SceneManager::Instance().GetActiveSceneIndex() == LoadingScenes::kGameScene) {
            std::erase_if(toLocate, [&](const std::string& path) {
                const std::optional<engine::Vector2> p = WindowPointOf(*window, path);
                if (p)
                    std::printf("locate %s %d %d\n", path.c_str(), static_cast<int>(p->x),
                                static_cast<int>(p->y));
                std::fflush(stdout);
                return p.has_value();
            });
        }
        const int fps = app.GetTargetFrameRate();
        if (fps <= 0) continue;
        next += std::chrono::nanoseconds(1'000'000'000LL / fps);
        const auto now = Steady::now();
        // After a stall, pace afresh instead of racing to catch up.
        if (next < now) next = now;
        std::this_thread::sleep_until(next);
    }
    app.Quit();
    app.SetFrameDrawer(nullptr);
    app.SetInputSource(nullptr);
    // The game's singletons go while the event bus they unsubscribe from still exists.
    GameSetup::Reset();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments args = Parse(argc, argv);
    if (!args.error.empty()) {
        std::fprintf(stderr, "quadrace: %s\n%s", args.error.c_str(), kUsage);
        return 2;
    }
    if (args.help) {
        std::printf("%s", kUsage);
        return 0;
    }
    if (args.version) {
        std::printf("quadrace %s\n", engine::Platform::ApplicationVersion().c_str());
        return 0;
    }
    engine::Debug::MarkMainThread();
    // The log file keeps every line; the terminal only what a player running it needs to see.
    if (!args.verbose) engine::Debug::SetEchoLevel(engine::LogSeverity::Warning);
    if (args.headless || args.script || !HasDisplay()) return RunHeadless(args);

    // Before the window opens: a second game on the same folder would overwrite the first one's saves.
    const std::filesystem::path dataDir =
        args.dataDir.empty() ? std::filesystem::path(engine::Platform::PersistentDataPath()) : args.dataDir;
    std::string lockError;
    std::optional<engine::DataFolderLock> lock = engine::DataFolderLock::Acquire(dataDir, lockError);
    if (!lock) {
        std::fprintf(stderr, "quadrace: %s\n", lockError.c_str());
        engine::WindowBackend::ShowErrorMessage("Quadrace", "Quadrace cannot start: " + lockError + ".");
        return 1;
    }
    engine::WindowOptions options;
    options.title = "Quadrace";
    std::unique_ptr<engine::WindowBackend> window = engine::WindowBackend::Create(options);
    if (!window) {
        std::fprintf(stderr, "quadrace: no window could be opened; running headless instead\n");
        lock.reset();
        return RunHeadless(args);
    }
    return RunWindow(args, std::move(window), std::move(*lock));
}
