#pragma once

#include <array>
#include <cstdint>

#include "match/rules/DiceSteering.h"
#include "match/rules/HomeState.h"
#include "match/rules/IndexList.h"
#include "match/rules/MatchSetup.h"
#include "match/rules/TokenRewrdType.h"
#include "match/rules/TokenState.h"

/// The seat's one pending timed action: a scheduled roll or a scheduled token choice.
enum class SeatJob : int8_t { None, Roll, Choice };

/// One seat in the rules: its tokens and their lists, its turn state, its die and the rule
/// side of its player panel (turn timer, time-outs, reward-token collection).
struct SeatState {
    int8_t homeIndex = 0;
    int8_t color = 0;
    bool inPlay = false;
    SeatRole role = SeatRole::Person;
    bool isComputer = false;

    std::array<TokenState, 4> tokens{};
    /// Tokens at home, in the order in which they came home.
    TokenList InHomeChessList;
    /// Tokens on the board and not finished, in the order in which they left home.
    TokenList OutHomeChessList;
    /// Tokens that may move with the current die result.
    TokenList CanMoveChessList;

    int8_t diceNum = 0;
    HomeState curState = HomeState::Roll;
    /// The wallet seat: a treasure box opens at the start of its next turn.
    bool isShowBox = false;
    /// The turn timer ran out during the current turn.
    bool isTimeOut = false;
    /// The home column is closed until the seat's first capture.
    bool isStop = false;
    /// The machine's token choice has already run for the current die result.
    bool isbestMove = false;
    /// Mean of the tokens' progress (0 to 1), or 100 for the winner of a quick match.
    float AllProgress = 0.0f;

    DiceSteering dice;
    /// The rolled face index, 0 to 5.
    int8_t num = 0;
    /// A person may tap the seat's die.
    bool isReady = false;
    /// A roll is allowed in this turn.
    bool isCanRoll = false;
    /// The die is showing its roll; it reports the face when the screen says it is shown.
    bool isSpinning = false;

    /// The turn timer is running.
    bool isRounding = false;
    /// Time-outs used.
    int8_t OutTimeCount = 0;
    /// Which reward-token kinds the seat has collected.
    std::array<bool, kTokenRewrdTypeCount> TokenCollectDataList{};
    /// Tokens offered for a tap (bit per token index).
    uint8_t waitMoveMask = 0;

    SeatJob job = SeatJob::None;
    /// Identifies the scheduled action; a report carrying an older id is stale and ignored.
    uint32_t jobId = 0;

    bool IsOnline() const { return role == SeatRole::Online; }
    bool IsPerson() const { return role == SeatRole::Person; }
    bool HasTokenAtHome() const { return !InHomeChessList.Empty(); }
    bool IsWaiting(int token) const { return token >= 0 && token < 4 && (waitMoveMask >> token) & 1; }

    bool operator==(const SeatState&) const = default;
};
