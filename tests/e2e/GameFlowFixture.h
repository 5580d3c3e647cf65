#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/driver/Driver.h"
#include "engine/Debug.h"
#include "engine/LocalClock.h"

/// A whole game run through the headless driver, with a pinned wall clock, a fresh data folder and
/// the console's lines collected.
class GameFlow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Launch options for the fixture's folder and clock.
    DriverOptions Options() const;
    /// Launches with Options() (changed by `adjust` when given) and fails the test if that fails.
    void Launch(const std::function<void(DriverOptions&)>& adjust = {});
    /// Runs until start-up has finished and the game scene shows the home screen.
    void BootToHome();

    /// The analytics events the SDK stand-in recorded, by name, in order.
    static std::vector<std::string> EventNames();
    int CountLines(std::string_view part) const;
    /// Index of the first collected line containing `part`, or -1.
    int FirstLine(std::string_view part) const;
    /// Local calendar time in the fixture's zone (UTC+2) as Unix milliseconds.
    int64_t LocalMillis(int year, int month, int day, int hour, int minute = 0) const;

    std::filesystem::path dataDir;
    std::shared_ptr<engine::ManualLocalClock> wallClock;
    std::vector<std::string> lines;
    Driver driver;

private:
    int _hook = 0;
};
