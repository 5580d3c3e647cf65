#pragma once

#include <array>
#include <cstdint>

#include "match/rules/CellId.h"
#include "match/rules/MatchState.h"

/// The turn transitions of a match as plain code over MatchState: one Apply step changes the state
/// and says what comes next. The turn engine keeps what surrounds them (input checks, the actions it
/// answers with, the waits for screens, job ids and scheduling) and the simulator plays through it.
namespace TurnRules {

enum class Transition : uint8_t {
    /// The turn goes to the next seat in play.
    PassTurn,
    /// `seat`'s `token` sets off with the seat's die result: out of home onto its start cell (the
    /// whole roll), or that many steps along its path.
    Move,
    /// `seat`'s collection is complete: a token (the first at home, else `token`) races to its end cell.
    Race,
    /// `seat`'s `token` has arrived at `cell`; `flag`: at the end of a race, which also clears the
    /// seat's collection and its time-outs.
    Arrive,
    /// What the cell the token arrived at does: the end cell, a safe cell, a capture, or nothing.
    Land,
    /// `seat`'s turn is over: another one after a six, else the next seat's.
    EndTurn,
    /// `seat`'s turn timer ran out: a time-out point is used, or the seat has none left.
    TimeOut,
    /// `seat` leaves the match; its tokens leave the board.
    RemoveSeat,
    /// The match is decided: the seats in play are ranked by progress; `flag`: seat `seat` lost by
    /// idling and ranks last.
    GameOver,
};

/// What follows a transition.
enum class Next : uint8_t {
    /// Nothing follows from the rules (the transition did not apply, or the match waits for a screen).
    Nothing,
    /// `Step::seat` starts a turn (the next seat's, or the same seat's extra turn).
    StartTurn,
    /// The turn is over (apply EndTurn).
    EndTurn,
    /// The turn goes to the next seat (apply PassTurn).
    PassTurn,
    /// The seat acts for itself as the machine would (a time-out).
    Act,
    /// The seat leaves the match (apply RemoveSeat).
    RemoveSeat,
    /// The match is decided (apply GameOver).
    GameOver,
};

enum class Landing : uint8_t { None, Finished, SafeCell, Captured, Plain };

struct Input {
    Transition transition = Transition::PassTurn;
    int8_t seat = -1;
    int8_t token = -1;
    CellId cell = kNoCell;
    bool flag = false;
    /// GameOver: the match ended because every opponent had left it.
    bool opponentsLeft = false;
};

/// A token sent home by a capture, with the step it stood on. Plain fields without defaults: a step
/// carries room for twelve, which every transition of a match would otherwise fill in.
struct Victim {
    int8_t seat;
    int8_t token;
    int8_t fromStep;
};

struct Step {
    Next next = Next::Nothing;
    int8_t seat = -1;
    // Move and Race: the token, where it sets off and where it ends.
    int8_t token = -1;
    CellId cell = kNoCell;
    int8_t fromStep = 0;
    int8_t steps = 0;
    bool leftHome = false;
    bool closedColumn = false;
    // Land.
    Landing landing = Landing::None;
    /// The mover's home column opened with its first capture.
    bool openedColumn = false;
    int8_t victimCount = 0;
    /// The first `victimCount` are set; the others are left unset.
    std::array<Victim, 12> victims;
    // TimeOut: the time-outs the seat had used before this one.
    int8_t timeOutsUsed = 0;
};

namespace detail {
inline Step PassTurn(MatchState& state);
inline Step Move(MatchState& state, int seat, int token);
inline Step Race(MatchState& state, int seat, int token);
inline Step Arrive(MatchState& state, int seat, int token, CellId cell, bool race);
inline Step Land(MatchState& state, int seat, int token);
inline Step EndTurn(const MatchState& state, int seat);
inline Step TimeOut(MatchState& state, int seat);
inline Step RemoveSeat(MatchState& state, int seat);
inline Step GameOver(MatchState& state, int idler, bool timeOut, bool opponentsLeft);
}  // namespace detail

/// Applies one transition; the state is left as the step describes. Inline, so that a caller
/// naming its transition calls that transition directly instead of through a jump table that the
/// alternating transitions of a match keep mispredicting.
inline Step Apply(MatchState& state, const Input& in) {
    switch (in.transition) {
        case Transition::PassTurn:
            return detail::PassTurn(state);
        case Transition::Move:
            return detail::Move(state, in.seat, in.token);
        case Transition::Race:
            return detail::Race(state, in.seat, in.token);
        case Transition::Arrive:
            return detail::Arrive(state, in.seat, in.token, in.cell, in.flag);
        case Transition::Land:
            return detail::Land(state, in.seat, in.token);
        case Transition::EndTurn:
            return detail::EndTurn(state, in.seat);
        case Transition::TimeOut:
            return detail::TimeOut(state, in.seat);
        case Transition::RemoveSeat:
            return detail::RemoveSeat(state, in.seat);
        case Transition::GameOver:
            return detail::GameOver(state, in.seat, in.flag, in.opponentsLeft);
    }
    return {};
}

/// A seat as it is before a match: no tokens out, no turn; its job id keeps counting, so that an
/// action scheduled before the reset stays stale.
void ResetSeat(MatchState& state, int seat);
/// Takes a token out of home: on the board at step 0, no cell yet.
void LeaveHome(MatchState& state, int seat, int token);

}  // namespace TurnRules

#include "match/rules/TurnRulesSteps.h"
