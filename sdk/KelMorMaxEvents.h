/*
 * Connects the SDK's interstitial messages to the slots in which KelmorAndroid registers actions.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "sdk/MaxAdvertSlots.h"

/// Receives the interstitial advert's callbacks from the SDK.
class KelMorMaxEvents : public engine::Cloneable<KelMorMaxEvents> {
public:
    // The SDK addresses its callbacks to this object name, so a changed name would no longer
    // receive them.
    static constexpr const char* kObjectName = "KelMorMaxEvents";

    explicit KelMorMaxEvents(std::shared_ptr<MaxAdvertSlots> slots) : _slots(std::move(slots)) {}

protected:
    void Awake() override;
    bool OnMessage(const std::string& method, const std::string& arg) override;

private:
    std::shared_ptr<MaxAdvertSlots> _slots;
};
