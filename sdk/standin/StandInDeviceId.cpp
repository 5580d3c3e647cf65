#include "sdk/standin/StandInDeviceId.h"

#include <array>
#include <fstream>
#include <random>
#include <system_error>

#include "shell/MyLog.h"

namespace {

std::string NewStandInDeviceId() {
    std::random_device entropy;
    std::array<unsigned char, 16> bytes{};
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(entropy() & 0xFF);
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 0x0F];
    }
    return id;
}

}  // namespace

bool StandInDeviceId::IsWellFormed(const std::string& id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return id.find_first_not_of("0-") != std::string::npos;
}

std::string StandInDeviceId::LoadOrCreate(const std::filesystem::path& dataDir) {
    namespace fs = std::filesystem;
    const fs::path file = dataDir / kFileName;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::ifstream in(file);
        std::string id;
        std::getline(in, id);
        if (IsWellFormed(id)) return id;
        Framework::MyLog::LogWarning("The device id in " + file.string() +
                                     " is not well formed; a new one replaces it");
    }
    const std::string id = NewStandInDeviceId();
    fs::create_directories(dataDir, ec);
    ec.clear();  // a folder that cannot be made shows as a failed write below
    // Written beside and renamed over, so a crash never leaves half an id behind.
    const fs::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << id << '\n';
        out.flush();
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        Framework::MyLog::LogWarning("The device id could not be kept in " + dataDir.string() +
                                     "; this run uses a fresh one");
    }
    return id;
}
