#pragma once

#include <string>
#include <vector>

#include "match/SelectData.h"
#include "shell/UIBase.h"

namespace Framework {
class MyButton;
}
namespace engine::ui {
class Text;
}

/// The mode screen: the number of players and a colour, then the board (computer modes) or the
/// matchmaking screen (online modes). Each rule set's rules page opens by itself the first time a
/// mode screen of that rule set opens.
class UIModeSelectView : public engine::Cloneable<UIModeSelectView, Framework::UIBase> {
public:
    /// One button per player count: 2, 3 and 4 players.
    std::vector<Framework::MyButton*> PlayerCountList;
    /// One button per colour, 0 to 3.
    std::vector<Framework::MyButton*> ColorList;
    Framework::MyButton* PlayBtn = nullptr;
    Framework::MyButton* HelpBtn = nullptr;
    /// Names the mode the screen sets up ("Online · Classic").
    engine::ui::Text* ModeName = nullptr;
    engine::ui::Text* ColorLabel = nullptr;
    static constexpr const char* kOwnColourLabel = "Your colour";
    static constexpr const char* kFirstColourLabel = "First player's colour";

    /// Selected entry of PlayerCountList; kept between openings.
    int PlayIndex = 0;
    /// Selected colour; kept between openings.
    int ColorIndex = 0;
    SelectData selectData;

    static constexpr const char* kSelectMarker = "SelectImg";

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();
    /// The preference that remembers the first opening for a rule set ("fristOpenSelectUI_True").
    static std::string FirstOpenKey(bool isClassicMode);

    void Refresh() override;
    void OnShowed() override;
    void SetPlayerCount(int index);
    void SetColor(int index);
    void OnPlayBtnClick();
    void OnHelpBtnClick();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    static void ShowMarker(const std::vector<Framework::MyButton*>& list, int index, bool shown);
};
