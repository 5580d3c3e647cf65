#pragma once

#include <cstdint>
#include <string>

#include "engine/bridge/JavaBackend.h"
#include "engine/bridge/JavaObject.h"

/// One analytics event: a name and a fixed set of optional fields, converted afresh to the SDK's
/// log object at each send. Numbers always reach the SDK (0 when unset); empty strings do not.
class KelmorLog {
public:
    /// `eventTime` is now in local time ("yyyy-MM-dd HH:mm:ss"), `bundleId` and `v` the
    /// application's identifier and version; everything else empty or 0.
    KelmorLog();
    explicit KelmorLog(std::string eventName);

    std::string eventName;
    std::string eventTime;
    std::string installTime;
    std::string userId;
    double userMaxCash = 0;
    int64_t userMaxCoin = 0;
    int32_t level = 0;
    std::string rewardType;
    int64_t rewardNum = 0;
    int64_t adIntCount = 0;
    int64_t adRvCount = 0;
    std::string networkName;
    std::string networkPlacement;
    double revenue = 0;
    std::string revenuePrecision;
    std::string failedReason;
    std::string mediaSource;
    std::string bundleId;
    std::string device;
    std::string v;
    int64_t playCount = 0;
    int64_t guideClickCount = 0;
    int64_t adRvLoadCount = 0;
    int64_t adIntLoadCount = 0;

    KelmorLog& setEventName(std::string value) { return Set(eventName, std::move(value)); }
    KelmorLog& setEventTime(std::string value) { return Set(eventTime, std::move(value)); }
    KelmorLog& setInstallTime(std::string value) { return Set(installTime, std::move(value)); }
    KelmorLog& setUserId(std::string value) { return Set(userId, std::move(value)); }
    KelmorLog& setUserMaxCash(double value) { return Set(userMaxCash, value); }
    KelmorLog& setUserMaxCoin(int64_t value) { return Set(userMaxCoin, value); }
    KelmorLog& setLevel(int32_t value) { return Set(level, value); }
    KelmorLog& setRewardType(std::string value) { return Set(rewardType, std::move(value)); }
    KelmorLog& setRewardNum(int64_t value) { return Set(rewardNum, value); }
    KelmorLog& setAdIntCount(int64_t value) { return Set(adIntCount, value); }
    KelmorLog& setAdRvCount(int64_t value) { return Set(adRvCount, value); }
    KelmorLog& setNetworkName(std::string value) { return Set(networkName, std::move(value)); }
    KelmorLog& setNetworkPlacement(std::string value) { return Set(networkPlacement, std::move(value)); }
    KelmorLog& setRevenue(double value) { return Set(revenue, value); }
    KelmorLog& setRevenuePrecision(std::string value) { return Set(revenuePrecision, std::move(value)); }
    KelmorLog& setFailedReason(std::string value) { return Set(failedReason, std::move(value)); }
    KelmorLog& setMediaSource(std::string value) { return Set(mediaSource, std::move(value)); }
    KelmorLog& setBundleId(std::string value) { return Set(bundleId, std::move(value)); }
    KelmorLog& setDevice(std::string value) { return Set(device, std::move(value)); }
    KelmorLog& setV(std::string value) { return Set(v, std::move(value)); }
    KelmorLog& setPlayCount(int64_t value) { return Set(playCount, value); }
    KelmorLog& setGuideClickCount(int64_t value) { return Set(guideClickCount, value); }
    KelmorLog& setAdRvLoadCount(int64_t value) { return Set(adRvLoadCount, value); }
    KelmorLog& setAdIntLoadCount(int64_t value) { return Set(adIntLoadCount, value); }

    /// The SDK's log object with every setter called in the SDK's order (through the bridge's current
    /// backend).
    engine::JavaObject toJavaObject() const;
    engine::JavaObject toJavaObject(engine::JavaBackend& backend) const;

    /// The SDK's log class: the "log" sub-package of the SDK package (build settings).
    static std::string JavaClassName();

private:
    template <typename T, typename V>
    KelmorLog& Set(T& field, V&& value) {
        field = std::forward<V>(value);
        return *this;
    }
};
