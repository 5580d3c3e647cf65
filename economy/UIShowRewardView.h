#pragma once

#include <optional>

#include "engine/JobHandle.h"
#include "player/ItemInfo.h"
#include "shell/UIBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class RewardItem;

/// The reward pop-up, opened with an ItemInfo: credits the wallet and shows the prize, closes itself
/// after 1.5 s, then flies the prize to its counter.
class UIShowRewardView : public engine::Cloneable<UIShowRewardView, Framework::UIBase> {
public:
    ::RewardItem* RewardItem = nullptr;
    engine::ui::Image* RewardIcon = nullptr;
    engine::ui::Text* RewardNum = nullptr;
    /// The prize of this opening; none once paid.
    std::optional<::ItemInfo> itemInfo;

    static constexpr float kShowTime = 1.5f;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    /// Closes, then pays the prize once.
    void CloseUIBase() override;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::JobHandle _close;
};
