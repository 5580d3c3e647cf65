#pragma once

#include <cstdint>
#include <string>

#include "engine/bridge/JavaObject.h"

/// An interactive advert page that the SDK puts in place of an advert; its values go back
/// unchanged to KelmorAndroid::openUrl.
struct ReplaceConfig {
    std::string url;
    int32_t mode = 0;
    int32_t times = 0;

    /// Read with "getUrl", "getMode" and "getTimes".
    static ReplaceConfig FromJava(const engine::JavaObject& content);
};
