// Feeds arbitrary bytes to the screen configuration reader (screen names to layout paths), and to
// the check that decides whether a configuration from the update folder can be used.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Debug.h"
#include "shell/UIManager.h"

namespace {

volatile size_t g_configSink;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t n = 0;
    for (const auto& [name, path] : Framework::UIManager::ParseConfig(text)) n += name.size() + path.size();
    g_configSink = n + Framework::UIManager::ConfigProblem(text).size();
    return 0;
}
