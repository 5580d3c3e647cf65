#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The save store's back end: maps a key to its encrypted file.
class IDataStore {
  public:
    virtual ~IDataStore() = default;

    /// The decrypted text of the key's file. Nothing when there is no file; nothing as well when the
    /// file does not decode or decrypt, in which case it has been logged and moved aside.
    virtual std::optional<std::string> Read(const std::string& key) = 0;
    /// Encrypts `value` and makes it the whole content of the key's file; false (and logged) when the
    /// file could not be written, in which case the previous file is untouched.
    virtual bool Write(const std::string& key, std::string_view value) = 0;
    virtual bool IsFileExist(const std::string& key) = 0;
    /// Renames the key's file to a time-stamped name beside it, so a fresh record can take its
    /// place while the old content is kept; logs `reason`.
    virtual void MoveAside(const std::string& key, std::string_view reason) = 0;
};
