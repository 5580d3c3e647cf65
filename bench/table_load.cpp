/*
 * Times loading the config tables in two ways: the whole of ConfigHelper::Init, and only the
 * header check and Deserialize over bytes fetched once before the loop. Both report throughput
 * from the table file's size, so the two rates can be compared directly.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "config/ConfigHelper.h"
#include "engine/Debug.h"
#include "engine/assets/AssetSystem.h"

// The whole start-up load: file read through the asset system, header and digest check,
// all rows and indexes.
static void BM_ConfigHelperInit(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    for (auto _ : state) {
        ConfigHelper::Init();
        benchmark::DoNotOptimize(ConfigHelper::tableConfig().UserName.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(ConfigHelper::bytes().size()));
}
BENCHMARK(BM_ConfigHelperInit)->Unit(benchmark::kMicrosecond);

// Header check and deserialisation of bytes already in memory.
static void BM_ParseTableBytes(benchmark::State& state) {
    const std::vector<uint8_t> file =
        engine::AssetSystem::Get().LoadBytes(ConfigHelper::kTablePath).value_or(std::vector<uint8_t>{});
    // A failed load was turned into an empty vector above, so a missing file and an empty one both
    // stop here.
    if (file.empty()) {
        state.SkipWithError("Table.bytes is missing: build quadrace_assets first");
        return;
    }
    for (auto _ : state) {
        // Tables and reader are new in each pass, so parsing starts from default tables and an
        // unread buffer.
        VekConfig::TableConfig tables;
        VekConfig::TableReader reader(file);
        if (reader.CheckHeader() != VekConfig::HeaderResult::Accepted) {
            state.SkipWithError("Table.bytes does not verify");
            return;
        }
        VekConfig::TableConfig::Deserialize(tables, reader);
        benchmark::DoNotOptimize(tables.Item.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ParseTableBytes)->Unit(benchmark::kMicrosecond);
