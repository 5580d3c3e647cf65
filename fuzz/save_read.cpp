// Feeds arbitrary bytes to the save store's read path. The first byte picks the entry: the bytes
// as a save file's text (Base64, decryption, record), as the plain text inside a save (encrypted
// first, so the fuzzer reaches the record reader past the cipher), or as the record's JSON alone.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Debug.h"
#include "player/EncryptTool.h"
#include "player/JsonUtil.h"
#include "player/PlayerData.h"
#include "shell/BuildSettings.h"

namespace {

volatile size_t g_sink;

void Use(const PlayerData& data) {
    size_t n = data.UUID.size() + data.UUIDHash.size() + data.UserName.size() + data.installTime.size();
    for (const auto& [type, num] : data.AllPropDic) n += static_cast<size_t>(type) + static_cast<size_t>(num);
    n += static_cast<size_t>(data.OnlineTimeStamp) + static_cast<size_t>(data.CupCount) +
         (data.isFristOpen ? 1 : 0);
    g_sink = n;
}

void ParseRecord(std::string_view json) {
    PlayerData data;
    data.AllPropDic = {{ItemType::Cash, 0}, {ItemType::Coin, 0}};
    if (!JsonUtil::TryFill(json, data)) Use(data);
}

void ReadSaveText(std::string_view text) {
    std::string plain;
    if (EncryptTool::TryDecrypt(text, plain) == EncryptTool::DecryptStatus::Ok) {
        g_sink = plain.size();
        ParseRecord(plain);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    Framework::BuildSettings::Instance().Load(std::filesystem::path(QUADRACE_SOURCE_DIR) / "assets" /
                                              "settings" / "settings.dev.json");
    EncryptTool::Reset();
    EncryptTool::InitEncoding();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0:
            ReadSaveText(rest);
            break;
        case 1:
            if (std::optional<std::string> encrypted = EncryptTool::Encrypt(rest)) ReadSaveText(*encrypted);
            break;
        default:
            ParseRecord(rest);
            break;
    }
    return 0;
}
