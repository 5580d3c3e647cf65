#pragma once

#include <cstdint>

#include "match/rules/CellId.h"

/// What the turn engine asks the screens to do next. Where an action names a reply, the screen
/// performs it (usually animated) and then reports the reply to the engine.
enum class MatchActionType : uint8_t {
    /// the wallet seat: animate the box-progress ring to `value` over the ring time.
    BoxRing,
    /// the wallet seat: fill the box ring, empty it, open the treasure box. Reply: BoxClosed().
    OpenTreasureBox,
    /// The turn passes to `seat` (a new turn, not an extra one).
    TurnPassed,
    /// `seat` starts its turn: show its die; `flag` = its turn timer starts. A person's die becomes
    /// ready for a tap with the hand hint (reply: DieTapped(seat)); other seats hide the hint.
    TurnStarted,
    /// Schedule `seat`'s roll after `value` seconds. Reply: ScheduledActionDue(seat, jobId).
    ScheduleRoll,
    /// Schedule `seat`'s token choice after `value` seconds. Reply: ScheduledActionDue(seat, jobId).
    ScheduleChoice,
    /// `seat`'s die shows `amount` (1 to 6) with the roll animation. Reply: DieShown(seat).
    RollDie,
    /// the wallet seat's roll made a treasure box due at its next turn start.
    BoxDue,
    /// The tokens in `mask` (bit per token) of `seat` wait for a tap. Reply: TokenTapped(seat, token).
    OfferTokens,
    /// `seat`'s tokens leave the waiting state.
    WithdrawOffer,
    /// `seat`'s turn timer stops.
    TurnTimerStopped,
    /// `token` of `seat` moves `steps` steps from `fromStep`, or leaves home onto its start cell when
    /// `flag` is set; it joins `cell` on arrival. BoardModel::HopPath with `closedColumn` gives the hops.
    /// Reply: MoveFinished(seat, token), unless `noReply` (the tokens set out at the start).
    MoveToken,
    /// `token` of `seat` races to its end cell `cell` from `fromStep`, leaving home first when `flag`
    /// is set; the steps follow BoardModel::StepCell. Reply: MoveFinished(seat, token).
    RaceToEnd,
    /// `token` of `seat` landed on a reward token of kind `kind` on `cell` (the wallet seat hears it).
    RewardTokenLanded,
    /// `seat`'s panel receives `amount` coins flown from `cell`.
    SmallCoinReward,
    /// the wallet seat: open the lucky wheel; `flag` = because a token reached its end cell. Reply:
    /// WheelClosed().
    OpenWheel,
    /// The reward token on `cell` disappears.
    RewardTokenRemoved,
    /// A reward token of kind `kind` appears on `cell`.
    RewardTokenPlaced,
    /// `seat` collected its first reward token of kind `kind`.
    TokenKindCollected,
    /// `seat` holds all five kinds: play the celebration. Reply: CelebrationDue(seat) after its wait.
    CollectionCelebration,
    /// The reward pool pays `amount` coins to `seat`, flown from the pool.
    PoolPayout,
    /// The celebration ends: hide it; `seat`'s collection clears and its time-out points refill.
    CollectionReset,
    /// `token` of `seat` reached its end cell `cell`: play the end effect there.
    TokenFinished,
    /// `seat` captured `token` of `otherSeat` on `cell`: the victim runs back from `fromStep` and flies
    /// home; the capturing seat's panel gains cups.
    Capture,
    /// `seat`'s home column opens: hide the marker on its stop cell.
    HomeColumnOpened,
    /// `seat` used time-out point `amount` (0-based).
    TimeOutUsed,
    /// `seat` left the match: show its exit marker and take its tokens off the board.
    SeatLeft,
    /// `seat`'s die is hidden as the turn passes on.
    HideDie,
    /// The match is over: close the board and show the result (TurnEngine::State().result).
    GameOver,
};

inline constexpr int kMatchActionTypeCount = static_cast<int>(MatchActionType::GameOver) + 1;

/// The type's bit in a set of action types.
constexpr uint32_t MatchActionBit(MatchActionType type) {
    return uint32_t{1} << static_cast<int>(type);
}
inline constexpr uint32_t kAllMatchActionTypes = (uint64_t{1} << kMatchActionTypeCount) - 1;

struct MatchAction {
    MatchActionType type = MatchActionType::GameOver;
    int8_t seat = -1;
    int8_t token = -1;
    int8_t otherSeat = -1;
    int8_t kind = -1;
    CellId cell = kNoCell;
    int8_t fromStep = 0;
    int8_t steps = 0;
    bool flag = false;
    bool noReply = false;
    uint8_t mask = 0;
    bool closedColumn = false;
    int32_t amount = 0;
    float value = 0.0f;
    uint32_t jobId = 0;

    bool operator==(const MatchAction&) const = default;
};

/// The action type's name, for logs and test messages.
const char* MatchActionTypeName(MatchActionType type);
