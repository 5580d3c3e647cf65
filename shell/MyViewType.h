#pragma once

#include <cstdint>

namespace Framework {

/// Normal lists scroll rows of cells; Page lists scroll whole pages of cells.
enum class MyViewType : int32_t {
    Normal = 0,
    Page = 1,
};

}  // namespace Framework
