#pragma once

#include <stdexcept>
#include <string>

namespace VekConfig {

/// A table file that cannot be read: a value crossing its record's bound, or a data error
/// such as a duplicate index key. Loading is abandoned with this error.
class TableReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace VekConfig
