/*
 * Reads the SDK's four flags once, at construction, while replacement pages are asked of the Java
 * object at each call. A missing settings object and a missing page both come back as nullopt.
 */
#include "sdk/AppLuckConfig.h"

AppLuckConfig::AppLuckConfig(engine::JavaObject config) : _config(std::move(config)) {
    appLuckOpen = _config.Call<int32_t>("getAppLuckOpen");
    appLuckAllOpen = _config.Call<int32_t>("getAppLuckAllOpen");
    intAllReplace = _config.Call<int32_t>("getIntAllReplace");
    rvAllReplace = _config.Call<int32_t>("getRvAllReplace");
}

std::optional<ReplaceConfig> AppLuckConfig::getIntReplaceContent() const {
    return Ask("getIntReplaceContent");
}

std::optional<ReplaceConfig> AppLuckConfig::getRvReplaceContent() const {
    return Ask("getRvReplaceContent");
}

std::optional<ReplaceConfig> AppLuckConfig::Ask(const char* method) const {
    // Tested before the call, since there is no Java object to ask.
    if (_config.IsNull()) return std::nullopt;
    engine::JavaObject content = _config.Call<engine::JavaObject>(method);
    if (content.IsNull()) return std::nullopt;
    return ReplaceConfig::FromJava(content);
}
