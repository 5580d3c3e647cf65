#pragma once

#include <string>
#include <typeinfo>

namespace Framework {

/// The readable C++ name of a type ("Framework::LogSystem").
std::string DemangledTypeName(const std::type_info& type);

}  // namespace Framework
