#include "engine/backend/BrowserPlatform.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine::browser {

#if defined(__EMSCRIPTEN__)

bool StorageAvailable() {
    return EM_ASM_INT({ return Module.quadraceStorage && Module.quadraceStorage.ok ? 1 : 0; }) != 0;
}

void FlushStorage() {
    EM_ASM({
        if (Module.quadraceStorage) Module.quadraceStorage.flush();
    });
}

#else

bool StorageAvailable() {
    return true;
}

void FlushStorage() {}

#endif

}  // namespace engine::browser
