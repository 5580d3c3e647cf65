#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

/// The save store's back end: maps a key to its encrypted file.
class IDataStore {
  public:
    virtual ~IDataStore() = default;

    /// The decrypted text of the key's file. Nothing when there is no file; nothing as well when the
    /// file does not decode or decrypt, in which case it has been logged and moved aside. A file that
    /// exists but cannot be read (an I/O or permission error, not a regular file) is not damaged: it
    /// is logged, left where it is, and the key is not written for the rest of the session.
    virtual std::optional<std::string> Read(const std::string& key) = 0;
    /// Encrypts `value` and makes it the whole content of the key's file; false (and logged) when the
    /// file could not be written, in which case the previous file is untouched.
    virtual bool Write(const std::string& key, std::string_view value) = 0;
    /// Returns once every write handed over so far is on the disk.
    virtual void Flush() {}
    /// The keys whose latest write, handed to a background writer, did not reach the disk; waits for
    /// the writer first. A synchronous store reports its failures through Write itself.
    virtual std::set<std::string> FailedWrites() { return {}; }
    /// The keys whose file could not be read this session and are therefore not written.
    virtual std::set<std::string> UnreadableKeys() const { return {}; }
    virtual bool IsFileExist(const std::string& key) = 0;
    /// Renames the key's file to a time-stamped name beside it, so a fresh record can take its
    /// place while the old content is kept; logs `reason`.
    virtual void MoveAside(const std::string& key, std::string_view reason) = 0;
};
