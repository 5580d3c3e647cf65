#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/TableConfig.h"

/// Owns the process-wide TableConfig, loaded from the table file. Main thread only.
class ConfigHelper {
  public:
    static constexpr std::string_view kTablePath = "Assets/AssetBundle/ConfigDefine/Table.bytes";

    /// Loads the table file through the asset system into a fresh TableConfig, replacing the
    /// current one (references to the old instance dangle). A missing or damaged file is
    /// logged and leaves the new instance empty.
    static void Init();
    /// Init over file contents given directly instead of through the asset system.
    static void InitFromBytes(std::vector<uint8_t> fileBytes);
    /// Why the contents of a table file cannot be loaded (header or body), empty when they can.
    static std::string Problem(std::span<const uint8_t> fileBytes);

    /// The loaded tables, running Init first when nothing is loaded yet.
    static VekConfig::TableConfig& tableConfig();
    /// The raw contents of the last loaded file (empty when it could not be read).
    static const std::vector<uint8_t>& bytes() { return _bytes; }

    /// Forgets the loaded tables, so the next tableConfig() loads again.
    static void Reset();

  private:
    static std::unique_ptr<VekConfig::TableConfig> _tableConfig;
    static std::vector<uint8_t> _bytes;
};
