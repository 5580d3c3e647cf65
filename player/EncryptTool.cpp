/*
 * Turns save text into encrypted Base64 text and back, with the key state held in static members
 * shared by both directions. Encrypt and TryDecrypt first call InitEncoding, which derives key and
 * vector once and remembers failure as well as success. Encryption sends prefix and text through
 * RunCipher, then ToBase64; decryption undoes this in reverse, and the step that fails decides the
 * status. Reset clears the state so that the next use derives it again.
 */
#include "player/EncryptTool.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>
#include <vector>

#include "player/Utf8.h"
#include "shell/BuildSettings.h"
#include "shell/MyLog.h"

using Framework::MyLog;

namespace {

constexpr size_t kKeyBytes = 32;
constexpr size_t kBlockBytes = 16;

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

bool IsBase64Symbol(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Overwrites the bytes before dropping them, as clear() alone would leave key material in the
// buffer.
void Wipe(std::string& secret) {
    if (!secret.empty()) OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

// One pass of AES-256-CBC over `input`; `encrypt` false checks and strips the PKCS#7 padding.
std::optional<std::string> RunCipher(bool encrypt, std::string_view key, std::string_view iv,
                                     std::string_view input) {
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    // OpenSSL gets bare pointers and reads 32 key bytes and 16 vector bytes from them, so both
    // lengths must already hold; InitEncoding sees to that.
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Encryption pads by 1 to 16 bytes, hence the spare block: 36 input bytes get a 52-byte
    // buffer, Update writes 32, Final writes 16, and the result is cut to 48.
    std::string out(input.size() + kBlockBytes, '\0');
    int written = 0;
    int finalWritten = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + written, &finalWritten) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(finalWritten));
    return out;
}

}  // namespace

std::string EncryptTool::ToBase64(std::string_view bytes) {
    // Each started group of 3 bytes becomes 4 characters, and EVP_EncodeBlock adds a terminating
    // NUL: 48 bytes need 64 + 1, and the resize to the returned 64 drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> EncryptTool::FromBase64(std::string_view text) {
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    // The closing padding is left out of this check, so "=" in another place, or a space or line
    // break inside the text, is refused.
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Symbol(text[i])) return std::nullopt;
    if (text.empty()) return std::string();
    std::string out(text.size() / 4 * 3, '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0 || static_cast<size_t>(n) != out.size()) return std::nullopt;
    // EVP_DecodeBlock turns padding into zero bytes: 44 characters with one "=" decode to 33
    // bytes, and cutting one leaves the 32 of a key.
    out.resize(out.size() - padding);
    return out;
}

bool EncryptTool::InitEncoding() {
    if (initialized) return _usable;
    // Set before the checks, so a bad key is logged once and later calls return the stored false
    // until Reset.
    initialized = true;
    _usable = false;
    sKey = _keyOverride ? *_keyOverride : Framework::BuildSettings::Instance().GetString("saveKey");
    if (sKey.empty()) {
        MyLog::LogError("The build settings hold no \"saveKey\": saves can be neither written nor read");
        return false;
    }
    std::optional<std::string> decoded = FromBase64(sKey);
    if (!decoded || decoded->size() != kKeyBytes || !Utf8::IsValid(*decoded)) {
        if (decoded) Wipe(*decoded);
        MyLog::LogError(
            "The save key is not the Base64 text of 32 UTF-8 bytes: saves can be neither written nor read");
        return false;
    }
    realKey = std::move(*decoded);
    // The vector is the key's first 16 characters, which must also be its first 16 bytes; one
    // two-byte character among them would put this offset at 17, and the key is refused.
    std::optional<size_t> ivEnd = Utf8::OffsetOfCharacter(realKey, kBlockBytes);
    if (!ivEnd || *ivEnd != kBlockBytes) {
        Wipe(realKey);
        MyLog::LogError(
            "The save key's first 16 characters are not single bytes: saves can be neither written nor read");
        return false;
    }
    sIV = realKey.substr(0, kBlockBytes);
    _usable = true;
    return true;
}

void EncryptTool::Reset(std::optional<std::string> keyText) {
    Wipe(sKey);
    Wipe(realKey);
    Wipe(sIV);
    _keyOverride = std::move(keyText);
    initialized = false;
    _usable = false;
}

std::optional<std::string> EncryptTool::Encrypt(std::string_view rawString) {
    if (!InitEncoding()) return std::nullopt;
    // The prefix fills exactly the first 16-byte block. CBC chains each block into the next, so a
    // new prefix changes the blocks after it too, although key and vector stay the same.
    std::string plain = RandomStringGenerator::GetRandomStringByLength(kPrefixLength);
    plain.append(rawString);
    std::optional<std::string> cipher = RunCipher(true, realKey, sIV, plain);
    if (!cipher) {
        MyLog::LogError("Save encryption failed in the cipher library");
        return std::nullopt;
    }
    return ToBase64(*cipher);
}

// The key is checked before the text, so NoKey says nothing about the content; FileDataStore::Read
// relies on this to leave such a file in place.
EncryptTool::DecryptStatus EncryptTool::TryDecrypt(std::string_view encString, std::string& plain) {
    if (!InitEncoding()) return DecryptStatus::NoKey;
    std::optional<std::string> cipher = FromBase64(encString);
    if (!cipher) return DecryptStatus::BadBase64;
    if (cipher->empty() || cipher->size() % kBlockBytes != 0) return DecryptStatus::BadCipher;
    std::optional<std::string> text = RunCipher(false, realKey, sIV, *cipher);
    if (!text) return DecryptStatus::BadCipher;
    while (!text->empty() && text->back() == '\0') text->pop_back();
    if (!Utf8::IsValid(*text)) return DecryptStatus::BadText;
    // Counted in characters, which for Encrypt's ASCII prefix equals 16 bytes.
    std::optional<size_t> bodyStart = Utf8::OffsetOfCharacter(*text, kPrefixLength);
    if (!bodyStart) return DecryptStatus::BadText;
    plain = text->substr(*bodyStart);
    return DecryptStatus::Ok;
}

std::optional<std::string> EncryptTool::Decrypt(std::string_view encString) {
    std::string plain;
    if (TryDecrypt(encString, plain) != DecryptStatus::Ok) return std::nullopt;
    return plain;
}

std::string_view EncryptTool::StatusText(DecryptStatus status) {
    switch (status) {
        case DecryptStatus::Ok:
            return "ok";
        case DecryptStatus::NoKey:
            return "no usable save key";
        case DecryptStatus::BadBase64:
            return "not Base64 text";
        case DecryptStatus::BadCipher:
            return "does not decrypt under the save key";
        case DecryptStatus::BadText:
            return "decrypts to no valid text";
    }
    return "unknown";
}

std::string EncryptTool::RandomStringGenerator::GetRandomStringByLength(int length) {
    // Seeded afresh from the system's entropy each time, so no two saves share a prefix sequence.
    std::random_device entropy;
    std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
    std::mt19937 generator(seed);
    return GetRandomStringByLength(length, generator);
}

std::string EncryptTool::RandomStringGenerator::GetRandomStringByLength(int length, std::mt19937& generator) {
    std::string out;
    if (length <= 0) return out;
    out.reserve(static_cast<size_t>(length));
    std::uniform_int_distribution<size_t> pick(0, baseStr.size() - 1);
    for (int i = 0; i < length; ++i) out.push_back(baseStr[pick(generator)]);
    return out;
}
