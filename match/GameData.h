#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/InputField.h"
#include "match/rules/MatchSetup.h"
#include "player/UserInfoData.h"

/// The set-up of one match, handed to the board screen.
struct GameData {
    /// Seats in play, 2 to 4.
    int playerCount = 4;
    bool isComputerMode = true;
    bool isClassicMode = true;
    /// The local player's colour, 0 to 3.
    int color = 0;
    /// Two to four people share this device (classic rules, every seat a person's).
    bool isPassPlay = false;
    /// Pass and play: the seats the people's colours take (see MatchSetup::seatMask), and the name
    /// each colour's person gave (empty: the colour's name is shown).
    uint8_t seatMask = 0;
    std::array<std::string, 4> namesByColour;
    /// Online modes only: the generated opponents in the order they were found.
    std::vector<UserInfoData> UserInfoDataList;

    GameData() = default;
    /// A pass-and-play match of `people` starting with colour `color`.
    static GameData PassPlay(int people, int color) {
        GameData game(people, false, true, color);
        game.isPassPlay = true;
        return game;
    }
    /// A pass-and-play match of people who picked `colours` (distinct, 0 to 3; the first one's person
    /// starts) and gave `names` (one per colour, or fewer; empty for none).
    static GameData PassPlay(const std::vector<int>& colours, const std::vector<std::string>& names) {
        GameData game = PassPlay(static_cast<int>(colours.size()), colours.empty() ? 0 : colours.front());
        if (colours.empty()) return game;
        game.seatMask = SeatMaskOfColours(colours.front(), colours.data(), static_cast<int>(colours.size()));
        for (size_t i = 0; i < colours.size() && i < names.size(); ++i)
            if (colours[i] >= 0 && colours[i] < 4)
                game.namesByColour[static_cast<size_t>(colours[i])] = CleanPersonName(names[i]);
        return game;
    }
    /// A name as typed, made display text: no markup or control characters, no blanks around it,
    /// at most the name field's length.
    static std::string CleanPersonName(std::string_view name) {
        std::string cleaned =
            engine::ui::InputField::Clean(name, engine::ui::InputField::kDefaultCharacterLimit);
        const size_t first = cleaned.find_first_not_of(' ');
        if (first == std::string::npos) return {};
        return cleaned.substr(first, cleaned.find_last_not_of(' ') - first + 1);
    }
    /// The name shown for a colour's seat: the person's own, else the colour's ("Red").
    std::string SeatName(int colour) const {
        const std::string& given = namesByColour[static_cast<size_t>(((colour % 4) + 4) % 4)];
        return given.empty() ? std::string(ColourName(colour)) : given;
    }
    GameData(int playerCount, bool isComputerMode, bool isClassicMode, int color)
        : playerCount(playerCount),
          isComputerMode(isComputerMode),
          isClassicMode(isClassicMode),
          color(color) {}

    /// The rules' view of this set-up.
    MatchSetup ToSetup() const {
        MatchSetup setup;
        setup.playerCount = playerCount;
        setup.isComputerMode = isComputerMode;
        setup.isClassicMode = isClassicMode;
        setup.color = color;
        setup.isPassPlay = isPassPlay;
        setup.seatMask = seatMask;
        return setup;
    }
};
