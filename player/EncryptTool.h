#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

/// The save files' cipher: AES-256-CBC with PKCS#7 padding under the build settings' save key,
/// Base64 text outside, and a 16-character random prefix in front of the plain text so that two
/// saves of one record never look alike. The key is derived once, on first use.
class EncryptTool {
  public:
    enum class DecryptStatus { Ok, NoKey, BadBase64, BadCipher, BadText };

    /// Derives the AES key and vector from the save key; true when a usable key is present.
    /// A missing or malformed key is logged once and leaves encryption and decryption failing.
    static bool InitEncoding();

    /// Base64 text of the encrypted (prefix + rawString), or nothing without a usable key.
    static std::optional<std::string> Encrypt(std::string_view rawString);
    /// The plain text without its prefix, or nothing when the text does not decode or decrypt.
    static std::optional<std::string> Decrypt(std::string_view encString);
    /// Decrypt with the reason of a failure; `plain` is set only on success.
    static DecryptStatus TryDecrypt(std::string_view encString, std::string& plain);
    static std::string_view StatusText(DecryptStatus status);

    /// Forgets the derived key; the next use derives it again from `keyText`, or from the build
    /// settings when none is given. For tests and for a settings reload.
    static void Reset(std::optional<std::string> keyText = std::nullopt);

    /// Standard Base64 (with "=" padding, no line breaks).
    static std::string ToBase64(std::string_view bytes);
    /// Strict Base64 decoding; trailing line breaks and spaces are tolerated, nothing else is.
    static std::optional<std::string> FromBase64(std::string_view text);

    class RandomStringGenerator {
      public:
        static constexpr std::string_view baseStr = "abcdefghijklmnopqrstuvwxyz0123456789";

        /// `length` characters drawn uniformly from baseStr by a freshly seeded generator.
        static std::string GetRandomStringByLength(int length);
        static std::string GetRandomStringByLength(int length, std::mt19937& generator);
    };

    static constexpr int kPrefixLength = 16;

  private:
    static inline std::optional<std::string> _keyOverride;
    static inline std::string sKey;
    static inline std::string realKey;
    static inline std::string sIV;
    static inline bool initialized = false;
    static inline bool _usable = false;
};
