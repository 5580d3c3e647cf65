// Feeds arbitrary bytes to the sound readers: the WAV header reader that sizes a clip, the
// silent device the headless game uses, and the SDL_mixer device (on its dummy driver) that
// converts a WAV file's samples for playback.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "engine/Debug.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/WavInfo.h"
#include "engine/backend/SdlAudioDevice.h"

namespace {

volatile size_t g_wavSink;
std::shared_ptr<engine::NullAudioDevice> g_silentDevice;
std::shared_ptr<engine::SdlAudioDevice> g_mixerDevice;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    g_silentDevice = engine::NullAudioDevice::Create();
    g_mixerDevice = engine::SdlAudioDevice::Open("dummy");
    // SDL keeps one error buffer per thread, made at its first error: make it now, so that it is
    // not taken for a leak of the first input that fails.
    const uint8_t junk[] = {'j', 'u', 'n', 'k'};
    if (g_mixerDevice) g_mixerDevice->LoadClip("warm-up", junk);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    std::string error;
    if (auto info = engine::WavInfo::Parse(bytes, &error)) {
        g_wavSink = static_cast<size_t>(info->Length() * 1000) + info->dataBytes;
    } else {
        g_wavSink = error.size();
    }
    if (auto clip = g_silentDevice->LoadClip("fuzz", bytes)) g_wavSink = static_cast<size_t>(clip->Length());
    if (g_mixerDevice) {
        if (auto clip = g_mixerDevice->LoadClip("fuzz", bytes)) g_wavSink = static_cast<size_t>(clip->Length());
    }
    return 0;
}
