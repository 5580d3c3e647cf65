#include "match/rules/MatchSetup.h"

#include <algorithm>
#include <bit>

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
    if (s.seatMask != 0 && (s.seatMask > 0xF || !(s.seatMask & 1) || std::popcount(s.seatMask) != s.playerCount)) {
        Framework::MyLog::LogError("seat mask " + std::to_string(s.seatMask) + " does not fit " +
                                   std::to_string(s.playerCount) + " players, using the usual seats");
        s.seatMask = 0;
    }
    if (s.timeoutPoints < 0) {
        Framework::MyLog::LogError("negative time-out point count, using 0");
        s.timeoutPoints = 0;
    }
    return s;
}

SeatList MatchSetup::Seats() const {
    SeatList seats;
    if (seatMask != 0) {
        for (int seat = 0; seat < 4; ++seat)
            if (seatMask & (1u << seat)) seats.Add(seat);
        return seats;
    }
    seats.Add(0);
    if (playerCount == 2) {
        seats.Add(2);
        return seats;
    }
    for (int i = 1; i < playerCount && i < 4; ++i) seats.Add(i);
    return seats;
}

uint8_t SeatMaskOfColours(int firstColour, const int* colours, int count) {
    unsigned mask = 0;
    for (int i = 0; i < count; ++i) mask |= 1u << (((colours[i] - firstColour) % 4 + 4) % 4);
    return static_cast<uint8_t>(mask);
}

std::string ComputerSeatName(int homeIndex, int playerCount) {
    return playerCount > 2 ? "Computer_" + std::to_string(homeIndex) : std::string("Computer");
}
