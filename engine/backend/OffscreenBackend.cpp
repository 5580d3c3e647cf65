/*
 * Makes a software renderer over an ARGB surface in memory and wraps both in an SdlRenderer that
 * does not present its frames.
 */
#include "engine/backend/OffscreenBackend.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/SdlSystem.h"

namespace engine {

std::unique_ptr<IRenderer> OffscreenBackend::Create(Vector2 canvasSize, float pixelScale) {
    auto sdl = std::make_unique<SdlSystem>();
    if (!sdl->Ok()) return nullptr;
    // Rounded to the nearest pixel: 1080 x 1920 units at scale 0.5 give 540 x 960.
    const int w = static_cast<int>(std::lround(canvasSize.x * pixelScale));
    const int h = static_cast<int>(std::lround(canvasSize.y * pixelScale));
    if (w <= 0 || h <= 0) {
        Debug::LogError("Off-screen canvas needs a positive size");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Debug::LogError(std::string("Off-screen surface cannot be created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Debug::LogError(std::string("Software renderer cannot be created: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The SdlRenderer takes over all three: its destructor destroys the SDL_Renderer before the
    // surface, and the SDL system goes last.
    return std::make_unique<SdlRenderer>(renderer, surface, canvasSize, false, std::move(sdl));
}

}  // namespace engine
