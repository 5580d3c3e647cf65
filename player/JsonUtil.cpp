/*
 * Converts between JSON values and typed record members, and loads JSON text from assets or plain
 * files. The ReadMember overloads share one rule: an absent member leaves the target as it was, so
 * defaults survive older saves, while a member of the wrong type throws MemberError before the
 * target changes. The loading functions do not throw for bad content but log it and return an
 * empty result.
 */
#include "player/JsonUtil.h"

#include <limits>

#include "engine/assets/AssetSystem.h"
#include "player/IOTool.h"

using Framework::MyLog;

namespace {

// The pointer refers into `object` and is valid only while that lives unchanged; null means the
// member is absent.
const JsonUtil::Json* FindMember(const JsonUtil::Json& object, std::string_view name) {
    if (!object.is_object()) throw JsonUtil::MemberError("the JSON value is not an object");
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

template <class Int>
Int ToInteger(const JsonUtil::Json& value, std::string_view what, const char* kind) {
    // The library also reports unsigned values as integers, so the second test keeps them for the
    // branch below, where values above the int64_t range can be compared without wrapping. For a
    // 32-bit target, 3000000000 exceeds 2147483647 and is refused. Floating-point values match
    // neither branch, so 1.0 is refused as well.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const int64_t v = value.get<int64_t>();
        if (v >= std::numeric_limits<Int>::min() && v <= std::numeric_limits<Int>::max())
            return static_cast<Int>(v);
    } else if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v <= static_cast<uint64_t>(std::numeric_limits<Int>::max())) return static_cast<Int>(v);
    }
    // The dump escapes non-ASCII characters, so cutting at 40 bytes cannot split a UTF-8 sequence.
    std::string shown = value.dump(-1, ' ', true, JsonUtil::Json::error_handler_t::replace);
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    throw JsonUtil::MemberError("\"" + std::string(what) + "\" is not a " + kind + " integer: " + shown);
}

}  // namespace

std::string JsonUtil::Dump(const Json& json) {
    // Replace, not throw, on malformed UTF-8 in a string: a save must always be writable.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int32_t JsonUtil::ToInt32(const Json& value, std::string_view what) {
    return ToInteger<int32_t>(value, what, "32-bit");
}

void JsonUtil::ReadMember(const Json& object, std::string_view name, int32_t& out) {
    if (const Json* value = FindMember(object, name)) out = ToInteger<int32_t>(*value, name, "32-bit");
}

void JsonUtil::ReadMember(const Json& object, std::string_view name, int64_t& out) {
    if (const Json* value = FindMember(object, name)) out = ToInteger<int64_t>(*value, name, "64-bit");
}

void JsonUtil::ReadMember(const Json& object, std::string_view name, bool& out) {
    const Json* value = FindMember(object, name);
    if (!value) return;
    // Strict on purpose of type: the numbers 0 and 1 are refused, and so is null.
    if (!value->is_boolean()) throw MemberError("\"" + std::string(name) + "\" is not a boolean");
    out = value->get<bool>();
}

void JsonUtil::ReadMember(const Json& object, std::string_view name, std::string& out) {
    const Json* value = FindMember(object, name);
    if (!value) return;
    // Unlike the number and boolean overloads, this one accepts null and reads it as an empty
    // string.
    if (value->is_null()) {
        out.clear();
        return;
    }
    if (!value->is_string()) throw MemberError("\"" + std::string(name) + "\" is not a string");
    out = value->get<std::string>();
}

std::string JsonUtil::LoadAssetText(std::string_view assetPath) {
    std::optional<std::string> text = engine::AssetSystem::Get().LoadText(assetPath);
    // A missing asset and an empty one both return an empty string, so callers cannot tell them
    // apart.
    if (!text || text->empty()) {
        MyLog::LogError("json串为空 请检查 jsonPath:" + std::string(assetPath));
        return {};
    }
    return *text;
}

std::string JsonUtil::ResourceAssetPath(std::string_view path) {
    return "Resources/" + std::string(path) + ".json";
}

std::optional<std::string> JsonUtil::ReadPlainFile(const std::filesystem::path& path) {
    std::optional<std::string> text = IOTool::FileExists(path) ? IOTool::ReadFile(path) : std::nullopt;
    if (!text) MyLog::LogError("读取的json文件不存在 path:" + path.string());
    return text;
}

bool JsonUtil::WriteText(const std::filesystem::path& path, std::string_view text) {
    return IOTool::WriteFile(path, text);
}

std::map<std::string, std::string> JsonUtil::ReadJsonFileToDictionary(std::string_view assetPath) {
    std::map<std::string, std::string> result;
    const std::string text = LoadAssetText(assetPath);
    // With exceptions switched off, malformed text gives a discarded value. Empty text from a
    // failed load ends here as well, so it is logged twice and yields an empty map.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        MyLog::LogError("Json Deserialization exception:" + std::string(assetPath) + " is not a JSON object");
        return result;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            result[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            // Numbers and booleans keep their JSON spelling: 5 becomes "5" and true becomes
            // "true". Null, arrays and nested objects are logged and skipped, while the other
            // members are kept.
            result[key] = Dump(value);
        } else {
            MyLog::LogError("Json Deserialization exception:" + std::string(assetPath) + " member \"" + key +
                            "\" is not text");
        }
    }
    return result;
}
