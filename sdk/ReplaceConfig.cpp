/*
 * Copies an SDK page description into a plain struct, with one bridge call per field.
 */
#include "sdk/ReplaceConfig.h"

ReplaceConfig ReplaceConfig::FromJava(const engine::JavaObject& content) {
    ReplaceConfig out;
    out.url = content.Call<std::string>("getUrl");
    out.mode = content.Call<int32_t>("getMode");
    out.times = content.Call<int32_t>("getTimes");
    return out;
}
