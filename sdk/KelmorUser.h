#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/bridge/JavaObject.h"

/// A snapshot of the SDK's server-side player profile. The add operations forward to the SDK
/// and leave the snapshot's own fields unchanged.
struct KelmorUser {
    std::string id;
    std::string it;
    std::string llt;
    std::string iv;
    int64_t cash = 0;
    int64_t coin = 0;
    std::vector<int32_t> piece;
    int32_t life = 0;
    int32_t pLev = 0;
    int32_t uLev = 0;
    int32_t card = 0;
    int32_t adIntCount = 0;
    int32_t adRvCount = 0;
    int32_t adIntLoadCount = 0;
    int32_t adRvLoadCount = 0;
    int32_t playCount = 0;
    int32_t openCount = 0;
    int32_t guideClickCount = 0;
    int32_t cashStatus = 0;
    int32_t cashRvCount = 0;
    int32_t freeActivityTimes = 0;

    /// Reads every field through the SDK's getters, in declaration order.
    static KelmorUser FromJava(const engine::JavaObject& user);

    void addPLev() const;
    void addULev() const;
    void addPlayCount() const;
    void addFreeActivityTimes() const;
    void addGuideClickCount() const;
    void addCoin(int32_t amount) const;
    void addCash(int64_t amount) const;
};
