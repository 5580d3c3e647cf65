#pragma once

#include <optional>
#include <vector>

#include "match/ResultViewData.h"
#include "player/ItemInfo.h"
#include "shell/UIBase.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Framework {
class MyButton;
}
class ResultCell;

/// The result screen: win or loss, one row per ranked seat, and the coins and cups of the player's
/// place. The player takes the coins after a treasure advert or doubles them after a lucky advert;
/// closing pays, counts the game and announces GameOver.
class UIResultView : public engine::Cloneable<UIResultView, Framework::UIBase> {
public:
    /// Doubles the coins after an advert.
    Framework::MyButton* NextBtn = nullptr;
    /// Takes the coins after an advert.
    Framework::MyButton* BackBtn = nullptr;
    /// Pass and play, in place of the two above: the same people again, or home.
    Framework::MyButton* RematchBtn = nullptr;
    Framework::MyButton* HomeBtn = nullptr;
    engine::GameObject* WinPanel = nullptr;
    engine::GameObject* FailPanel = nullptr;
    /// The rows, at least four.
    std::vector<ResultCell*> CellList;
    engine::ui::Text* CupNumText = nullptr;
    engine::ui::Image* CupImg = nullptr;
    /// Says why a match ended out of the ordinary (time-outs, opponents gone); hidden otherwise.
    engine::ui::Text* EndingText = nullptr;

    static constexpr const char* kTimeOutEnding = "You missed too many turns";
    static constexpr const char* kOpponentsLeftEnding = "Your opponents left the match";
    static constexpr const char* kWinTitle = "YOU WIN!";

    /// The coin reward of this opening; none once paid.
    std::optional<ItemInfo> itemInfo;
    ResultViewData viewData;
    int cupNum = 0;

    /// Registers the type (and its rows) and their bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void OnDoubleBtnClick();
    void OnNormalBtnClick();
    /// Pass and play: the same people play again.
    void Rematch();
    /// Doubles the coins and closes.
    void DoubleClose();
    /// Closes, then pays the coins and cups, counts the game (and a win) and broadcasts GameOver,
    /// once per opening.
    void CloseUIBase() override;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void DrawReward();
    /// The labels and panels of the mode: rewards and adverts, or a pass-and-play ranking with a rematch.
    void ShowMode();
    void FillRows();
    /// True once per opening: the buttons are ignored while an advert is pending or after paying.
    bool BeginAdvert();

    bool _advertPending = false;
    bool _settled = false;
};
