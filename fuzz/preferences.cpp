// Feeds arbitrary bytes to the preferences store as its file: it is opened, read, changed, saved
// and opened again, as the game does with "Preferences.json" from one start to the next.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Debug.h"
#include "engine/Preferences.h"

namespace {

volatile size_t g_prefsSink;
std::filesystem::path g_prefsFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    // Memory-backed when the machine has it: every save is flushed to the disk.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    g_prefsFolder = base / ("quadrace_fuzz_prefs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_prefsFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    std::filesystem::remove_all(g_prefsFolder, ec);
    std::filesystem::create_directories(g_prefsFolder, ec);
    const std::filesystem::path file = g_prefsFolder / "Preferences.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        engine::Preferences prefs(file);
        size_t n = static_cast<size_t>(prefs.GetInt("clipVolume", 1)) + prefs.GetString("AllCashText").size() +
                   (prefs.HasKey("musicVolume") ? 1 : 0);
        prefs.SetInt("clipVolume", 0);
        prefs.SetString("AllCashText", "12.34");
        g_prefsSink = n + (prefs.Save() ? 1 : 0);
    }
    {
        // What was saved reads back.
        engine::Preferences again(file);
        g_prefsSink = static_cast<size_t>(again.GetInt("clipVolume", 7));
    }
    return 0;
}
