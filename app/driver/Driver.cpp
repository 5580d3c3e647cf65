#include "app/driver/Driver.h"

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <sstream>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerInputSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "loading/GameSetup.h"
#include "loading/LoadingScenes.h"

namespace {

constexpr float kCanvasWidth = 1080;

/// True when the node is named like the last segment and the other segments name some of its
/// ancestors, in order (not necessarily direct parents).
bool PathMatches(const std::vector<std::string_view>& stack, const std::vector<std::string_view>& segments) {
    if (stack.empty() || segments.empty() || stack.back() != segments.back()) return false;
    size_t ancestor = stack.size() - 1;
    // Walks both lists upwards from the leaf. Taking the nearest ancestor that fits leaves the
    // most ancestors for the remaining segments, so no backtracking is needed. For the stack
    // UIRoot, Normal, UIHomeView, Panel, SettingBtn and the segments UIHomeView, SettingBtn, the
    // walk passes over Panel, stops at UIHomeView and reports a match.
    for (size_t s = segments.size() - 1; s-- > 0;) {
        while (ancestor > 0 && stack[ancestor - 1] != segments[s]) --ancestor;
        if (ancestor == 0) return false;
        --ancestor;
    }
    return true;
}

/// Every active node the path names, in drawing order.
void CollectMatches(engine::GameObject* node, std::vector<std::string_view>& stack,
                    const std::vector<std::string_view>& segments, std::vector<engine::GameObject*>& out) {
    // An inactive node ends the search of its whole subtree, so its descendants are not collected
    // either.
    if (!node->ActiveInHierarchy()) return;
    stack.push_back(node->GetName());
    if (PathMatches(stack, segments)) out.push_back(node);
    engine::Transform* t = node->GetTransform();
    for (int i = 0; i < t->GetChildCount(); ++i)
        CollectMatches(t->GetChild(i)->GetGameObject(), stack, segments, out);
    // The stack must hold just the ancestors again before the next sibling is visited.
    stack.pop_back();
}

// Empty parts are dropped, so "/UIRoot//Normal/" gives UIRoot and Normal, and "/" gives nothing.
// The parts are views into the caller's characters, which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Climbs from the node and puts each parent's name in front, which gives a path like
// "UIRoot/Normal/UIHomeView" without a leading slash.
std::string PathOf(const engine::GameObject* node) {
    std::string path = node->GetName();
    for (engine::Transform* t = node->GetTransform()->GetParent(); t; t = t->GetParent()) {
        path = t->GetGameObject()->GetName() + "/" + path;
    }
    return path;
}

std::filesystem::path FreshTemporaryFolder() {
    static std::atomic<int> counter{0};
    // The process id separates drivers running in parallel, and the counter separates launches
    // within one process. An earlier process may have had the same id, so whatever lies under that
    // name is removed first.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("quadrace-driver-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

}  // namespace

/// Draws into the off-screen renderer on every frame when asked to, else only for screenshots.
class Driver::Drawer : public engine::IFrameDrawer {
public:
    Drawer(engine::ui::CanvasDrawer& canvas, bool everyFrame) : _canvas(canvas), _everyFrame(everyFrame) {}
    void Draw(const std::vector<engine::GameObject*>& roots) override {
        if (_everyFrame) _canvas.Draw(roots);
    }

private:
    engine::ui::CanvasDrawer& _canvas;
    bool _everyFrame;
};

Driver::Driver() = default;

// Defined here rather than in the header because the unique_ptr members need complete types to
// delete what they own.
Driver::~Driver() {
    Shutdown();
}

bool Driver::Launch(const DriverOptions& options) {
    Shutdown();
    _options = options;
    _lastError.clear();
    _screenshots.clear();
    engine::Debug::MarkMainThread();

    _dataDir = options.dataDir.empty() ? FreshTemporaryFolder() : options.dataDir;
    _screenshotDir = options.screenshotDir.empty() ? _dataDir / "Screenshots" : options.screenshotDir;
    std::string lockError;
    _folderLock.reset();
    _folderLock = engine::DataFolderLock::Acquire(_dataDir, lockError);
    if (!_folderLock) return Fail(lockError);

    const int width = std::max(options.screenWidth, 1);
    const int height = std::max(options.screenHeight, 1);
    const float pixelScale = static_cast<float>(width) / kCanvasWidth;
    _renderer =
        engine::OffscreenBackend::Create({kCanvasWidth, static_cast<float>(height) / pixelScale}, pixelScale);
    if (!_renderer) return Fail("the off-screen renderer could not be created");
    engine::Platform::SetScreenSize(width, height);

    _clock = std::make_shared<engine::ManualClock>(options.frameSeconds);
    engine::Clock::SetCurrent(_clock);
    if (options.localClock) {
        engine::SetLocalClock(options.localClock);
        _ownsLocalClock = true;
    }
    if (options.randomSeed) engine::Random::Global().Seed(*options.randomSeed);

    _audio = engine::NullAudioDevice::Create();
    GameSetup::Options setup;
    setup.assetRoot = options.assetRoot;
    setup.dataDir = _dataDir;
    setup.sdkArgs = options.sdkArgs;
    setup.audio = _audio;
    setup.holdsBootObject = options.holdsBootObject;
    GameSetup::Install(setup);

    _canvasDrawer = std::make_unique<engine::ui::CanvasDrawer>(*_renderer);
    _drawer = std::make_shared<Drawer>(*_canvasDrawer, options.drawEveryFrame);
    _input = std::make_shared<engine::ui::PointerInputSource>();
    engine::Application& app = engine::Application::Instance();
    app.SetFrameDrawer(_drawer);
    app.SetInputSource(_input);
    _launched = true;

    if (options.beforeFirstScene) options.beforeFirstScene();
    engine::SceneManager::Instance().LoadSceneNow(LoadingScenes::kLoadingScene);
    return true;
}

void Driver::Shutdown() {
    if (!_launched) return;
    _launched = false;
    engine::Application::Instance().Quit();
    GameSetup::Reset();
    _folderLock.reset();
    _input.reset();
    _drawer.reset();
    _canvasDrawer.reset();
    _renderer.reset();
    _audio.reset();
    engine::Clock::SetCurrent(nullptr);
    _clock.reset();
    if (_ownsLocalClock) engine::SetLocalClock(engine::MakeSystemLocalClock());
    _ownsLocalClock = false;
    engine::Platform::Reset();
}

void Driver::Frame() {
    if (!_launched) return;
    // The sound device is moved on by the game time that passed on the clock, not by a fixed step,
    // so the two stay together.
    const double before = GameTime();
    engine::Application::Instance().Frame();
    // Sounds end as they would on a device, so long runs do not pile up voices.
    if (_audio) _audio->Advance(static_cast<float>(GameTime() - before));
}

void Driver::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

double Driver::GameTime() const {
    return _clock ? _clock->GetTime() : 0;
}

void Driver::Wait(double seconds) {
    if (!_launched) return;
    // Sixty steps of 1/60 s can add up to slightly less than one second. The tolerance in the
    // comparison keeps that rounding from costing a 61st frame.
    const double end = GameTime() + seconds;
    while (GameTime() + engine::kTimeEpsilon < end) Frame();
}

bool Driver::RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    if (!_launched) return false;
    const double end = GameTime() + timeoutSeconds;
    while (true) {
        if (condition()) return true;
        // Tested after the condition, so one that becomes true in the last frame still counts, and
        // a timeout of 0 checks once without running a frame.
        if (GameTime() + engine::kTimeEpsilon >= end) return false;
        Frame();
    }
}

engine::GameObject* Driver::Find(std::string_view path, bool reportMissing) {
    const std::vector<std::string_view> segments = SplitPath(path);
    if (segments.empty()) {
        Fail("an empty node path");
        return nullptr;
    }
    std::vector<engine::GameObject*> matches;
    std::vector<std::string_view> stack;
    for (engine::GameObject* root : engine::SceneManager::Instance().GetLoadedRoots()) {
        CollectMatches(root, stack, segments, matches);
    }
    // A full path from a root wins over looser matches; a leading "/" asks for one.
    std::vector<engine::GameObject*> full = matches;
    std::erase_if(full, [&](engine::GameObject* node) { return SplitPath(PathOf(node)) != segments; });
    if (path.front() == '/' || full.size() == 1) matches = full;
    if (matches.size() == 1) return matches.front();
    if (matches.empty()) {
        if (!reportMissing) return nullptr;
        Fail("no active node at " + std::string(path));
    } else {
        std::string list;
        for (engine::GameObject* node : matches) list += "\n  " + PathOf(node);
        Fail(std::to_string(matches.size()) + " active nodes end with " + std::string(path) + ":" + list);
    }
    return nullptr;
}

std::optional<engine::Vector2> Driver::ScreenPointOf(std::string_view path) {
    engine::GameObject* node = Find(path);
    if (!node) return std::nullopt;
    auto* rect = node->GetTransformAs<engine::ui::RectTransform>();
    auto* canvas = node->GetComponentInParent<engine::ui::Canvas>();
    if (!rect || !canvas) {
        Fail(std::string(path) + " is not on a canvas");
        return std::nullopt;
    }
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre even when the
    // rectangle is rotated.
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return canvas->GetCamera().WorldToScreen(centre);
}

bool Driver::IsTappable(std::string_view path) {
    if (!_launched) return false;
    engine::GameObject* node = Find(path, false);
    if (!node || !node->ActiveInHierarchy()) return false;
    auto* rect = node->GetTransformAs<engine::ui::RectTransform>();
    auto* canvas = node->GetComponentInParent<engine::ui::Canvas>();
    if (!rect || !canvas) return false;
    const auto corners = rect->GetWorldCorners();
    const engine::Vector2 point = canvas->GetCamera().WorldToScreen((corners[0] + corners[2]) * 0.5f);
    engine::GameObject* hit = _input->Events().Raycast(point);
    return hit && (hit == node || hit->GetTransform()->IsChildOf(node->GetTransform()));
}

bool Driver::Tap(std::string_view path) {
    engine::GameObject* node = Find(path);
    if (!node) return false;
    const std::optional<engine::Vector2> point = ScreenPointOf(path);
    if (!point) return false;
    // Asked before the tap, because the tap's two frames may change what lies there. A hit on a
    // descendant counts as well, such as a label inside a button.
    engine::GameObject* hit = _input->Events().Raycast(*point);
    const bool onTarget = hit && (hit == node || hit->GetTransform()->IsChildOf(node->GetTransform()));
    TapAt(*point);
    if (!onTarget) {
        return Fail("tap " + std::string(path) + ": the point is covered by " +
                    (hit ? PathOf(hit) : "nothing that takes taps"));
    }
    return true;
}

bool Driver::Type(std::string_view path, std::string_view text) {
    if (!Tap(path)) return false;
    engine::ui::InputField* field = engine::ui::InputField::Focused();
    engine::GameObject* node = Find(path);
    // Only the tapped field takes the text, never one focused before.
    const bool tappedField = field && node &&
                             (field->GetGameObject() == node ||
                              field->GetGameObject()->GetTransform()->IsChildOf(node->GetTransform()));
    if (!tappedField) return Fail("type " + std::string(path) + ": no text field took the focus");
    field->Type(text);
    Frame();
    return true;
}

void Driver::TapAt(engine::Vector2 screenPosition) {
    if (!_launched) return;
    // Down and up in separate frames, as a finger gives them.
    _input->Push(engine::ui::PointerInputSource::Phase::Down, screenPosition);
    Frame();
    _input->Push(engine::ui::PointerInputSource::Phase::Up, screenPosition);
    Frame();
}

std::optional<std::string> Driver::ReadText(std::string_view path) {
    engine::GameObject* node = Find(path);
    if (!node) return std::nullopt;
    auto* text = node->GetComponent<engine::ui::Text>();
    // The node's own text takes precedence; a button without one is read through the label below
    // it.
    if (!text) text = node->GetComponentInChildren<engine::ui::Text>();
    if (!text) {
        Fail(std::string(path) + " has no text");
        return std::nullopt;
    }
    return text->GetText();
}

std::optional<std::filesystem::path> Driver::Screenshot(const std::filesystem::path& file) {
    if (!_launched) return std::nullopt;
    std::filesystem::path out = file.is_absolute() ? file : _screenshotDir / file;
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    // Draws on demand, so it works whether or not drawEveryFrame is set, and no game time passes.
    // EndFrame runs before the result is checked, so the renderer's frame is closed even when
    // saving failed.
    _renderer->BeginFrame(_canvasDrawer->clearColor);
    _canvasDrawer->DrawCanvases(engine::SceneManager::Instance().GetLoadedRoots());
    const bool saved = _renderer->SavePNG(out);
    _renderer->EndFrame();
    if (!saved) {
        Fail("the screenshot " + out.string() + " could not be written");
        return std::nullopt;
    }
    _screenshots.push_back(out);
    return out;
}

void Driver::SendFocus(bool hasFocus) {
    if (_launched) engine::Application::Instance().SendFocus(hasFocus);
}

void Driver::SendPause(bool paused) {
    if (_launched) engine::Application::Instance().SendPause(paused);
}

void Driver::PressBack() {
    if (!_launched) return;
    engine::Application::Instance().SendBack();
    Frame();
}

// Returns false so that a bool method can fail in one statement. The message stays until the next
// failure or Launch, so LastError is meaningful only right after a call that failed.
bool Driver::Fail(std::string message) {
    _lastError = std::move(message);
    engine::Debug::LogWarning("Driver: " + _lastError);
    return false;
}

long Driver::PeakMemoryKiB() {
    rusage usage{};
    // On Linux ru_maxrss is already in KiB. It is a high-water mark, so it does not drop when
    // memory is freed; 0 stands for a failed query.
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss;
}
