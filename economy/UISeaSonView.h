#pragma once

#include <memory>
#include <vector>

#include "shell/UIBase.h"

class SeaSonItem;
class SeaSonScrollView;
namespace engine {
class Sprite;
namespace ui {
class Text;
}
}  // namespace engine

/// The season ranking screen: all fifty entries in a recycling list, and the player's own row
/// pinned below it.
class UISeaSonView : public engine::Cloneable<UISeaSonView, Framework::UIBase> {
public:
    static constexpr const char* kTitle = "Season Ranking";

    engine::ui::Text* Title = nullptr;
    /// The medals of ranks 1, 2 and 3, in that order.
    std::vector<std::shared_ptr<engine::Sprite>> RankIconList;
    /// Row backgrounds: 0 a rival, 1 the player.
    std::vector<std::shared_ptr<engine::Sprite>> BGSpriteList;
    /// The pinned row of the player.
    SeaSonItem* SelfItem = nullptr;

    static void RegisterType();

    /// Refreshes and sorts the season, then fills the pinned row and the list.
    void Refresh() override;
    SeaSonScrollView* ScrollView() const { return _scrollView; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    SeaSonScrollView* _scrollView = nullptr;
};
