/*
 * Gives save tests a private environment and takes it down again. Set-up makes a temporary folder,
 * loads the development settings, resets the encryption key, installs a store on that folder and
 * starts collecting log lines; the helpers then find save files and count messages. Settings, key,
 * store and log hooks are global, so these tests can't share a process in parallel.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "player/DS_Android.h"
#include "player/DataStore.h"
#include "player/EncryptTool.h"
#include "shell/BuildSettings.h"

/// A fresh save folder per test, the development save key, and every log line captured.
class SaveTestBase : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        std::random_device rd;
        // Two random numbers keep test processes that run side by side out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() /
               ("quadrace-save-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(root);
        Framework::BuildSettings::Instance().Load(std::filesystem::path(QUADRACE_SOURCE_DIR) / "assets" /
                                                  "settings" / "settings.dev.json");
        EncryptTool::Reset();
        DataStore::SetDataStore(std::make_unique<DS_Android>(root));
        hook = engine::Debug::AddThreadedHook(
            [this](const std::string& text, const std::string&, engine::LogSeverity severity) {
                logs.push_back(text);
                severities.push_back(severity);
            });
    }

    void TearDown() override {
        // The hook writes into this object, so it must be gone before the fixture is destroyed.
        engine::Debug::RemoveHook(hook);
        DataStore::SetDataStore(nullptr);
        EncryptTool::Reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        engine::Debug::SetEcho(true);
    }

    std::filesystem::path SaveDir() const { return root / "Saving"; }
    std::filesystem::path SaveFile(const std::string& key) const { return SaveDir() / (key + ".dat"); }

    /// The files of the save folder, by name.
    std::vector<std::string> SaveDirFiles() const {
        std::vector<std::string> names;
        std::error_code ec;
        // With the error code, a folder that doesn't exist gives an empty list instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(SaveDir(), ec))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, and tests compare the whole list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Counts matching lines, not occurrences: a line holding the text twice counts once.
    size_t CountLogs(std::string_view needle) const {
        return static_cast<size_t>(std::count_if(
            logs.begin(), logs.end(), [&](const std::string& l) { return l.find(needle) != l.npos; }));
    }

    std::filesystem::path root;
    int hook = 0;
    std::vector<std::string> logs;
    std::vector<engine::LogSeverity> severities;
};
