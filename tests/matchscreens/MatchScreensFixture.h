#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/driver/Driver.h"
#include "player/ItemInfo.h"

namespace engine {
class GameObject;
}

/// The game booted to the home screen through the headless driver on a manual clock, with the
/// desktop stand-in of the host SDK (adverts close by themselves after `advertSeconds`), the
/// analytics events it recorded, the sounds played and the GameOver broadcasts counted.
class MatchScreensTest : public ::testing::Test {
protected:
    static constexpr double kAdvertSeconds = 2;

    void SetUp() override;
    void TearDown() override;

    /// Launches (with extra "--sdk-<name>=<value>" flags) and runs until the home screen shows.
    void Boot(std::vector<std::string> sdkArgs = {});
    /// Every advert request fails to fill from now on.
    void FailAdverts();

    static std::vector<std::string> EventNames();
    static int CountEvent(const std::string& name);
    /// How many interstitial and rewarded adverts the game asked the SDK for.
    static int AdvertRequests();
    /// How often the named sound has been played since the last ClearSounds().
    int CountSound(const std::string& name);
    void ClearSounds();
    /// The kind of advert the stand-in is showing: "INT", "RV", "Page", or "" for none.
    static std::string ShowingAdvert();

    /// Saves a screenshot below the build folder and returns its path.
    std::filesystem::path Shot(const std::string& name);

    engine::GameObject* Find(const std::string& path);
    bool IsActive(const std::string& path);
    std::string Text(const std::string& path);

    Driver driver;
    std::filesystem::path dataDir;
    int gameOvers = 0;
    std::vector<std::string> lines;

private:
    int _hook = 0;
};
