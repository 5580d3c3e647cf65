#pragma once

#include "economy/SeaSonInfo.h"
#include "engine/Component.h"

class UISeaSonView;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

/// One row of the season ranking: background, medal or rank number, avatar, name and cups.
class SeaSonItem : public engine::Cloneable<SeaSonItem> {
public:
    engine::ui::Image* BG = nullptr;
    engine::ui::Text* RankNum = nullptr;
    engine::ui::Image* RankImg = nullptr;
    engine::ui::Image* Avatar = nullptr;
    engine::ui::Text* Name = nullptr;
    engine::ui::Text* CupNum = nullptr;

    static void RegisterType();

    /// Fills the row; ranks 1 to 3 show the view's medals, the others their number.
    void SetData(const SeaSonInfo& info, const UISeaSonView& view);

    void RemapReferences(const engine::CloneMap& map) override;
};
