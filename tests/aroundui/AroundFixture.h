#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/driver/Driver.h"
#include "engine/LocalClock.h"

/// The game booted to the home screen through the headless driver, on a pinned wall clock (UTC+2)
/// with a fresh data folder; screenshots go below the build's test folder.
class AroundFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Launches (options changed by `adjust` when given) and runs until the home screen is up.
    void BootToHome(const std::function<void(DriverOptions&)>& adjust = {});
    /// Shows a screen and runs until it has finished opening.
    void Open(const std::string& name, std::any data = {});
    /// Whether the screen is shown (or at the front of the pop-up queue) and done opening.
    static bool Shown(const std::string& name);
    /// Saves a screenshot under the test output folder and returns its path.
    std::filesystem::path Shot(const std::string& name);
    int64_t LocalMillis(int year, int month, int day, int hour, int minute = 0) const;

    std::filesystem::path dataDir;
    std::shared_ptr<engine::ManualLocalClock> wallClock;
    std::vector<std::string> lines;
    Driver driver;

private:
    int _hook = 0;
};
