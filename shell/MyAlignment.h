#pragma once

#include <cstdint>

namespace Framework {

/// Where a row narrower than the content sits across the scroll direction.
enum class MyAlignment : int32_t {
    Left = 0,
    Middle = 1,
    Right = 2,
};

}  // namespace Framework
