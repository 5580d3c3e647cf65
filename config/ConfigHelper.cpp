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
    // A table file in the update folder that does not read through gives way to the shipped one.
    std::optional<std::vector<uint8_t>> file =
        engine::AssetSystem::Get().LoadBytes(kTablePath, engine::AssetKind::Table, &Problem);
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

std::string ConfigHelper::Problem(std::span<const uint8_t> fileBytes) {
    VekConfig::TableReader reader(fileBytes);
    if (const VekConfig::HeaderResult header = reader.CheckHeader(); header != VekConfig::HeaderResult::Accepted) {
        return "its header check gives " + std::to_string(static_cast<int>(header));
    }
    try {
        TableConfig tables;
        TableConfig::Deserialize(tables, reader);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

TableConfig& ConfigHelper::tableConfig() {
    if (!_tableConfig) Init();
    return *_tableConfig;
}

void ConfigHelper::Reset() {
    _tableConfig.reset();
    _bytes.clear();
}
