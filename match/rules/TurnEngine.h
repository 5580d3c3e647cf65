#pragma once

#include <cstdint>
#include <span>

#include "match/rules/MatchActionBuffer.h"
#include "match/rules/MatchState.h"

namespace engine {
class Random;
}

class ISmallRewardSource;

struct TurnEngineOptions {
    /// Write the developer log lines of the match flow (the simulator turns them off).
    bool writeLog = true;
    /// Decides the coins of a reward-token landing; without it the amount is 0.
    ISmallRewardSource* smallRewards = nullptr;
};

/// The match flow as an event-driven engine: the screens report what happened (die shown, token
/// tapped, move finished, screen closed, timer ran out) and animate the actions it answers with.
/// Every input returns the actions it produced, valid until the next input. Inputs that do not fit
/// the state (stale, out of turn, after the match) change nothing and return no action.
class TurnEngine {
public:
    using Actions = std::span<const MatchAction>;

    explicit TurnEngine(engine::Random& random, TurnEngineOptions options = {});

    /// Sets up a new match: seats, colours, closed home columns, the tokens out at the start, the
    /// reward pool. The match waits for EntranceFinished.
    Actions Open(const MatchSetup& setup);
    /// Lays one reward token in every group, once the board screen has finished opening.
    Actions LayOutRewardTokens();
    /// The reward pool's entrance has ended: seat 0's first turn starts.
    Actions EntranceFinished();
    Actions BoxClosed();
    /// Seat 0 tapped its die.
    Actions DieTapped();
    Actions ScheduledActionDue(int seat, uint32_t jobId);
    /// The die of `seat` has finished showing its roll.
    Actions DieShown(int seat);
    /// Seat 0 tapped one of its tokens.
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

    const MatchState& State() const { return _state; }
    /// The state itself, for a screen that restores a match or a test that arranges one.
    MatchState& MutableState() { return _state; }
    Actions LastActions() const { return _actions.View(); }
    void SetRandom(engine::Random& random) { _random = &random; }

private:
    Actions Begin();
    Actions Done() const { return _actions.View(); }
    MatchAction& Emit(MatchActionType type, int seat = -1) { return _actions.Emit(type, seat); }
    bool ValidSeat(int seat) const;

    void PassTurn();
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
    void GameOver(bool timeOut);

    void LeaveHome(int seat, int token);
    void SendHome(int mover, int seat, int token, CellId cell);
    void ResetSeat(int seat);
    void StopTurnTimer(int seat);
    void Schedule(int seat, SeatJob job, float seconds);
    void CancelJob(int seat);
    void Wait(MatchWait wait, int seat, int token = -1, CellId cell = kNoCell, int kind = -1);

    engine::Random* _random;
    TurnEngineOptions _options;
    MatchState _state;
    MatchActionBuffer _actions;
};
