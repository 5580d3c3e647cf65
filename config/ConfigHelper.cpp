/*
 * Keeps one set of config tables, and the raw bytes they came from, in static members. Init reads
 * the file and passes its contents to InitFromBytes, which checks the header and then
 * deserialises. A failed load leaves empty tables rather than none, so tableConfig() does not
 * retry until Reset is called.
 */
#include "config/ConfigHelper.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "engine/assets/AssetSystem.h"
#include "shell/MyLog.h"
#include "shell/RandomTools.h"

using Framework::MyLog;
using VekConfig::TableConfig;

std::unique_ptr<TableConfig> ConfigHelper::_tableConfig;
std::vector<uint8_t> ConfigHelper::_bytes;

void ConfigHelper::Init() {
    std::optional<std::vector<uint8_t>> file = engine::AssetSystem::Get().LoadBytes(kTablePath);
    if (!file) {
        _tableConfig = std::make_unique<TableConfig>();
        _bytes.clear();
        MyLog::LogError("Table file not found: " + std::string(kTablePath));
        return;
    }
    InitFromBytes(std::move(*file));
}

// The name source reads _tableConfig at each call instead of capturing it, so it follows later
// reloads.
void ConfigHelper::InitFromBytes(std::vector<uint8_t> fileBytes) {
    // Random player names come from the UserName table of whatever tables are loaded.
    Framework::RandomTools::SetUserNameSource(
        {[] { return _tableConfig ? static_cast<int>(_tableConfig->UserName.size()) : 0; },
         [](int i) { return _tableConfig->UserName.at(static_cast<size_t>(i)).UserName; }});
    // The old tables are replaced before the header check, so a rejected file leaves empty tables,
    // not the previous ones.
    _tableConfig = std::make_unique<TableConfig>();
    _bytes = std::move(fileBytes);
    VekConfig::TableReader reader(_bytes);
    if (reader.CheckHeader() != VekConfig::HeaderResult::Accepted) {
        MyLog::LogError("combine file crack!");
        return;
    }
    try {
        TableConfig::Deserialize(*_tableConfig, reader);
    } catch (const std::exception& e) {
        // Half-read tables would hand the game rows from a damaged file: keep none of them.
        _tableConfig->Clear();
        MyLog::LogError(e.what());
        return;
    }
    MyLog::Log("配置读取完成");
}

TableConfig& ConfigHelper::tableConfig() {
    if (!_tableConfig) Init();
    return *_tableConfig;
}

void ConfigHelper::Reset() {
    _tableConfig.reset();
    _bytes.clear();
}
