#pragma once

#include <cstdint>
#include <string>

#include "match/rules/IndexList.h"
#include "match/rules/MatchMode.h"

/// What a match is played with: seats, rules, the player's colour and the number of time-outs
/// a timed seat may use before the next one removes it.
struct MatchSetup {
    static constexpr int kDefaultTimeoutPoints = 3;

    int playerCount = 4;
    bool isComputerMode = true;
    bool isClassicMode = true;
    int color = 0;
    int timeoutPoints = kDefaultTimeoutPoints;

    static MatchSetup ForMode(MatchMode mode, int playerCount, int color);

    /// A copy with every value brought into range (2 to 4 players, colour 0 to 3, time-out points
    /// 0 or more); anything out of range is logged and replaced.
    MatchSetup Sanitized() const;

    /// The seats in play, in turn order: {0, 2} for two players, {0, 1, 2} for three, all four for four.
    SeatList Seats() const;
    /// Seat h plays colour (chosen colour + h) mod 4.
    int SeatColor(int homeIndex) const { return (color + homeIndex) % 4; }
    /// The board background turns by the player's colour times 90 degrees.
    int BoardRotationDegrees() const { return color * 90; }
    /// Seat 0 is the local player; the others are machine-played (computer or generated online players).
    bool IsComputerSeat(int homeIndex) const { return homeIndex != 0 && isComputerMode; }
    bool IsOnlineSeat(int homeIndex) const { return homeIndex != 0 && !isComputerMode; }
    /// Tokens already out on their start cells when the match begins.
    int TokensOutAtStart() const { return isClassicMode ? 1 : 2; }
    /// Online quick matches keep each seat's home column closed until its first capture.
    bool ClosesHomeColumns() const { return !isComputerMode && !isClassicMode; }

    bool operator==(const MatchSetup&) const = default;
};

/// Avatar index of computer seats.
inline constexpr int kComputerAvatar = 0;
/// Avatar index and name of a seat still being searched for.
inline constexpr int kSearchingAvatar = 10;
inline constexpr const char* kSearchingName = "???";

/// A computer seat's name: "Computer" in a two-player match, else "Computer_" and the seat.
std::string ComputerSeatName(int homeIndex, int playerCount);
