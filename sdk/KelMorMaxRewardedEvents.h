/*
 * Connects the SDK's rewarded-advert messages to the slots in which KelmorAndroid registers
 * actions.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "sdk/RewardedAdvertSlots.h"

/// Receives the rewarded advert's callbacks from the SDK.
class KelMorMaxRewardedEvents : public engine::Cloneable<KelMorMaxRewardedEvents> {
public:
    static constexpr const char* kObjectName = "KelMorMaxRewardedEvents";

    explicit KelMorMaxRewardedEvents(std::shared_ptr<RewardedAdvertSlots> slots) : _slots(std::move(slots)) {}

protected:
    void Awake() override;
    bool OnMessage(const std::string& method, const std::string& arg) override;

private:
    // Shared with KelmorAndroid, so a receiver created anew after a scene reset still finds the
    // pending actions.
    std::shared_ptr<RewardedAdvertSlots> _slots;
};
