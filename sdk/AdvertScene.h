#pragma once

#include <cstdint>

/// Where an advert is placed; the SDK's advert configuration picks the advert type per scene.
enum class AdvertScene : int32_t {
    treasure = 0,  // a treasure reward (box, normal result)
    lucky = 1,     // a lucky reward (wheel spin, doubled result)
};
