#pragma once

namespace engine {

/// The Java types a bridge call can produce. Arguments carry their own type (see JavaValue).
enum class JavaType { Void, Boolean, Int, Long, Float, Double, String, Object, IntArray };

}  // namespace engine
