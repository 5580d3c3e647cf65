// Feeds arbitrary bytes to what the host sends over the Java bridge: Java strings (UTF-16 code
// units, unpaired surrogates included) converted to the game's UTF-8 and back, and callback
// messages (receiver, method, argument) delivered on the main thread to the game's SDK receivers.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/Utf16.h"
#include "sdk/KelMorAppLuckEvents.h"
#include "sdk/KelMorMaxEvents.h"
#include "sdk/KelMorMaxRewardedEvents.h"
#include "sdk/KelmorAndroid.h"
#include "sdk/KelmorEvents.h"

namespace {

volatile size_t g_bridgeSink;

const char* const kReceiverNames[] = {KelMorMaxEvents::kObjectName, KelMorAppLuckEvents::kObjectName,
                                      KelmorEvents::kObjectName, KelMorMaxRewardedEvents::kObjectName};

// A Java string's text as the bridge hands it on, checked: the UTF-8 it gives is stable when it
// goes to Java and back, so nothing is lost or grows on a second trip.
std::string FromJava(std::u16string_view units) {
    const std::string utf8 = engine::Utf16ToUtf8(units);
    if (engine::Utf16ToUtf8(engine::Utf8ToUtf16(utf8)) != utf8) __builtin_trap();
    return utf8;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    engine::Debug::MarkMainThread();
    // The game's receivers, on the desktop stand-in of the SDK.
    KelmorAndroid::Instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // Text the game sends: any bytes become valid UTF-16.
    const std::u16string sent = engine::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    g_bridgeSink = sent.size();

    // The rest as UTF-16 code units: up to three strings split at a zero unit.
    std::vector<char16_t> units((size - 1) / 2);
    if (!units.empty()) std::memcpy(units.data(), data + 1, units.size() * 2);
    std::u16string parts[3];
    size_t part = 0;
    for (char16_t u : units) {
        if (u == 0 && part < 2) {
            ++part;
        } else {
            parts[part].push_back(u);
        }
    }
    engine::JavaMessage message{FromJava(parts[0]), FromJava(parts[1]), FromJava(parts[2])};
    // The first byte picks one of the game's receivers, or keeps the name from the bytes.
    if (data[0] < 4 * 48) message.receiver = kReceiverNames[data[0] % 4];
    engine::JavaBridge::Messages().Post(std::move(message));
    g_bridgeSink = engine::JavaBridge::DispatchMessages();
    return 0;
}
