#pragma once

#include <cstdint>
#include <optional>

#include "engine/bridge/JavaObject.h"
#include "sdk/ReplaceConfig.h"

/// The SDK's interactive-advert settings. The SDK object is kept so that the replacement
/// questions always reach the SDK's current answer.
class AppLuckConfig {
public:
    /// Keeps `config` and reads its four flags.
    explicit AppLuckConfig(engine::JavaObject config);

    /// The page replacing interstitials right now, or nullopt when they are not replaced.
    std::optional<ReplaceConfig> getIntReplaceContent() const;
    /// The page replacing rewarded adverts right now, or nullopt.
    std::optional<ReplaceConfig> getRvReplaceContent() const;

    int32_t appLuckOpen = 0;
    int32_t appLuckAllOpen = 0;
    int32_t intAllReplace = 0;
    int32_t rvAllReplace = 0;

private:
    std::optional<ReplaceConfig> Ask(const char* method) const;

    engine::JavaObject _config;
};
