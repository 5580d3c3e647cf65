#pragma once

#include <cstdint>
#include <string>

#include "match/rules/IndexList.h"
#include "match/rules/MatchMode.h"

/// Who plays a seat: a person on this device, a machine (computer modes), or a generated online
/// player. The rules and the board ask the role, not the seat number.
enum class SeatRole : uint8_t { Person, Computer, Online };

/// How a seat's die rolls: steered towards reward tokens (the wallet owner's), steered towards safe
/// faces (the machine-played seats'), or fair (every face alike, pass and play).
enum class DiceKind : uint8_t { TowardRewards, Safe, Fair };

/// What a match is played with: seats, rules, the player's colour and the number of time-outs
/// a timed seat may use before the next one removes it.
struct MatchSetup {
    static constexpr int kDefaultTimeoutPoints = 3;

    int playerCount = 4;
    bool isComputerMode = true;
    bool isClassicMode = true;
    int color = 0;
    int timeoutPoints = kDefaultTimeoutPoints;
    /// Two to four people share this device; every seat is a person's.
    bool isPassPlay = false;
    /// Pass and play: the seats in play as bits (seat h is bit h; seat 0, the first player's, always
    /// plays), when the people picked their colours; 0 for the usual seats of the player count.
    uint8_t seatMask = 0;

    static MatchSetup ForMode(MatchMode mode, int playerCount, int color);

    /// A copy with every value brought into range (2 to 4 players, colour 0 to 3, time-out points
    /// 0 or more, a seat mask of seat 0 and as many seats as players); anything out of range is
    /// logged and replaced.
    MatchSetup Sanitized() const;

    /// The seats in play, in turn order: {0, 2} for two players, {0, 1, 2} for three, all four for four;
    /// with a seat mask, the seats it holds.
    SeatList Seats() const;
    /// Seat h plays colour (chosen colour + h) mod 4.
    int SeatColor(int homeIndex) const { return (color + homeIndex) % 4; }
    /// The board background turns by the player's colour times 90 degrees.
    int BoardRotationDegrees() const { return color * 90; }
    /// In pass and play every seat is a person's; otherwise the first seat is this device's player
    /// and the others are machine-played (computer or generated online players).
    SeatRole RoleOf(int homeIndex) const {
        if (isPassPlay || homeIndex == kWalletSeat) return SeatRole::Person;
        return isComputerMode ? SeatRole::Computer : SeatRole::Online;
    }
    bool IsComputerSeat(int homeIndex) const { return RoleOf(homeIndex) == SeatRole::Computer; }
    bool IsOnlineSeat(int homeIndex) const { return RoleOf(homeIndex) == SeatRole::Online; }
    /// Taps on the seat's die and tokens count: a person's seat.
    bool TakesTaps(int homeIndex) const { return RoleOf(homeIndex) == SeatRole::Person; }
    /// The seat's turns are timed and cost time-out points: people and online seats, except in pass
    /// and play, where the device is handed over.
    bool TimesTurns(int homeIndex) const { return !isPassPlay && RoleOf(homeIndex) != SeatRole::Computer; }
    /// The seat whose player owns the wallet, earns the rewards (reward tokens, wheels, boxes, the
    /// pool) and whose place the result reports; -1 in pass and play, where nobody does.
    int WalletSeat() const { return isPassPlay ? -1 : kWalletSeat; }
    bool EarnsRewards(int homeIndex) const { return homeIndex >= 0 && homeIndex == WalletSeat(); }
    DiceKind DiceOf(int homeIndex) const {
        if (isPassPlay) return DiceKind::Fair;
        return EarnsRewards(homeIndex) ? DiceKind::TowardRewards : DiceKind::Safe;
    }
    /// Reward tokens lie on the board (not in pass and play).
    bool HasRewardTokens() const { return !isPassPlay; }
    /// Tokens already out on their start cells when the match begins.
    int TokensOutAtStart() const { return isClassicMode ? 1 : 2; }
    /// Online quick matches keep each seat's home column closed until its first capture.
    bool ClosesHomeColumns() const { return !isComputerMode && !isClassicMode; }

    bool operator==(const MatchSetup&) const = default;

private:
    /// The seat of this device's player in the modes against machines or online players.
    static constexpr int kWalletSeat = 0;
};

/// The name of a colour, 0 to 3, as people call the seats in pass and play ("Red's turn").
constexpr const char* ColourName(int color) {
    constexpr const char* kNames[4] = {"Red", "Green", "Yellow", "Blue"};
    return kNames[((color % 4) + 4) % 4];
}

/// The seat mask of people who picked these colours, the first colour's person first (seat 0).
uint8_t SeatMaskOfColours(int firstColour, const int* colours, int count);

/// Avatar index of computer seats.
inline constexpr int kComputerAvatar = 0;
/// Avatar index and name of a seat still being searched for.
inline constexpr int kSearchingAvatar = 10;
inline constexpr const char* kSearchingName = "???";

/// A computer seat's name: "Computer" in a two-player match, else "Computer_" and the seat.
std::string ComputerSeatName(int homeIndex, int playerCount);
