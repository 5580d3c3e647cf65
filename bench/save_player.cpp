// The player record's save: serialising and encrypting it (the work done on the main thread at
// every focus loss, pause and quit), and apart from that the write and flush to the disk.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/Debug.h"
#include "player/DS_Android.h"
#include "player/DataStore.h"
#include "player/EncryptTool.h"
#include "player/JsonUtil.h"
#include "player/PlayerData.h"
#include "shell/BuildSettings.h"

namespace {

// Fixed values of realistic length, so that each run serialises and encrypts the same text and
// timings stay comparable.
PlayerData TypicalRecord() {
    PlayerData data;
    data.UUID = "38400000-8cf0-11bd-b23e-10b96e44f2a9";
    data.UUIDHash = "-1234567890";
    data.UserName = "Guest_4f2a9";
    data.AvatarIndex = 4;
    data.AllPropDic = {{ItemType::Cash, 54321}, {ItemType::Coin, 1234567}, {ItemType::Life, 3},
                       {ItemType::Wheel, 1},    {ItemType::Box, 2},        {ItemType::Card, 0}};
    data.installTime = "03/07/2026 09:05:02";
    data.F_Y = 2026;
    data.F_M = 3;
    data.F_D = 7;
    data.installWeek = 6;
    data.OnlineTimeStamp = 1772845502;
    data.OutlineTimeStamp = 1772845000;
    data.LargeCount_all = 87;
    data.isFristOpen = false;
    data.GameCount = 120;
    data.WinCount = 47;
    data.CupCount = 3120;
    return data;
}

// Sets up the encryption once per process, however many benchmarks ask for it: the static is
// initialised on the first call and later calls only test the stored result. The settings are
// loaded before InitEncoding runs.
void UseDevelopmentKey() {
    static const bool done = [] {
        engine::Debug::SetEcho(false);
        Framework::BuildSettings::Instance().Load(std::filesystem::path(QUADRACE_SOURCE_DIR) / "assets" /
                                                  "settings" / "settings.dev.json");
        EncryptTool::Reset();
        return EncryptTool::InitEncoding();
    }();
    // Stops the whole program, since timings taken without a working key would mean nothing.
    if (!done) std::abort();
}

// The two steps together. BM_Serialise and BM_Encrypt time them apart, which shows where a change
// comes from.
void BM_SerialiseAndEncrypt(benchmark::State& state) {
    UseDevelopmentKey();
    const PlayerData record = TypicalRecord();
    for (auto _ : state) {
        std::optional<std::string> text = EncryptTool::Encrypt(JsonUtil::SerializeObject(record));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SerialiseAndEncrypt)->Unit(benchmark::kMicrosecond);

// Needs no key, as nothing is encrypted here.
void BM_Serialise(benchmark::State& state) {
    const PlayerData record = TypicalRecord();
    for (auto _ : state) {
        std::string json = JsonUtil::SerializeObject(record);
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_Serialise)->Unit(benchmark::kMicrosecond);

void BM_Encrypt(benchmark::State& state) {
    UseDevelopmentKey();
    // Made once outside the loop, so only the encryption is timed.
    const std::string json = JsonUtil::SerializeObject(TypicalRecord());
    for (auto _ : state) {
        std::optional<std::string> text = EncryptTool::Encrypt(json);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_Encrypt)->Unit(benchmark::kMicrosecond);

void BM_DecryptAndParse(benchmark::State& state) {
    UseDevelopmentKey();
    // Encrypted by the same code that writes a save, so the loop reads text of the real format
    // without touching the disk.
    const std::string file = *EncryptTool::Encrypt(JsonUtil::SerializeObject(TypicalRecord()));
    for (auto _ : state) {
        // A new record each time, so no iteration fills one that already holds the values. Its
        // construction is part of the measured time.
        PlayerData data;
        std::optional<std::string> plain = EncryptTool::Decrypt(file);
        // Parsing is skipped when decryption gives no text.
        if (plain) benchmark::DoNotOptimize(JsonUtil::TryFill(*plain, data));
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_DecryptAndParse)->Unit(benchmark::kMicrosecond);

// The whole save as the boot object runs it: serialise, encrypt, write a temporary file, flush it
// to the disk and rename it over the old save. Dominated by the flush.
void BM_SaveToDisk(benchmark::State& state) {
    UseDevelopmentKey();
    // A random folder name keeps runs at the same time from writing over each other's save.
    std::random_device rd;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("quadrace-bench-" + std::to_string(rd()));
    DataStore::SetDataStore(std::make_unique<DS_Android>(root));
    const PlayerData record = TypicalRecord();
    // After the first iteration each write replaces an existing save, as it does in a game that
    // has been played before.
    for (auto _ : state) benchmark::DoNotOptimize(DataStore::Write("PlayerData", record));
    // The store is let go before its folder is deleted.
    DataStore::SetDataStore(nullptr);
    std::error_code ec;
    // The error_code form does not throw when the folder cannot be removed, so a failed clean-up
    // does not end the benchmark.
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
