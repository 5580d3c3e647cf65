#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataFolderLock.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class IRenderer;
class LocalClock;
class ManualClock;
class NullAudioDevice;
namespace ui {
class CanvasDrawer;
class PointerInputSource;
}  // namespace ui
}  // namespace engine

/// How the driver launches the game.
struct DriverOptions {
    /// The persistent-data folder (saves, logs, preferences); empty: a fresh temporary folder.
    std::filesystem::path dataDir;
    /// Where screenshots given by a relative name go; empty: "Screenshots" in the data folder.
    std::filesystem::path screenshotDir;
    std::filesystem::path assetRoot = QUADRACE_DATA_DIR;
    /// The off-screen screen in pixels; the game's canvas scales its layout to fit it.
    int screenWidth = 540;
    int screenHeight = 960;
    /// Game seconds per frame.
    double frameSeconds = 1.0 / 60.0;
    /// "--java-bridge=...", "--sdk-<name>=<value>".
    std::vector<std::string> sdkArgs;
    /// The device's wall clock and time zone; null keeps the current one.
    std::shared_ptr<engine::LocalClock> localClock;
    /// Seeds the game's random source, so counts drawn at random repeat from run to run.
    std::optional<uint64_t> randomSeed = 1;
    /// See LoadingScenes::Options.
    bool holdsBootObject = true;
    /// Draws every frame (as a window would); otherwise only screenshots draw.
    bool drawEveryFrame = false;
    /// Runs after the game's services are wired and before the loading scene loads (to install a
    /// test's store or listeners).
    std::function<void()> beforeFirstScene;
};

/// The game without a window: the real game on a manual clock with the off-screen renderer, driven
/// by calls or by a script. Taps go through the same pointer input as a mouse. One driver at a time
/// per process; main thread only.
class Driver {
public:
    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    /// Wires the game and loads the loading scene; a running launch is shut down first. False
    /// (logged) when another game holds the data folder or the off-screen renderer cannot be created.
    bool Launch(const DriverOptions& options = {});
    bool IsLaunched() const { return _launched; }
    /// Quits as the application would (every quit handler runs, so the game saves), then forgets the
    /// process-wide state, so the next Launch starts like a new process.
    void Shutdown();

    void Frame();
    void Frames(int count);
    /// Runs frames until `seconds` of game time have passed.
    void Wait(double seconds);
    /// Runs frames until `condition` holds (checked before each frame) or `timeoutSeconds` of game
    /// time have passed; true when it held.
    bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds = 10);

    /// An active node by path: a full path from a scene root ("/UIRoot/Normal/UIHomeView"), or names
    /// of the node and some of its ancestors in order ("UIHomeView/SettingBtn") when exactly one
    /// active node fits. Null otherwise (the reason is in LastError(), and logged, except for a
    /// missing node when `reportMissing` is false).
    engine::GameObject* Find(std::string_view path, bool reportMissing = true);
    /// Whether a tap on the node would reach it: it is there, active, and nothing covers its centre.
    /// Logs nothing.
    bool IsTappable(std::string_view path);
    /// The screen position (pixels, lower-left origin) of the centre of a node's rectangle.
    std::optional<engine::Vector2> ScreenPointOf(std::string_view path);
    /// Presses and releases the pointer over the centre of the node, one frame each, through the
    /// game's pointer input. False when the node is missing or something else lies on top of it
    /// there (the press still happens, as a finger's would).
    bool Tap(std::string_view path);
    /// Taps a text field to focus it, then types `text` into the focused field as a keyboard would
    /// and runs a frame. False when the tap fails or no field took the focus.
    bool Type(std::string_view path, std::string_view text);
    /// The same at a screen position.
    void TapAt(engine::Vector2 screenPosition);
    /// The text of the node's label (or of the first label below it).
    std::optional<std::string> ReadText(std::string_view path);
    /// Draws the current frame and saves it as PNG; a relative name goes below the screenshot folder.
    /// Returns the file written, or nothing.
    std::optional<std::filesystem::path> Screenshot(const std::filesystem::path& file);

    /// Application events, delivered at once as the platform would.
    void SendFocus(bool hasFocus);
    void SendPause(bool paused);
    /// Presses the back key (as Escape or a phone's back button would) and runs a frame.
    void PressBack();

    const DriverOptions& Options() const { return _options; }
    const std::filesystem::path& DataDir() const { return _dataDir; }
    const std::filesystem::path& ScreenshotDir() const { return _screenshotDir; }
    std::vector<std::filesystem::path> ScreenshotsTaken() const { return _screenshots; }
    double GameTime() const;
    engine::ManualClock& Clock() { return *_clock; }
    engine::IRenderer& Renderer() { return *_renderer; }
    engine::NullAudioDevice& Audio() { return *_audio; }
    const std::string& LastError() const { return _lastError; }

    /// The most memory the process has held at once so far, in KiB.
    static long PeakMemoryKiB();

private:
    class Drawer;
    bool Fail(std::string message);

    DriverOptions _options;
    bool _launched = false;
    bool _ownsLocalClock = false;
    std::filesystem::path _dataDir;
    std::filesystem::path _screenshotDir;
    std::vector<std::filesystem::path> _screenshots;
    std::shared_ptr<engine::ManualClock> _clock;
    std::shared_ptr<engine::NullAudioDevice> _audio;
    std::unique_ptr<engine::IRenderer> _renderer;
    std::unique_ptr<engine::ui::CanvasDrawer> _canvasDrawer;
    std::shared_ptr<Drawer> _drawer;
    std::shared_ptr<engine::ui::PointerInputSource> _input;
    std::string _lastError;
    /// Held from Launch to Shutdown: one game at a time on a data folder.
    std::optional<engine::DataFolderLock> _folderLock;
};
