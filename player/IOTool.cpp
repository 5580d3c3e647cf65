#include "player/IOTool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/TempFiles.h"
#include "shell/MyLog.h"

using Framework::MyLog;

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

// Flushes the directory entry of a rename to the disk; a failure here only weakens durability.
void SyncDirectory(const fs::path& dir) {
    // A bare file name has an empty parent path, which stands for the current directory.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool IOTool::FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IOTool::PathExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IOTool::WriteFile(const fs::path& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Flushing before the last check brings out errors of data still held in the stream's buffer.
    if (out) out.flush();
    if (!out) {
        MyLog::LogError("Could not write file " + path.string());
        return false;
    }
    return true;
}

fs::path IOTool::TempPathFor(const fs::path& path) {
    return engine::TempFiles::UniquePathFor(path);
}

void IOTool::RemoveStaleTempFiles(const fs::path& dir) {
    engine::TempFiles::RemoveStale(dir);
}

bool IOTool::WriteAndFlush(const fs::path& path, std::string_view content) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        MyLog::LogError("Could not open " + path.string() + " for writing: " + ErrnoText());
        return false;
    }
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        // write may take only part of the data: if 4096 of 10000 bytes go out, the loop continues
        // with the remaining 5904. A call interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Logged before the close, which could overwrite errno.
            MyLog::LogError("Could not write " + path.string() + ": " + ErrnoText());
            ::close(fd);
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // The data must be on the disk before the caller renames, or a crash could leave the new name
    // on incomplete content.
    if (::fsync(fd) != 0) {
        MyLog::LogError("Could not flush " + path.string() + " to the disk: " + ErrnoText());
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        MyLog::LogError("Could not close " + path.string() + ": " + ErrnoText());
        return false;
    }
    return true;
}

bool IOTool::Rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        MyLog::LogError("Could not rename " + from.string() + " to " + to.string() + ": " + ec.message());
        return false;
    }
    // The rename itself lives in the directory, so that is flushed too, once the rename has
    // succeeded.
    SyncDirectory(to.parent_path());
    return true;
}

bool IOTool::WriteFileAtomic(const fs::path& path, std::string_view content) {
    const fs::path temp = TempPathFor(path);
    if (!WriteAndFlush(temp, content) || !Rename(temp, path)) {
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> IOTool::ReadFile(const fs::path& path, size_t maxBytes) {
    std::string content, error;
    if (ReadWholeFile(path, maxBytes, content, error) != ReadResult::Ok) return std::nullopt;
    return content;
}

IOTool::ReadResult IOTool::ReadWholeFile(const fs::path& path, size_t maxBytes, std::string& content,
                                         std::string& error) {
    content.clear();
    // Non-blocking, so a pipe at the path cannot hang the read; only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = ErrnoText();
        return ReadResult::Unreadable;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        ::close(fd);
        return ReadResult::Unreadable;
    }
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return ReadResult::TooLarge;
    }
    // The size is only a hint: read to the end, so a file that grows or lies about its size is
    // still read whole or found too large.
    content.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText();
            ::close(fd);
            content.clear();
            return ReadResult::Unreadable;
        }
        if (content.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            content.clear();
            return ReadResult::TooLarge;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadResult::Ok;
}

// False covers both a directory just created and one that could not be created; only the log tells
// them apart.
bool IOTool::CheckAndCreateFloder(const fs::path& path) {
    if (PathExists(path)) return true;
    MyLog::Log("路径文件不存在，自动创建该路径文件. Path:" + path.string());
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) MyLog::LogError("Could not create directory " + path.string() + ": " + ec.message());
    return false;
}

void IOTool::DeleteDirectory(const fs::path& path) {
    if (!PathExists(path)) {
        MyLog::Log("删除失败，未找到以下路径" + path.string());
        return;
    }
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) {
        MyLog::LogError("Could not delete " + path.string() + ": " + ec.message());
        return;
    }
    MyLog::Log("删除成功 " + path.string());
}

void IOTool::DeleteFolderFiles(const fs::path& path, std::optional<std::string> name) {
    if (!PathExists(path)) return;
    std::error_code ec;
    // Paths are collected first, so that nothing is deleted while the directory is being iterated.
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(path, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    for (const fs::path& file : files) {
        if (name && file.filename() != *name) continue;
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        // remove returns false without an error when the file is already gone; that is logged as a
        // failure too, and the loop goes on with the next file.
        if (!fs::remove(file, ec) || ec) {
            MyLog::LogError("Could not delete " + file.string() + ": " + ec.message());
            continue;
        }
        MyLog::Log(name ? "删除成功 " + path.string() + "/" + *name : "删除成功 " + path.string());
    }
}
