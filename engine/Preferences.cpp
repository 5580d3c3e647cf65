#include "engine/Preferences.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/Platform.h"
#include "engine/TempFiles.h"
#include "engine/backend/BrowserPlatform.h"

namespace engine {

/// The entries in the order they were first stored, with an index by key, so lookups, stores and
/// a whole load cost constant time per entry.
struct Preferences::Values {
    std::vector<std::pair<std::string, nlohmann::json>> entries;
    std::unordered_map<std::string, size_t> index;

    const nlohmann::json* Find(const std::string& key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    void Put(const std::string& key, nlohmann::json value) {
        auto [it, added] = index.try_emplace(key, entries.size());
        if (added) {
            entries.emplace_back(key, std::move(value));
        } else {
            entries[it->second].second = std::move(value);
        }
    }
    bool Erase(const std::string& key) {
        auto it = index.find(key);
        if (it == index.end()) return false;
        const size_t at = it->second;
        index.erase(it);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < entries.size(); ++i) index[entries[i].first] = i;
        return true;
    }
    void Clear() {
        entries.clear();
        index.clear();
    }
};

namespace {

std::unique_ptr<Preferences>& Slot() {
    static std::unique_ptr<Preferences> slot;
    return slot;
}

/// A free name next to `file` for a damaged copy: "<name>.damaged", then "<name>.damaged-2", ...
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::filesystem::path candidate = file.string() + ".damaged";
    std::error_code ec;
    // If existence cannot be determined, exists returns false and the loop ends with the current
    // candidate.
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) {
        candidate = file.string() + ".damaged-" + std::to_string(n);
    }
    return candidate;
}

// Each step stands before "&& ok" so that it runs even after an earlier failure; the file is thus
// closed in every case. The flush hands the buffered bytes to the system before fsync forces them
// to disk. On failure a partial file may remain, which the caller removes.
bool WriteFileDurably(const std::filesystem::path& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

/// Builds the top-level members of a preferences file straight into the store as the parser reads
/// them, and stops at the first level deeper than the limit: the parser itself keeps no recursion,
/// so neither reading nor the later writing of a hostile file can run out of stack.
class PreferencesSaxReader {
  public:
    using json = nlohmann::json;

    PreferencesSaxReader(std::function<void(const std::string&, json)> put, int maxDepth)
        : _put(std::move(put)), _maxDepth(maxDepth) {}

    bool tooDeep = false;
    bool notAnObject = false;

    bool null() { return Value(nullptr); }
    bool boolean(bool v) { return Value(v); }
    bool number_integer(json::number_integer_t v) { return Value(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Value(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return Value(v); }
    bool string(json::string_t& v) { return Value(std::move(v)); }
    bool binary(json::binary_t& v) { return Value(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(json::string_t& k) {
        if (_stack.empty()) {
            _topKey = std::move(k);
        } else {
            _stack.back().key = std::move(k);
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  private:
    struct Frame {
        json* node;
        std::string key;
    };

    // Where a value read now belongs: the member of the open container, or a top-level member.
    json* Slot(json value) {
        Frame& parent = _stack.back();
        if (parent.node->is_array()) {
            parent.node->push_back(std::move(value));
            return &parent.node->back();
        }
        json& member = (*parent.node)[parent.key];
        member = std::move(value);
        return &member;
    }

    bool Value(json value) {
        if (_depth == 0) return Reject();
        if (_stack.empty()) {
            _put(_topKey, std::move(value));
        } else {
            Slot(std::move(value));
        }
        return true;
    }

    bool Open(json container) {
        if (++_depth > _maxDepth) {
            tooDeep = true;
            return false;
        }
        if (_depth == 1) return container.is_object() || Reject();
        if (_stack.empty()) {
            _root = std::move(container);
            _stack.push_back({&_root, {}});
        } else {
            _stack.push_back({Slot(std::move(container)), {}});
        }
        return true;
    }

    bool Close() {
        --_depth;
        if (_stack.empty()) return true;
        _stack.pop_back();
        if (_stack.empty()) _put(_topKey, std::move(_root));
        return true;
    }

    bool Reject() {
        notAnObject = true;
        return false;
    }

    std::function<void(const std::string&, json)> _put;
    int _maxDepth;
    int _depth = 0;
    std::string _topKey;
    json _root;
    std::vector<Frame> _stack;
};

}  // namespace

Preferences& Preferences::Instance() {
    std::unique_ptr<Preferences>& slot = Slot();
    if (!slot) {
        // The folder is read only here, so a change of the persistent-data path has no effect on a
        // store already open.
        slot = std::make_unique<Preferences>(std::filesystem::path(Platform::PersistentDataPath()) /
                                             "Preferences.json");
    }
    return *slot;
}

bool Preferences::HasInstance() {
    return Slot() != nullptr;
}

void Preferences::ResetInstance() {
    Slot().reset();
}

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)), _values(std::make_unique<Values>()) {
    Load();
}

// Defined here because the header only forward-declares the JSON type, and unique_ptr needs the
// complete type to delete it.
Preferences::~Preferences() = default;

void Preferences::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) return;
    const uintmax_t size = std::filesystem::file_size(_file, ec);
    if (!ec && size > kMaxFileBytes) {
        MoveAside("is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return;
    }
    std::ifstream in(_file, std::ios::binary);
    std::stringstream text;
    if (in.is_open()) text << in.rdbuf();
    if (ec || !in.is_open() || in.bad()) {
        _keepDamagedFile = true;
        Debug::LogError("Preferences file " + _file.string() + " cannot be read; starting empty");
        return;
    }
    PreferencesSaxReader reader([this](const std::string& key, nlohmann::json value) { _values->Put(key, std::move(value)); },
                                kMaxDepth);
    const std::string content = text.str();
    if (nlohmann::json::sax_parse(content, &reader)) return;
    _values->Clear();
    MoveAside(reader.tooDeep      ? "is nested deeper than " + std::to_string(kMaxDepth) + " levels"
              : reader.notAnObject ? "does not hold an object"
                                   : "is not valid JSON");
}

void Preferences::MoveAside(const std::string& reason) {
    std::error_code ec;
    std::filesystem::path aside = AsideName(_file);
    std::filesystem::rename(_file, aside, ec);
    if (ec) {
        _keepDamagedFile = true;
        Debug::LogError("Preferences file " + _file.string() + " is damaged (it " + reason +
                        ") and could not be moved aside (" + ec.message() +
                        "); starting empty and leaving the file as it is");
    } else {
        Debug::LogError("Preferences file " + _file.string() + " is damaged (it " + reason + "); moved to " +
                        aside.string() + " and starting empty");
    }
}

int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) const {
    const nlohmann::json* value = _values->Find(key);
    if (!value || !value->is_number_integer()) return defaultValue;
    if (value->is_number_unsigned()) {
        auto v = value->get<uint64_t>();
        return v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? static_cast<int32_t>(v)
                                                                               : defaultValue;
    }
    auto v = value->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return defaultValue;
    return static_cast<int32_t>(v);
}

void Preferences::SetInt(const std::string& key, int32_t value) {
    _values->Put(key, value);
    _dirty = true;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    const nlohmann::json* value = _values->Find(key);
    if (!value || !value->is_string()) return defaultValue;
    return value->get<std::string>();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    _values->Put(key, value);
    _dirty = true;
}

bool Preferences::HasKey(const std::string& key) const {
    return _values->Find(key) != nullptr;
}

void Preferences::DeleteKey(const std::string& key) {
    if (_values->Erase(key)) _dirty = true;
}

void Preferences::DeleteAll() {
    if (_values->entries.empty()) return;
    _values->Clear();
    _dirty = true;
}

bool Preferences::Save() {
    if (!_dirty) return true;
    if (_keepDamagedFile) {
        Debug::LogError("Preferences not saved: " + _file.string() + " is a damaged file that was kept");
        return false;
    }
    std::error_code ec;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
    if (!std::exchange(_cleanedTemps, true)) TempFiles::RemoveStale(_file.parent_path());
    const std::filesystem::path temp = TempFiles::UniquePathFor(_file);
    // One entry a line. Invalid UTF-8 in a string value is replaced rather than failing the whole save.
    constexpr auto kReplace = nlohmann::json::error_handler_t::replace;
    std::string text = "{";
    for (size_t i = 0; i < _values->entries.size(); ++i) {
        const auto& [key, value] = _values->entries[i];
        text += i == 0 ? "\n  " : ",\n  ";
        text += nlohmann::json(key).dump(-1, ' ', false, kReplace);
        text += ": ";
        text += value.dump(-1, ' ', false, kReplace);
    }
    text += _values->entries.empty() ? "}" : "\n}";
    if (!WriteFileDurably(temp, text)) {
        Debug::LogError("Preferences could not be written to " + temp.string());
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, _file, ec);
    if (ec) {
        Debug::LogError("Preferences could not replace " + _file.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    _dirty = false;
    browser::FlushStorage();
    return true;
}

}  // namespace engine
