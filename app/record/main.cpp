// quadrace-record: prints the figures of the player record in a data folder, read without changing
// anything there (a damaged save is reported, not moved aside). Used by the kill soak to measure
// what a start kept.
#include <cstdio>
#include <filesystem>
#include <string>

#include "player/EncryptTool.h"
#include "player/IOTool.h"
#include "player/JsonUtil.h"
#include "player/PlayerData.h"
#include "shell/BuildSettings.h"

namespace {

constexpr const char* kRecordUsage = "usage: quadrace-record --data-dir <folder>\n";

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dataDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("%s", kRecordUsage);
            return 0;
        }
        if (arg == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
            continue;
        }
        std::fprintf(stderr, "quadrace-record: unknown option %s\n%s", arg.c_str(), kRecordUsage);
        return 2;
    }
    if (dataDir.empty()) {
        std::fprintf(stderr, "quadrace-record: --data-dir is needed\n%s", kRecordUsage);
        return 2;
    }
    Framework::BuildSettings::Instance().Load(std::filesystem::path(QUADRACE_DATA_DIR) / "settings.json");
    const std::filesystem::path file = dataDir / "Saving" / "PlayerData.dat";
    std::string content, error;
    switch (IOTool::ReadWholeFile(file, 16u << 20, content, error)) {
        case IOTool::ReadResult::Missing:
            std::printf("missing\n");
            return 3;
        case IOTool::ReadResult::Unreadable:
        case IOTool::ReadResult::TooLarge:
            std::fprintf(stderr, "quadrace-record: %s cannot be read %s\n", file.string().c_str(), error.c_str());
            return 1;
        case IOTool::ReadResult::Ok:
            break;
    }
    std::string plain;
    const EncryptTool::DecryptStatus status = EncryptTool::TryDecrypt(content, plain);
    PlayerData record;
    if (status != EncryptTool::DecryptStatus::Ok) {
        std::fprintf(stderr, "quadrace-record: %s is damaged: its content %s\n", file.string().c_str(),
                     std::string(EncryptTool::StatusText(status)).c_str());
        return 1;
    }
    if (std::optional<std::string> parseError = JsonUtil::TryFill(plain, record)) {
        std::fprintf(stderr, "quadrace-record: %s is damaged: %s\n", file.string().c_str(), parseError->c_str());
        return 1;
    }
    auto item = [&](ItemType type) {
        auto it = record.AllPropDic.find(type);
        return it == record.AllPropDic.end() ? 0 : it->second;
    };
    std::printf("GameCount=%d WinCount=%d CupCount=%d Coin=%d Cash=%d\n", record.GameCount, record.WinCount,
                record.CupCount, item(ItemType::Coin), item(ItemType::Cash));
    return 0;
}
