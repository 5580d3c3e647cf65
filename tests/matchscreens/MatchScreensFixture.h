#pragma once

#include <string>
#include <vector>

#include "player/ItemInfo.h"
#include "tests/support/DriverFixture.h"

namespace engine {
class GameObject;
}

/// The game booted to the home screen through the headless driver on a wall clock pinned in UTC,
/// with the desktop stand-in of the host SDK (adverts close by themselves after `kAdvertSeconds`),
/// the analytics events it recorded, the sounds played and the GameOver broadcasts counted.
class MatchScreensTest : public testsupport::DriverFixture {
protected:
    static constexpr double kAdvertSeconds = 2;

    MatchScreensTest();

    /// Launches (with extra "--sdk-<name>=<value>" flags) and runs until the home screen shows.
    void Boot(std::vector<std::string> sdkArgs = {});
    /// Every advert request fails to fill from now on.
    void FailAdverts();

    /// How many interstitial and rewarded adverts the game asked the SDK for.
    static int AdvertRequests();
    /// How often the named sound has been played since the last ClearSounds().
    int CountSound(const std::string& name);
    void ClearSounds();
    /// The kind of advert the stand-in is showing: "INT", "RV", "Page", or "" for none.
    static std::string ShowingAdvert();

    engine::GameObject* Find(const std::string& path);
    std::string Text(const std::string& path);

    int gameOvers = 0;
};
