/*
 * Gives listener argument types their readable names, from a fixed table or else by demangling.
 */
#include "shell/CallBack.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "shell/TypeName.h"

namespace Framework {

std::string CallBackArgName(const std::type_info& type) {
    // typeid ignores references and top-level const, so const std::string& also gives "String".
    // char and int8_t are distinct types and need separate rows.
    static const std::pair<const std::type_info*, std::string_view> kKnown[] = {
        {&typeid(bool), "Boolean"},       {&typeid(int8_t), "SByte"},
        {&typeid(uint8_t), "Byte"},       {&typeid(int16_t), "Int16"},
        {&typeid(uint16_t), "UInt16"},    {&typeid(int32_t), "Int32"},
        {&typeid(uint32_t), "UInt32"},    {&typeid(int64_t), "Int64"},
        {&typeid(uint64_t), "UInt64"},    {&typeid(float), "Single"},
        {&typeid(double), "Double"},      {&typeid(char), "Char"},
        {&typeid(std::string), "String"}, {&typeid(std::string_view), "String"},
    };
    for (const auto& [known, name] : kKnown)
        if (*known == type) return std::string(name);
    return DemangledTypeName(type);
}

}  // namespace Framework
