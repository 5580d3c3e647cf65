#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "match/rules/MatchActionBuffer.h"
#include "match/rules/MatchState.h"
#include "match/rules/TurnRules.h"

namespace engine {
class Random;
}

class ISmallRewardSource;

struct TurnEngineOptions {
    /// Write the developer log lines of the match flow (the simulator turns them off).
    bool writeLog = true;
    /// Decides the coins of a reward-token landing; without it the amount is 0.
    ISmallRewardSource* smallRewards = nullptr;
    /// Every action that names a reply is answered at once, as by screens without animations, and every
    /// person taps their die and the token the machine would choose (the rules-only simulator). The engine
    /// keeps those replies in the order of their actions and AnswerPending feeds them, so that no round trip
    /// through the caller is needed; the actions are still returned.
    bool answerAtOnce = false;
    /// The action types (MatchActionBit) the inputs return; the engine acts alike whichever are left out.
    /// A caller that only counts some of them keeps just those.
    uint32_t reportedActions = kAllMatchActionTypes;
};

/// The match flow as an event-driven engine around the rules core (TurnRules): the screens report what
/// happened (die shown, token tapped, move finished, screen closed, timer ran out) and animate the actions it
/// answers with. Every input returns the actions it produced (of the reported types), valid until the next
/// input. Inputs that do not fit the state (stale, out of turn, after the match) change nothing and return no
/// action.
class TurnEngine {
public:
    using Actions = std::span<const MatchAction>;

    explicit TurnEngine(engine::Random& random, TurnEngineOptions options = {});

    /// Sets up a new match: seats, colours, closed home columns, the tokens out at the start, the
    /// reward pool. The match waits for EntranceFinished.
    Actions Open(const MatchSetup& setup);
    /// Lays one reward token in every group, once the board screen has finished opening.
    Actions LayOutRewardTokens();
    /// The reward pool's entrance has ended: the first seat's turn starts.
    Actions EntranceFinished();
    Actions BoxClosed();
    /// A person tapped the die of `seat`; only the seat whose die waits for a tap rolls.
    Actions DieTapped(int seat);
    Actions ScheduledActionDue(int seat, uint32_t jobId);
    /// The die of `seat` has finished showing its roll.
    Actions DieShown(int seat);
    /// A person tapped one of the tokens of `seat`; only tokens offered for the tap move.
    Actions TokenTapped(int seat, int token);
    /// A move or a race to the end cell has arrived.
    Actions MoveFinished(int seat, int token);
    Actions WheelClosed();
    /// The collection celebration's wait has passed.
    Actions CelebrationDue(int seat);
    /// The turn timer of `seat` ran out.
    Actions TimerRanOut(int seat);
    /// The player left the match: it ends without a result.
    Actions Close();
    /// One growth step of the reward pool.
    RewardPool::Growth GrowPool();

    /// With `answerAtOnce`: whether a reply is waiting to be fed.
    bool HasPendingReply() const { return _pendingCount > 0; }
    /// With `answerAtOnce`: feeds the waiting replies in order, each as one input, until none is left, the
    /// match ends, `maxInputs` were fed or the actions would no longer surely fit. Returns the actions of
    /// all of them together; `fed` receives how many inputs that was.
    Actions AnswerPending(int maxInputs, int& fed);

    const MatchState& State() const { return _state; }
    /// The state itself, for a screen that restores a match or a test that arranges one.
    MatchState& MutableState() { return _state; }
    Actions LastActions() const { return _actions.View(); }
    void SetRandom(engine::Random& random) { _random = &random; }

private:
    /// The replies the screens would send, in the order of the actions that name them.
    enum class Reply : uint8_t {
        DieTapped,
        ScheduledActionDue,
        DieShown,
        TokenTapped,
        MoveFinished,
        WheelClosed,
        BoxClosed,
        CelebrationDue,
    };
    struct PendingReply {
        Reply reply;
        int8_t seat;
        int8_t token;
        uint32_t jobId;

        // Kept as one 64-bit word: a reply stored field by field and loaded whole right after stalls the
        // load.
        uint64_t Packed() const {
            return uint64_t{static_cast<uint8_t>(reply)} | uint64_t{static_cast<uint8_t>(seat)} << 8 |
                   uint64_t{static_cast<uint8_t>(token)} << 16 | uint64_t{jobId} << 32;
        }
        static PendingReply Unpack(uint64_t word) {
            return {static_cast<Reply>(word & 0xFF), static_cast<int8_t>(word >> 8),
                    static_cast<int8_t>(word >> 16), static_cast<uint32_t>(word >> 32)};
        }
    };
    static constexpr int kPendingCapacity = 32;
    static_assert((kPendingCapacity & (kPendingCapacity - 1)) == 0, "the ring of replies wraps with a mask");
    /// Room one input's actions surely find in the buffer; AnswerPending stops before it runs short.
    static constexpr int kRoomPerInput = 48;

    Actions Begin();
    Actions Done() const { return _actions.View(); }
    MatchAction& Emit(MatchActionType type, int seat = -1) { return _actions.Emit(type, seat); }
    bool ValidSeat(int seat) const;

    /// The rules core's step, applied to the match state.
    TurnRules::Step Apply(const TurnRules::Input& input);
    void PassTurn();
    /// The turn the rules passed to `seat` starts.
    void StartPassedTurn(int seat);
    void SeatRoundStart(int seat);
    void ShowDice(int seat);
    void RollDice(int seat);
    void DiceEnd(int seat, int num);
    void CheckBestChessToMove(int seat);
    void MoveChess(int seat, int token);
    void MoveComplete(int seat, int token);
    void CollectRewardToken(int seat, int token, CellId cell, int kind);
    bool SetTokenCollect(int seat, int kind, CellId cell, int token);
    void MoveEndCheck(int seat, int token);
    void RoundEnd(int seat);
    void RemoveHome(int seat);
    /// Ends the match; with `timeOut`, the person at `idler` idled out and ranks last; with
    /// `opponentsLeft`, every opponent had left.
    void GameOver(bool timeOut, int idler = -1, bool opponentsLeft = false);

    [[gnu::cold, gnu::noinline]] static void LogTurnStart(int seat);
    [[gnu::cold, gnu::noinline]] static void LogSafeFaces(const FaceList& faces);
    void StopTurnTimer(int seat);
    void Schedule(int seat, SeatJob job, float seconds);
    void CancelJob(int seat);
    void Wait(MatchWait wait, int seat, int token = -1, CellId cell = kNoCell, int kind = -1);
    /// With `answerAtOnce`: queues the reply that the action just emitted names.
    void Expect(Reply reply, int seat, int token = -1, uint32_t jobId = 0);
    void Answer(const PendingReply& reply);

    // The inputs without the clearing of the actions, so that AnswerPending can run several in a row.
    void OnBoxClosed();
    void OnDieTapped(int seat);
    void OnScheduledActionDue(int seat, uint32_t jobId);
    void OnDieShown(int seat);
    void OnTokenTapped(int seat, int token);
    void OnMoveFinished(int seat, int token);
    void OnWheelClosed();
    void OnCelebrationDue(int seat);

    engine::Random* _random;
    TurnEngineOptions _options;
    MatchState _state;
    MatchActionBuffer _actions;
    std::array<uint64_t, kPendingCapacity> _pending{};
    int _pendingHead = 0;
    int _pendingCount = 0;
};
