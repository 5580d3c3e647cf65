#include "engine/TempFiles.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {
namespace {

std::atomic<unsigned long> gTempFileCounter{0};

// The process id in a name "<anything>.<pid>-<n>.tmp", or 0 when the name is not of that form.
long TempFileOwner(std::string_view name) {
    constexpr std::string_view kSuffix = ".tmp";
    if (!name.ends_with(kSuffix)) return 0;
    name.remove_suffix(kSuffix.size());
    const size_t dash = name.rfind('-');
    const size_t dot = name.rfind('.', dash);
    if (dash == std::string_view::npos || dot == std::string_view::npos || dash <= dot + 1) return 0;
    const std::string_view counter = name.substr(dash + 1);
    if (counter.empty() || counter.find_first_not_of("0123456789") != std::string_view::npos) return 0;
    long pid = 0;
    const std::string_view digits = name.substr(dot + 1, dash - dot - 1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return 0;
    return pid;
}

bool ProcessRuns(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

std::filesystem::path TempFiles::UniquePathFor(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    temp += "." + std::to_string(::getpid()) + "-" + std::to_string(++gTempFileCounter) + ".tmp";
    return temp;
}

void TempFiles::RemoveStale(const std::filesystem::path& dir) {
    std::error_code ec;
    std::vector<std::filesystem::path> stale;
    const long self = ::getpid();
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const long owner = TempFileOwner(entry.path().filename().string());
        if (owner == 0 || !entry.is_regular_file(ec)) continue;
        if (owner == self || !ProcessRuns(owner)) stale.push_back(entry.path());
    }
    for (const auto& file : stale) std::filesystem::remove(file, ec);
}

}  // namespace engine
