#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/Driver.h"
#include "engine/LocalClock.h"

namespace testsupport {

/// The whole game run through the headless driver: a fresh data folder per test, a wall clock
/// pinned to Thursday 5 March 2026, 10:00 local time, and every console line collected. The suites
/// that drive the game derive their fixtures from this one.
class DriverFixture : public ::testing::Test {
protected:
    /// `tag` names the data folder ("quadrace-<tag>-<pid>-<suite>-<test>" in the temporary folder);
    /// `zoneMinutes` is the wall clock's offset from UTC.
    explicit DriverFixture(std::string tag, int zoneMinutes = 120);

    void SetUp() override;
    /// Shuts the game down and removes the data folder (kept when QUADRACE_KEEP_E2E_FILES=1).
    void TearDown() override;

    /// Launch options for the fixture's data folder, screenshot folder and wall clock.
    DriverOptions Options() const;
    /// Launches with Options() (changed by `adjust` when given) and fails the test if that fails.
    void Launch(const std::function<void(DriverOptions&)>& adjust = {});
    /// Runs until start-up has finished and the game scene shows the home screen, then lets its
    /// open animation end.
    void BootToHome(double timeoutSeconds = 5);
    /// Launch() then BootToHome().
    void LaunchToHome(const std::function<void(DriverOptions&)>& adjust = {}, double timeoutSeconds = 5);

    /// Whether the screen is shown (or at the front of the pop-up queue) and done opening.
    static bool Shown(const std::string& name);
    /// Whether the node at `path` (as Driver::Find takes it) is there and active.
    bool IsActive(const std::string& path);
    /// Saves a screenshot (below the screenshot folder) and returns its path; fails the test when
    /// none was written.
    std::filesystem::path Shot(const std::string& name);

    /// The analytics events the SDK stand-in recorded, by name, in order.
    static std::vector<std::string> EventNames();
    static int CountEvent(const std::string& name);
    /// How many collected console lines contain `part`.
    int CountLines(std::string_view part) const;
    /// Index of the first collected line containing `part`, or -1.
    int FirstLine(std::string_view part) const;
    /// A calendar time in the wall clock's zone as Unix milliseconds.
    int64_t LocalMillis(int year, int month, int day, int hour, int minute = 0) const;

    std::filesystem::path dataDir;
    /// Where screenshots go; empty: "shots" in the data folder.
    std::filesystem::path screenshotDir;
    std::shared_ptr<engine::ManualLocalClock> wallClock;
    std::vector<std::string> lines;
    Driver driver;

private:
    std::string _tag;
    int _zoneMinutes;
    int _hook = 0;
};

}  // namespace testsupport
