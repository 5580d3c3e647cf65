#pragma once

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/LocalClock.h"
#include "player/LocalDeviceIdentity.h"
#include "player/PlayerSystem.h"
#include "shell/EventCenter.h"
#include "shell/RandomTools.h"
#include "tests/support/LocalTime.h"
#include "tests/support/SaveFolderTest.h"

namespace economytest {

inline const std::vector<std::string>& RivalNames() {
    static const std::vector<std::string> names{"Ava", "Bo", "Cy", "Dee", "Eli"};
    return names;
}

/// Unix milliseconds of a local (UTC) date and time.
inline int64_t LocalMillis(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    return testsupport::ZonedMillis(0, year, month, day, hour, minute, second);
}

/// A fresh save folder, player record and event bus per test, a manual game clock, a pinned
/// local clock (Monday 2 March 2026, 12:00 UTC), a fixed name table and every log line captured.
class EconomyTest : public testsupport::SaveFolderTest {
protected:
    EconomyTest() : SaveFolderTest("economy2") {}

    void SetUpServices() override {
        localClock = std::make_shared<engine::ManualLocalClock>(LocalMillis(2026, 3, 2), 0);
        engine::SetLocalClock(localClock);
        Framework::EventCenter::Reset();
        Framework::RandomTools::SetUserNameSource(
            {[] { return static_cast<int>(RivalNames().size()); },
             [](int i) { return RivalNames()[static_cast<size_t>(i)]; }});
        PlayerSystem::ResetInstance();
        PlayerSystem::Instance().SetDeviceIdentity(std::make_shared<LocalDeviceIdentity>("gaid-0004f2a9"));
        PlayerSystem::Instance().SetItemKindsSource(
            [] { return std::vector<ItemType>(std::begin(kAllItemTypes), std::end(kAllItemTypes)); });
        PlayerSystem::Instance().Init();
    }

    void TearDownServices() override {
        PlayerSystem::ResetInstance();
        Framework::EventCenter::Reset();
        Framework::RandomTools::SetUserNameSource({});
        engine::SetLocalClock(nullptr);
    }

    static ::PlayerData& Record() { return PlayerSystem::Instance().PlayerData(); }

    std::shared_ptr<engine::ManualLocalClock> localClock;
};

}  // namespace economytest
