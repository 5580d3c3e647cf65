#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "config/TableConfig.h"

namespace tableexport {

/// Reads every table of `tables` from <dir>/<TableName>.json, an array of row objects.
/// Every table's file must exist. Throws DesignDataError naming the file, row and field.
void LoadDesignData(const std::filesystem::path& dir, VekConfig::TableConfig& tables);

/// The complete table file for `tables`. The result is read back as the game reads it
/// (which also builds the indexes), so a duplicate key fails here with DesignDataError.
std::vector<uint8_t> ExportTableFile(const VekConfig::TableConfig& tables);

}  // namespace tableexport
