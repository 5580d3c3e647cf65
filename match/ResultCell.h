#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "match/ResultCellData.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

/// One row of the result screen: place, avatar, name and, where shown, the coin amount of that place.
class ResultCell : public engine::Cloneable<ResultCell> {
public:
    /// Entry 0 for other seats, entry 1 for the player's own row.
    std::vector<std::shared_ptr<engine::Sprite>> BGSprite;
    engine::ui::Image* BG = nullptr;
    engine::ui::Image* Avatar = nullptr;
    engine::ui::Text* RankNum = nullptr;
    engine::ui::Text* ColorName = nullptr;
    /// The amount display, shown or hidden as a whole.
    engine::GameObject* reward = nullptr;
    engine::ui::Text* goldNumText = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();
    /// The coins a place shows, derived from the first place's `goldNum`.
    static int PlaceAmount(int rankNum, int goldNum);

    /// Fills the row; in a computer match only the player's own row shows its amount.
    void SetData(const ResultCellData& data, int goldNum, bool isSelf);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetBackground(size_t entry);
};
