#include <time.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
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
#include "player/DataStore.h"
#include "boot/GameEnter.h"

namespace {

constexpr const char* kUsage =
    "usage: quadrace [options]\n"
    "  --headless               run without a window (the default when there is no display)\n"
    "  --script <file>          headless: run a driver script instead of the demo\n"
    "  --data-dir <folder>      the persistent-data folder (saves, logs, preferences)\n"
    "  --screenshot-dir <dir>   headless: where screenshots go\n"
    "  --size <W>x<H>           headless: the off-screen screen in pixels (540x960 unless given)\n"
    "  --frames <count>         stop after that many frames\n"
    "  --window <w>x<h>         the window's size in screen points (default 540x960)\n"
    "  --frame-stats            window: print the renderer, then frames run and shown, CPU time (main\n"
    "                           thread, process) and counts of frame lengths each second\n"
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
    int windowWidth = 540;
    int windowHeight = 960;
    bool frameStats = false;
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
                if (v->empty() || ec != std::errc() || end != last || n < 0 || n > DriverScript::kMaxFrames)
                    args.error = "--frames needs a whole number from 0 to " + std::to_string(DriverScript::kMaxFrames);
                args.frames = n;
            }
        } else if (arg == "--window") {
            if (auto v = value(i, "--window")) {
                int w = 0, h = 0;
                char x = 0, rest = 0;
                if (std::sscanf(v->c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w <= 0 || h <= 0)
                    args.error = "--window needs a size like 540x960";
                args.windowWidth = w;
                args.windowHeight = h;
            }
        } else if (arg == "--frame-stats") {
            args.frameStats = true;
        } else if (arg.starts_with("--sdk-") || arg.starts_with("--java-")) {
            args.sdkArgs.push_back(arg);
        } else {
            args.error = "unknown option " + arg;
        }
    }
    return args;
}

/// At exit: a run whose progress could not be saved fails, naming the records that were lost.
int SaveStatus(int status, const std::filesystem::path& dataDir) {
    const std::vector<std::string> unsaved = DataStore::UnsavedKeys();
    if (unsaved.empty()) return status;
    std::string keys;
    for (const std::string& key : unsaved) keys += (keys.empty() ? "" : ", ") + key;
    std::fprintf(stderr, "quadrace: the progress of this run could not be saved in %s (%s)\n",
                 dataDir.string().c_str(), keys.c_str());
    return status != 0 ? status : 1;
}

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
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
    const std::filesystem::path dataDir = driver.DataDir();
    driver.Shutdown();
    return SaveStatus(status, dataDir);
}

/// Prints, about once a second, the frames run and shown so far and the CPU time of the main thread and
/// of the whole process, for benchmarks that watch the window.
class FrameStats {
public:
    FrameStats(const engine::ui::CanvasDrawer& drawer, std::string renderer)
        : _drawer(drawer), _renderer(std::move(renderer)) {}

    void Tick(int frames) {
        const auto now = std::chrono::steady_clock::now();
        timespec frameCpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &frameCpu);
        const double cpuNow = frameCpu.tv_sec + frameCpu.tv_nsec * 1e-9;
        if (_ticked) {
            // From the end of one frame to the end of the next: one turn of the loop, its wait included.
            Count(_intervals, std::chrono::duration<double>(now - _last).count(), kIntervalBounds);
            Count(_cpu, cpuNow - _lastCpu, kCpuBounds);
        }
        _ticked = true;
        _last = now;
        _lastCpu = cpuNow;
        if (now < _next) return;
        if (_next == _start) std::printf("frame-stats renderer %s\n", _renderer.c_str());
        _next = now + std::chrono::seconds(1);
        timespec thread{}, process{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &thread);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process);
        std::printf("frame-stats %.3f %d %lld %.6f %.6f", std::chrono::duration<double>(now - _start).count(),
                    frames, static_cast<long long>(_drawer.PresentedCount()), thread.tv_sec + thread.tv_nsec * 1e-9,
                    process.tv_sec + process.tv_nsec * 1e-9);
        for (long long n : _intervals) std::printf(" %lld", n);
        for (long long n : _cpu) std::printf(" %lld", n);
        std::printf("\n");
        std::fflush(stdout);
    }

private:
    // Upper bounds, in seconds, of the classes counted: a turn of the loop, and a frame's main-thread
    // CPU; the last class takes the rest.
    static constexpr std::array<double, 3> kIntervalBounds{0.0175, 0.025, 0.034};
    static constexpr std::array<double, 3> kCpuBounds{0.008, 0.012, 1.0 / 60};

    static void Count(std::array<long long, 4>& counts, double seconds, const std::array<double, 3>& bounds) {
        size_t i = 0;
        while (i < bounds.size() && seconds > bounds[i]) ++i;
        ++counts[i];
    }

    const engine::ui::CanvasDrawer& _drawer;
    std::array<long long, 4> _intervals{};
    std::array<long long, 4> _cpu{};
    bool _ticked = false;
    std::chrono::steady_clock::time_point _last;
    double _lastCpu = 0;
    std::string _renderer;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point _next = _start;
};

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

    app.SetFrameWaiter([&window](double seconds) { window->WaitForEvent(seconds); });

    std::vector<std::string> toLocate = args.locate;
    FrameStats stats(drawer, window->RendererName());
    int frame = 0;
    if (!args.frames || *args.frames > 0) app.Run([&] {
        ++frame;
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
        if (args.frameStats) stats.Tick(frame);
        return !args.frames || frame < *args.frames;
    });
    app.Quit();
    app.SetFrameDrawer(nullptr);
    app.SetInputSource(nullptr);
    const std::filesystem::path dataDir = engine::Platform::PersistentDataPath();
    // The game's singletons go while the event bus they unsubscribe from still exists.
    GameSetup::Reset();
    return SaveStatus(0, dataDir);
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
    options.width = args.windowWidth;
    options.height = args.windowHeight;
    std::unique_ptr<engine::WindowBackend> window = engine::WindowBackend::Create(options);
    if (!window) {
        std::fprintf(stderr, "quadrace: no window could be opened; running headless instead\n");
        lock.reset();
        return RunHeadless(args);
    }
    return RunWindow(args, std::move(window), std::move(*lock));
}
