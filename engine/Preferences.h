#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// Key-value preferences: 32-bit integers and strings by key, kept in a small JSON file.
/// Changes live in memory until Save(), which the application also calls when it is
/// paused, loses focus or quits. Main thread only.
class Preferences {
  public:
    /// The game's store, "Preferences.json" in the persistent-data folder, opened on first use.
    static Preferences& Instance();
    static bool HasInstance();
    /// Forgets the game's store without saving; the next Instance() reopens the file (tests).
    static void ResetInstance();

    /// A preferences file larger than this, or nested deeper than kMaxDepth, counts as damaged: the
    /// game writes a few dozen flat entries.
    static constexpr uintmax_t kMaxFileBytes = 1u << 20;
    static constexpr int kMaxDepth = 32;

    /// Reads `file` in time linear in its size. A file that cannot be parsed, or is too large or too
    /// deep, is logged and moved aside, and the store starts empty; one that cannot be read is
    /// logged and left in place, and the store then never writes it.
    explicit Preferences(std::filesystem::path file);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// The stored integer, or `defaultValue` when the key is absent or holds another kind of value.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    void SetInt(const std::string& key, int32_t value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Writes the file if anything changed: a temporary file, flushed to disk, renamed over
    /// the old one. Returns false (logged) when it could not be written.
    bool Save();
    bool HasUnsavedChanges() const { return _dirty; }
    const std::filesystem::path& FilePath() const { return _file; }

  private:
    struct Values;
    void Load();
    void MoveAside(const std::string& reason);

    std::filesystem::path _file;
    std::unique_ptr<Values> _values;
    bool _dirty = false;
    // Set when a damaged or unreadable file stays in place: saving would overwrite it.
    bool _keepDamagedFile = false;
    bool _cleanedTemps = false;
};

}  // namespace engine
