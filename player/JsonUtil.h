#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "shell/MyLog.h"

/// JSON text of records and JSON files of the asset tree. A record type takes part by declaring
///   void to_json(nlohmann::ordered_json&, const T&);   // members in declaration order
///   void from_json(const nlohmann::ordered_json&, T&); // overwrites only the members the text names
/// so that reading fills a record built with its fresh values.
class JsonUtil {
  public:
    using Json = nlohmann::ordered_json;

    /// Thrown by the member readers when a member has the wrong type or range.
    class MemberError : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    /// Compact JSON (no whitespace), members in declaration order.
    template <class T>
    static std::string SerializeObject(const T& value) {
        Json json = value;
        return Dump(json);
    }
    static std::string Dump(const Json& json);

    /// Parses `text` into `record` in place; the parser's or reader's message on failure.
    template <class T>
    static std::optional<std::string> TryFill(std::string_view text, T& record) {
        try {
            Json json = Json::parse(text);
            if (!json.is_object()) return std::string("the JSON text is not an object");
            json.get_to(record);
            return std::nullopt;
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
    }

    /// A T built with its fresh values and filled from `text`, or nothing (logged) when it does not parse.
    template <class T>
    static std::optional<T> DeserializeObject(std::string_view text, T fresh = T{}) {
        if (std::optional<std::string> error = TryFill(text, fresh)) {
            Framework::MyLog::LogError("Json Deserialization exception:" + *error);
            return std::nullopt;
        }
        return fresh;
    }

    /// Writes the JSON of `value` as the file's whole text, without encryption.
    template <class T>
    static bool WriteJsonToFile(const std::filesystem::path& path, const T& value) {
        return WriteText(path, SerializeObject(value));
    }

    /// Parses the text asset at `assetPath`; an empty or missing text is logged and parsed all the same.
    template <class T>
    static std::optional<T> ReadJsonFileToDeserializeObject(std::string_view assetPath) {
        return DeserializeObject<T>(LoadAssetText(assetPath));
    }
    /// The same from the built-in resources: the asset "Resources/<path>.json".
    template <class T>
    static std::optional<T> ReadResourcesJsonFileToDeserializeObject(std::string_view path) {
        return DeserializeObject<T>(LoadAssetText(ResourceAssetPath(path)));
    }
    /// A flat object of the asset tree as text to text; numbers and booleans become their JSON text,
    /// members of any other kind are logged and left out.
    static std::map<std::string, std::string> ReadJsonFileToDictionary(std::string_view assetPath);
    /// Parses a plain file; a missing file is logged and gives nothing.
    template <class T>
    static std::optional<T> Editor_ReadJsonFileByPath(const std::filesystem::path& path) {
        std::optional<std::string> text = ReadPlainFile(path);
        if (!text) return std::nullopt;
        return DeserializeObject<T>(*text);
    }

    // Strict member readers for from_json functions: a member the object lacks leaves `out` as it
    // is; a member of the wrong type or out of range throws MemberError. A null string reads as "".
    static void ReadMember(const Json& object, std::string_view name, int32_t& out);
    static void ReadMember(const Json& object, std::string_view name, int64_t& out);
    static void ReadMember(const Json& object, std::string_view name, bool& out);
    static void ReadMember(const Json& object, std::string_view name, std::string& out);
    /// `value` read as a 32-bit signed integer, or MemberError naming `what`.
    static int32_t ToInt32(const Json& value, std::string_view what);

  private:
    static std::string LoadAssetText(std::string_view assetPath);
    static std::string ResourceAssetPath(std::string_view path);
    static std::optional<std::string> ReadPlainFile(const std::filesystem::path& path);
    static bool WriteText(const std::filesystem::path& path, std::string_view text);
};
