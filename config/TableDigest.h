#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace VekConfig {

/// MD5 of the bytes as 32 lowercase hexadecimal digits, the form the table header stores.
std::string Md5Hex(std::span<const uint8_t> bytes);

}  // namespace VekConfig
