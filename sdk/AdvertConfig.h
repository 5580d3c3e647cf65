#pragma once

#include <cstdint>
#include <string>

#include "engine/bridge/JavaObject.h"

/// The SDK's advert settings, fetched once by KelmorAndroid::init.
struct AdvertConfig {
    /// The advert type text "INT" means an interstitial; every other text a rewarded advert.
    static constexpr const char* kInterstitial = "INT";

    std::string treasure;  // advert type for the treasure scene
    std::string lucky;     // advert type for the lucky scene
    int32_t intCd = 0;     // interstitial cool-down, seconds

    /// Read with "getTreasure", "getLucky" and "getIntCd".
    static AdvertConfig FromJava(const engine::JavaObject& config);
    /// "treasure: INT, lucky: RV, intCd: 30".
    std::string ToString() const;
};
