/*
 * Answers the player record's device questions through the KelmorAndroid singleton, copying the
 * format view into a string first.
 */
#include "sdk/KelmorDeviceIdentity.h"

#include "sdk/KelmorAndroid.h"

std::string KelmorDeviceIdentity::GetGaid() {
    return KelmorAndroid::Instance().GetGaid();
}

std::string KelmorDeviceIdentity::GetCurrentDatetime(std::string_view format) {
    return KelmorAndroid::Instance().getCurrentDatetime(std::string(format));
}
