#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "sdk/InteractiveAdSlots.h"

/// Receives the interactive advert page's closing from the SDK.
class KelMorAppLuckEvents : public engine::Cloneable<KelMorAppLuckEvents> {
public:
    static constexpr const char* kObjectName = "KelMorAppLuckEvents";

    explicit KelMorAppLuckEvents(std::shared_ptr<InteractiveAdSlots> slots) : _slots(std::move(slots)) {}

protected:
    void Awake() override;
    /// "onInteractiveAdsHidden" (its text is ignored) runs the page's action once: the slot is
    /// emptied before the action runs, so a repeated message for one page pays nothing twice.
    bool OnMessage(const std::string& method, const std::string& arg) override;

private:
    std::shared_ptr<InteractiveAdSlots> _slots;
};
