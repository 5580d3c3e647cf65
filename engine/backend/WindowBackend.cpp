#include "engine/backend/WindowBackend.h"

#include <SDL2/SDL.h>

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

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowOptions& options) {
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
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool softwareAsked = asked && SDL_strcasecmp(asked, "software") == 0;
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
    const Vector2 canvas{options.canvasWidth, options.canvasHeight > 0
                                                  ? options.canvasHeight
                                                  : options.canvasWidth * options.height / options.width};
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    backend->_impl = std::make_unique<Impl>();
    backend->_impl->sdl = std::move(sdl);
    backend->_impl->window = window;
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

void WindowBackend::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(_impl->window, title.c_str());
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
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    events.app.push_back(AppEvent::Back);
                }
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
