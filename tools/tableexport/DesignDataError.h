#pragma once

#include <stdexcept>

namespace tableexport {

/// Design data that cannot be exported; the message names the file, the row and the field.
class DesignDataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace tableexport
