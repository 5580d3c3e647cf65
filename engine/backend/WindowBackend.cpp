#include "engine/backend/WindowBackend.h"

#include <optional>

#include <SDL2/SDL.h>

#if defined(__unix__)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Debug.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/SdlSystem.h"

namespace engine {

struct WindowBackend::Impl {
    // Declared first so that SDL shuts down after the window and renderer are gone.
    std::unique_ptr<SdlSystem> sdl;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    bool pointerDown = false;
    /// Unknown until first set, so that the first call reaches SDL whatever its default.
    std::optional<bool> textInput;
    std::string rendererName;

    // On a high-density screen a window of 540 by 960 points may have 1080 by 1920 pixels; the
    // point (100, 200) then becomes (200, 400). A window without a size returns the point
    // unchanged rather than dividing by zero.
    Vector2 WindowToPixels(Vector2 p) const {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetWindowSizeInPixels(window, &ow, &oh);
        if (ww <= 0 || wh <= 0) return p;
        return {p.x * ow / ww, p.y * oh / wh};
    }

    PointerEvent Pointer(PointerEvent::Phase phase, int x, int y) const {
        const Vector2 pixels = WindowToPixels({static_cast<float>(x), static_cast<float>(y)});
        int ow = 0, oh = 0;
        SDL_GetWindowSizeInPixels(window, &ow, &oh);
        // Window y runs down and screenPosition runs up: with 1920 pixels of height, y 400 becomes
        // 1520. PixelToCanvas is given the unflipped point, the same kind that WindowToCanvas
        // passes.
        return {phase, renderer->PixelToCanvas(pixels), {pixels.x, static_cast<float>(oh) - pixels.y}};
    }
};

namespace {

// The software renderer draws into the window's surface. Unless told otherwise, SDL shows that
// surface on X11 through a hidden OpenGL renderer, which on a machine without a graphics card loads
// a whole software OpenGL stack (tens of megabytes) to copy one picture a frame; X11's own
// shared-memory image shows the same pixels. SDL settles this once per run, at the first window
// surface, and other window systems may have no such image, so only X11 is told.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && SDL_strcmp(driver, "x11") == 0 && !SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

#ifndef __EMSCRIPTEN__
// The name of the OpenGL implementation the accelerated renderer would draw with; empty when that
// renderer is not OpenGL or no context can be made. It is asked on a small hidden window of its own,
// so that a software rasteriser is found before any renderer is made for the game's window (a GL
// renderer there would compile its shaders and hold tens of megabytes).
std::string ProbeGlRenderer() {
    SDL_RendererInfo first{};
    if (SDL_GetNumRenderDrivers() <= 0 || SDL_GetRenderDriverInfo(0, &first) != 0 || !first.name ||
        SDL_strncmp(first.name, "opengl", 6) != 0) {
        return {};
    }
    if (SDL_strcmp(first.name, "opengles2") == 0) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return {};
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
            if (const unsigned char* text = getString(kGlRenderer)) name = reinterpret_cast<const char*>(text);
        }
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    SDL_GL_ResetAttributes();
    return name;
}

// Whether the system has no graphics device at all, so that any OpenGL would be a software one.
bool NoGraphicsDevice() {
#if defined(__linux__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return false;
    }
    return true;
#else
    return false;
#endif
}

// The same, asked in a child process where it can be (before this process talks to the display), so
// that the OpenGL libraries never load here: a software one alone holds about fifty megabytes.
std::string ProbeGlRendererApart() {
#if defined(__unix__)
    if (SDL_WasInit(SDL_INIT_VIDEO)) return ProbeGlRenderer();
    int fds[2];
    if (pipe(fds) != 0) return ProbeGlRenderer();
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return ProbeGlRenderer();
    }
    if (child == 0) {
        close(fds[0]);
        std::string name;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) name = ProbeGlRenderer();
        for (size_t done = 0; done < name.size();) {
            const ssize_t n = write(fds[1], name.data() + done, name.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string name;
    char buffer[256];
    pollfd wait{fds[0], POLLIN, 0};
    constexpr int kProbeMillis = 5000;
    while (poll(&wait, 1, kProbeMillis) > 0) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        name.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return name;
#else
    return ProbeGlRenderer();
#endif
}
#endif

std::string DriverNameOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "unknown";
}

}  // namespace

bool WindowBackend::IsSoftwareRasterizer(std::string_view glRenderer) {
    // Mesa's llvmpipe, softpipe and swrast, and Google's SwiftShader, name themselves so.
    std::string lower(glRenderer);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

namespace {

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowOptions& options) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool softwareAsked = asked && SDL_strcasecmp(asked, "software") == 0;
#ifndef __EMSCRIPTEN__
    // OpenGL on a software rasteriser draws the same pictures several times slower than SDL's own
    // software renderer; SDL_RENDER_DRIVER still chooses for itself.
    if (!asked && NoGraphicsDevice()) {
        Debug::Log("No graphics device, so OpenGL would run on a software rasteriser; drawing in software");
        softwareAsked = true;
    } else if (!asked) {
        const std::string gl = ProbeGlRendererApart();
        if (IsSoftwareRasterizer(gl)) {
            Debug::Log("The accelerated renderer would be OpenGL on " + gl +
                       ", a software rasteriser; drawing in software");
            softwareAsked = true;
        }
    }
#endif
    auto sdl = std::make_unique<SdlSystem>(SdlSystem::Video);
    if (!sdl->Ok()) return nullptr;
    if (options.width <= 0 || options.height <= 0 || options.canvasWidth <= 0) {
        Debug::LogError("A window needs a positive size");
        return nullptr;
    }
    uint32_t flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        Debug::LogError(std::string("The window cannot be opened: ") + SDL_GetError());
        return nullptr;
    }
    uint32_t rendererFlags = SDL_RENDERER_ACCELERATED;
    if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = softwareAsked ? nullptr : SDL_CreateRenderer(window, -1, rendererFlags);
    if (!renderer) {
        if (!softwareAsked) {
            Debug::LogWarning(std::string("No accelerated renderer (") + SDL_GetError() +
                              "); drawing in software");
        }
        renderer = CreateSoftwareRenderer(window);
    }
    if (!renderer) {
        Debug::LogError(std::string("No renderer for the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    const std::string rendererName = DriverNameOf(renderer);
    Debug::Log("Renderer: " + rendererName);
    const Vector2 canvas{options.canvasWidth, options.canvasHeight > 0
                                                  ? options.canvasHeight
                                                  : options.canvasWidth * options.height / options.width};
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    backend->_impl = std::make_unique<Impl>();
    backend->_impl->sdl = std::move(sdl);
    backend->_impl->window = window;
    backend->_impl->rendererName = rendererName;
    backend->_impl->renderer = std::make_unique<SdlRenderer>(renderer, nullptr, canvas, true);
    return backend;
}

bool WindowBackend::ShowErrorMessage(const std::string& title, const std::string& text) {
    // The message box needs the video subsystem, whether or not a window was ever opened.
    SdlSystem video(SdlSystem::Video);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0) return true;
    Debug::LogWarning(std::string("No message box could be shown: ") + SDL_GetError());
    return false;
}

WindowBackend::~WindowBackend() {
    // The renderer draws into the window and has to go first. SDL itself is released afterwards,
    // when _impl is destroyed.
    _impl->renderer.reset();
    SDL_DestroyWindow(_impl->window);
}

IRenderer& WindowBackend::Renderer() {
    return *_impl->renderer;
}

Vector2 WindowBackend::WindowToCanvas(Vector2 windowPoint) const {
    return _impl->renderer->PixelToCanvas(_impl->WindowToPixels(windowPoint));
}

Vector2 WindowBackend::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(_impl->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::string WindowBackend::RendererName() const {
    return _impl->rendererName;
}

void WindowBackend::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(_impl->window, title.c_str());
}

void WindowBackend::WaitForEvent(double seconds) {
    const int ms = static_cast<int>(seconds * 1000);
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

void WindowBackend::SetTextInput(bool on) {
    if (_impl->textInput == on) return;
    _impl->textInput = on;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

WindowEvents WindowBackend::PollEvents() {
    WindowEvents events;
    const uint32_t id = SDL_GetWindowID(_impl->window);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                events.app.push_back(AppEvent::Quit);
                break;
            case SDL_RENDER_TARGETS_RESET:
                // Ready copies drawn on the device are gone with its render targets.
                _impl->renderer->ForgetDeviceTextures();
                break;
            case SDL_RENDER_DEVICE_RESET:
                // The device lost every texture; each picture is read from its file again.
                Debug::LogWarning("The render device was reset; pictures are uploaded again");
                _impl->renderer->ForgetDeviceTextures();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                events.app.push_back(AppEvent::Paused);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                events.app.push_back(AppEvent::Resumed);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != id) break;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) events.app.push_back(AppEvent::FocusLost);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    events.app.push_back(AppEvent::FocusGained);
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) events.app.push_back(AppEvent::Paused);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) events.app.push_back(AppEvent::Resumed);
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) events.app.push_back(AppEvent::Quit);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) _impl->renderer->UpdateOutputSize();
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) _impl->renderer->RequestRedraw();
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    events.app.push_back(AppEvent::Back);
                }
                if (e.key.keysym.sym == SDLK_BACKSPACE) events.text.push_back({std::string(), true});
                break;
            case SDL_TEXTINPUT:
                events.text.push_back({std::string(e.text.text), false});
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && !_impl->pointerDown) {
                    _impl->pointerDown = true;
                    events.pointer.push_back(
                        _impl->Pointer(PointerEvent::Phase::Down, e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (_impl->pointerDown) {
                    events.pointer.push_back(
                        _impl->Pointer(PointerEvent::Phase::Move, e.motion.x, e.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && _impl->pointerDown) {
                    _impl->pointerDown = false;
                    events.pointer.push_back(_impl->Pointer(PointerEvent::Phase::Up, e.button.x, e.button.y));
                }
                break;
            default:
                break;
        }
    }
    return events;
}

}  // namespace engine
