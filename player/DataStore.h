#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/IDataStore.h"
#include "player/JsonUtil.h"

/// The save store's front: records to JSON text and back, through one back end (`dsImpl`,
/// DS_Android below the platform's persistent-data directory unless another was installed). A record type
/// provides to_json/from_json (see JsonUtil) and `static std::string_view TypeName()`.
class DataStore {
  public:
    /// The record saved under `key`, built with its fresh values and filled from the file; nothing
    /// when there is no file (silently) or when the file cannot be used (logged, file moved aside).
    template <class T>
    static std::optional<T> Read(const std::string& key, T fresh = T{}) {
        std::optional<std::string> text = Backend().Read(key);
        if (!text) return std::nullopt;
        if (std::optional<std::string> error = JsonUtil::TryFill(*text, fresh)) {
            ReportUnparsable(key, *error);
            return std::nullopt;
        }
        return fresh;
    }

    /// Saves `record` under `key`; a null record is ignored. True when the file was written, or handed
    /// to the store's writer (whose failures are logged).
    template <class T>
    static bool Write(const std::string& key, const T* record) {
        if (!record) return false;
        return WriteText(key, JsonUtil::SerializeObject(*record), T::TypeName());
    }
    template <class T>
    static bool Write(const std::string& key, const T& record) {
        return Write(key, &record);
    }

    static bool IsFileExist(const std::string& key);
    /// Returns once every save handed over so far is on the disk.
    static void Flush();

    /// The keys whose latest write failed, sorted: what they hold in memory is not on disk. The
    /// programs report it at exit, so a run that could save nothing does not pass for a good one.
    static std::vector<std::string> UnsavedKeys();
    /// Forgets the write results so far (a new launch in the same process).
    static void ForgetWriteResults();

    /// Installs the back end (tests, or a platform with another folder); nullptr restores the default.
    static void SetDataStore(std::unique_ptr<IDataStore> impl);
    static IDataStore& GetDataStore() { return Backend(); }

  private:
    static IDataStore& Backend();
    static bool WriteText(const std::string& key, std::string_view json, std::string_view typeName);
    static void ReportUnparsable(const std::string& key, const std::string& message);

    static inline std::unique_ptr<IDataStore> dsImpl;
    static inline std::map<std::string, bool> _lastWriteOk;
};
