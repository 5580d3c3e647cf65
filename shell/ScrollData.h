#pragma once

#include <cstdint>
#include <vector>

namespace Framework {

/// One group of a scroll list: its items and the rows (columns when horizontal) they fill.
template <typename T>
struct ScrollData {
    int32_t AllColCount = 0;
    std::vector<T> ListData;
};

}  // namespace Framework
