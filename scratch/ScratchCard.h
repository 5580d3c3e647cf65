#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "config/ScratchCardDefine.h"
#include "economy/RewardsInfo.h"
#include "engine/Component.h"

class EraseHandler;
struct ScratchCardRewardDraw;
namespace engine {
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

/// One card of the scratch-card pile: its look, its prize printed on the face, and the cover over
/// the face. A finished cover pays the printed prize and uses one card of the stock.
class ScratchCard : public engine::Cloneable<ScratchCard> {
public:
    engine::ui::Image* BG = nullptr;
    EraseHandler* eraseHandler = nullptr;
    VekConfig::ScratchCardDefine cardDefine;
    /// The symbol images on the face, under the cover; may be empty.
    std::vector<engine::ui::Image*> PrizeSymbols;
    /// The prize's amount on the face, under the cover; may be absent.
    engine::ui::Text* PrizeText = nullptr;
    /// The prize drawn when the card came to the top, paid when its cover is finished and
    /// forgotten when the card goes to the back; none until the card is on top.
    std::optional<RewardsInfo> prize;

    static void RegisterType();

    /// Keeps the look and shows its picture.
    void SetData(const VekConfig::ScratchCardDefine& define);
    /// Keeps a drawn prize and prints it on the face: the picked symbol images show `symbol`, the
    /// others stay clear, and the amount shows below them.
    void SetPrize(const ScratchCardRewardDraw& draw, std::shared_ptr<engine::Sprite> symbol);
    /// Forgets the prize and leaves the face blank.
    void ClearPrize();
    /// The amount as the face prints it: cash with a dollar sign and cents, other kinds grouped.
    static std::string PrizeAmountText(const ItemInfo& item);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void OnCoverFinished();
};
