// Feeds arbitrary bytes to the table file reader: once as a whole file through the header
// check, and once as a body straight into the table reader, so the fuzzer reaches the
// record readers without having to forge a digest.

#include <cstddef>
#include <cstdint>
#include <span>

#include "config/TableConfig.h"

namespace {

volatile size_t g_sink;

void Use(const VekConfig::TableConfig& t) {
    size_t n = t.AtlasPath.size() + t.AudioConfig.size() + t.CashOut.size() + t.Item.size() +
               t.UserName.size() + t.ScratchCard.size() + t.ScratchCardIntervene.size() +
               t.ScratchCardItem.size() + t.ScratchCardRewards.size();
    for (const auto& row : t.UserName) n += row.UserName.size();
    for (const auto& row : t.CashOut) n += row.ProgressTarget.size() + row.ReduceRatio.size();
    g_sink = n;
}

void LoadBody(VekConfig::TableReader& reader) {
    VekConfig::TableConfig tables;
    try {
        VekConfig::TableConfig::Deserialize(tables, reader);
    } catch (const VekConfig::TableReadError&) {
    }
    Use(tables);
    g_sink = reader.Position();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    {
        VekConfig::TableReader reader(bytes);
        if (reader.CheckHeader() == VekConfig::HeaderResult::Accepted) LoadBody(reader);
    }
    {
        VekConfig::TableReader reader(bytes);
        LoadBody(reader);
    }
    return 0;
}
