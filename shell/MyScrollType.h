/*
 * Names the axis along which a MyScrollView list moves.
 */
#pragma once

#include <cstdint>

namespace Framework {

enum class MyScrollType : int32_t {
    Horizontal = 0,
    Vertical = 1,
};

}  // namespace Framework
