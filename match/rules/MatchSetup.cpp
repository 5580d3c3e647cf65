#include "match/rules/MatchSetup.h"

#include <algorithm>

#include "shell/MyLog.h"

MatchSetup MatchSetup::ForMode(MatchMode mode, int playerCount, int color) {
    MatchSetup setup;
    setup.playerCount = playerCount;
    setup.isComputerMode = IsComputerMode(mode);
    setup.isClassicMode = IsClassicMode(mode);
    setup.isPassPlay = IsPassPlayMode(mode);
    setup.color = color;
    return setup;
}

MatchSetup MatchSetup::Sanitized() const {
    MatchSetup s = *this;
    if (s.playerCount < 2 || s.playerCount > 4) {
        Framework::MyLog::LogError("player count " + std::to_string(s.playerCount) + " out of range 2-4");
        s.playerCount = std::clamp(s.playerCount, 2, 4);
    }
    if (s.color < 0 || s.color > 3) {
        Framework::MyLog::LogError("colour " + std::to_string(s.color) + " out of range 0-3, using 0");
        s.color = 0;
    }
    if (s.timeoutPoints < 0) {
        Framework::MyLog::LogError("negative time-out point count, using 0");
        s.timeoutPoints = 0;
    }
    return s;
}

SeatList MatchSetup::Seats() const {
    SeatList seats;
    seats.Add(0);
    if (playerCount == 2) {
        seats.Add(2);
        return seats;
    }
    for (int i = 1; i < playerCount && i < 4; ++i) seats.Add(i);
    return seats;
}

std::string ComputerSeatName(int homeIndex, int playerCount) {
    return playerCount > 2 ? "Computer_" + std::to_string(homeIndex) : std::string("Computer");
}
