/*
 * Copies the SDK's Java settings object into a plain struct, one getter call per member, and
 * formats that struct as text.
 */
#include "sdk/AdvertConfig.h"

AdvertConfig AdvertConfig::FromJava(const engine::JavaObject& config) {
    AdvertConfig out;
    out.treasure = config.Call<std::string>("getTreasure");
    out.lucky = config.Call<std::string>("getLucky");
    out.intCd = config.Call<int32_t>("getIntCd");
    return out;
}

std::string AdvertConfig::ToString() const {
    return "treasure: " + treasure + ", lucky: " + lucky + ", intCd: " + std::to_string(intCd);
}
