/*
 * Gives the shell tests a clean engine world around each test, a temporary folder that lives as
 * long as its object, and readers that return a file as lines or as one string.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "tests/support/World.h"

namespace shelltest {

/// Starts and ends a test with an empty world, a fresh application and no pending jobs.
class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        ResetWorld();
    }
    void TearDown() override {
        // Resets while echo is still off, so messages logged during the teardown are not printed.
        ResetWorld();
        engine::Debug::SetEcho(true);
    }
    static void ResetWorld() { testsupport::ResetWorld(); }
};

/// A folder of its own below the system's temporary folder, removed afterwards.
class TempDir {
  public:
    explicit TempDir(const std::string& tag) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The object's address keeps two folders in the same test apart. Addresses can recur
        // between runs, so leftovers are deleted first.
        path = std::filesystem::temp_directory_path() /
               ("quadrace_" + tag + "_" + (info ? std::string(info->name()) : "x") + "_" +
                std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // The overload with an error code does not throw on a file system failure, which would end
        // the program from a destructor.
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    // A final newline adds no empty last line, so back() is the last line written.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace shelltest
