#pragma once

#include <string>
#include <vector>

#include "match/SelectData.h"
#include "shell/UIBase.h"

namespace Framework {
class MyButton;
}
namespace engine {
class GameObject;
}
namespace engine::ui {
class InputField;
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
    static constexpr const char* kPeopleLabel = "Colours and names";
    /// Pass and play: one row per person (People/Person_1 to Person_4), a colour button that moves
    /// the person to the next free colour and an optional name.
    struct PersonRow {
        engine::GameObject* row = nullptr;
        Framework::MyButton* colourBtn = nullptr;
        engine::ui::InputField* name = nullptr;
    };
    std::vector<PersonRow> PersonRows;
    engine::GameObject* PeopleGroup = nullptr;
    engine::GameObject* ColorsGroup = nullptr;
    /// Pass and play: each person's colour, the first person's first; kept between openings.
    std::vector<int> PersonColours;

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
    /// Pass and play: moves the person to the next colour nobody else holds (with four people,
    /// swaps with the holder of the next colour). The first person moves to the next colour and the
    /// others are laid out round the board from it again.
    void NextPersonColour(int person);
    /// Pass and play: the names typed so far, one per person in play (empty for none).
    std::vector<std::string> PersonNames() const;
    void OnPlayBtnClick();
    void OnHelpBtnClick();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    /// Lays the people's colours out round the board from the first person's, as many as play.
    void ResetPersonColours();
    void ShowPeople();
    static void ShowMarker(const std::vector<Framework::MyButton*>& list, int index, bool shown);
};
