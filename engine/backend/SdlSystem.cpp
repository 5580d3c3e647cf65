/*
 * Counts the live holders of SDL in one process-wide tally behind a mutex, so the first
 * constructor starts SDL and SDL_ttf and the last destructor stops them. Each object notes in its
 * own flags what it really acquired, and its destructor gives back just that, even after a
 * constructor that stopped halfway.
 */
#include "engine/backend/SdlSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <mutex>
#include <string>

#include "engine/Debug.h"

namespace engine {

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

int& CoreUsers() {
    static int users = 0;
    return users;
}

uint32_t SdlFlags(SdlSystem::Subsystem s) {
    switch (s) {
        case SdlSystem::Video:
            return SDL_INIT_VIDEO | SDL_INIT_EVENTS;
        case SdlSystem::Audio:
            return SDL_INIT_AUDIO;
        default:
            return 0;
    }
}

}  // namespace

SdlSystem::SdlSystem(Subsystem subsystem) : _subsystem(subsystem) {
    std::lock_guard guard(Lock());
    if (CoreUsers() == 0) {
        if (SDL_Init(0) != 0) {
            Debug::LogError(std::string("SDL could not start: ") + SDL_GetError());
            return;
        }
        if (TTF_Init() != 0) {
            Debug::LogError(std::string("SDL_ttf could not start: ") + TTF_GetError());
            // No user is counted yet and _coreHeld is still false, so the destructor will not undo
            // SDL_Init; it has to happen here.
            SDL_Quit();
            return;
        }
    }
    ++CoreUsers();
    _coreHeld = true;
    // SDL counts subsystem users itself.
    if (const uint32_t flags = SdlFlags(subsystem); flags != 0) {
        if (SDL_InitSubSystem(flags) != 0) {
            Debug::LogError(std::string("SDL subsystem could not start: ") + SDL_GetError());
            // The core use taken above stays counted although Ok() is false; _coreHeld makes the
            // destructor return it.
            return;
        }
        _subsystemHeld = true;
    }
    _ok = true;
}

SdlSystem::~SdlSystem() {
    std::lock_guard guard(Lock());
    if (_subsystemHeld) SDL_QuitSubSystem(SdlFlags(_subsystem));
    if (_coreHeld && --CoreUsers() == 0) {
        TTF_Quit();
        SDL_Quit();
    }
}

}  // namespace engine
