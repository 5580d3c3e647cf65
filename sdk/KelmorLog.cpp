/*
 * Builds an analytics record stamped with the local time and application identity, then copies it
 * into a new Java log object by calling setters. Empty text is skipped, and numbers are boxed and
 * always sent.
 */
#include "sdk/KelmorLog.h"

#include <cstdio>

#include "engine/LocalClock.h"
#include "engine/Platform.h"
#include "engine/bridge/JavaBridge.h"
#include "sdk/SDKConst.h"

KelmorLog::KelmorLog() {
    engine::LocalDateTime now = engine::GetLocalClock().Now();
    char text[32];
    // The text takes 19 characters plus the terminator for a four-digit year; snprintf cuts off
    // anything beyond the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    eventTime = text;
    bundleId = engine::Platform::ApplicationIdentifier();
    v = engine::Platform::ApplicationVersion();
}

// Delegates first, so a named event gets the same time and application fields.
KelmorLog::KelmorLog(std::string name) : KelmorLog() {
    eventName = std::move(name);
}

std::string KelmorLog::JavaClassName() {
    return SDKConst::LogClassName();
}

engine::JavaObject KelmorLog::toJavaObject() const {
    return toJavaObject(*engine::JavaBridge::Backend());
}

engine::JavaObject KelmorLog::toJavaObject(engine::JavaBackend& backend) const {
    using engine::JavaObject;
    using engine::JavaValue;
    JavaObject record = JavaObject::NewWith(backend, JavaClassName(), {});
    // The null goes back to the caller; KelmorAndroid::log then reports the event and sends
    // nothing.
    if (record.IsNull()) return record;

    auto text = [&](const char* setter, const std::string& value) {
        if (!value.empty()) record.Call(setter, value);
    };
    // Boxed numbers: Long and Integer from the decimal text, Double from the number itself.
    auto boxed = [&](const char* setter, const char* boxClass, JavaValue value) {
        // The span covers the by-value parameter, which lives until this call ends.
        JavaObject box = JavaObject::NewWith(backend, boxClass, std::span<const JavaValue>(&value, 1));
        record.Call(setter, box);
    };
    auto longObject = [&](const char* setter, int64_t value) {
        boxed(setter, "java.lang.Long", std::to_string(value));
    };

    text("setEventName", eventName);
    text("setEventTime", eventTime);
    text("setInstallTime", installTime);
    text("setUserId", userId);
    boxed("setUserMaxCash", "java.lang.Double", userMaxCash);
    longObject("setUserMaxCoin", userMaxCoin);
    boxed("setLevel", "java.lang.Integer", std::to_string(level));
    text("setRewardType", rewardType);
    longObject("setRewardNum", rewardNum);
    longObject("setAdIntCount", adIntCount);
    longObject("setAdRvCount", adRvCount);
    text("setNetworkName", networkName);
    text("setNetworkPlacement", networkPlacement);
    // Passed as a number because std::to_string keeps six decimals: 0.0000004 would turn into
    // "0.000000".
    boxed("setRevenue", "java.lang.Double", revenue);
    text("setRevenuePrecision", revenuePrecision);
    text("setFailedReason", failedReason);
    text("setMediaSource", mediaSource);
    text("setBundleId", bundleId);
    text("setDevice", device);
    text("setV", v);
    longObject("setPlayCount", playCount);
    longObject("setGuideClickCount", guideClickCount);
    // The SDK expects the interstitial load count before the rewarded one.
    longObject("setAdIntLoadCount", adIntLoadCount);
    longObject("setAdRvLoadCount", adRvLoadCount);
    return record;
}
