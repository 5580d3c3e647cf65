#include "match/rules/TurnRules.h"

#include <algorithm>

namespace TurnRules {

namespace {

/// The progress of the winner of a quick match: above any mean of token progress.
constexpr float kQuickWinProgress = 100.0f;

Step PassTurn(MatchState& state) {
    if (!state.isGaming || state.UsedHomeItems.Empty()) return {};
    // The division only when the index wraps: it would stand in the way of every turn.
    int next = state.curHomeIndex + 1;
    if (next >= state.UsedHomeItems.Count()) next %= state.UsedHomeItems.Count();
    state.curHomeIndex = static_cast<int8_t>(next);
    Step step;
    step.next = Next::StartTurn;
    step.seat = static_cast<int8_t>(state.CurrentSeat());
    return step;
}

Step Move(MatchState& state, int seat, int token) {
    SeatState& s = state.seats[seat];
    TokenState& t = s.tokens[token];
    Step step;
    step.seat = static_cast<int8_t>(seat);
    step.token = static_cast<int8_t>(token);
    step.cell = BoardModel::LandingCell(seat, t.isOutHome, t.curStep, s.diceNum, s.isStop);
    if (!t.isOutHome) {
        // Leaving home takes the whole roll: the token only reaches its start cell.
        LeaveHome(state, seat, token);
        step.leftHome = true;
    } else {
        step.fromStep = t.curStep;
        step.steps = s.diceNum;
        step.closedColumn = s.isStop;
        t.cell = kNoCell;
        t.curStep = static_cast<int8_t>(BoardModel::MoveTargetStep(t.curStep, s.diceNum, s.isStop));
    }
    return step;
}

Step Race(MatchState& state, int seat, int token) {
    SeatState& s = state.seats[seat];
    const int racer = s.HasTokenAtHome() ? s.InHomeChessList.Front() : token;
    TokenState& t = s.tokens[racer];
    Step step;
    step.seat = static_cast<int8_t>(seat);
    step.token = static_cast<int8_t>(racer);
    if (!t.isOutHome) {
        LeaveHome(state, seat, racer);
        step.leftHome = true;
    } else {
        step.fromStep = t.curStep;
        t.cell = kNoCell;
    }
    // The race follows the seat's path to the end whether or not its home column is closed.
    t.curStep = BoardModel::kEndStep;
    step.steps = static_cast<int8_t>(BoardModel::kEndStep - step.fromStep);
    step.cell = BoardModel::EndCell(seat);
    return step;
}

Step Arrive(MatchState& state, int seat, int token, CellId cell, bool race) {
    SeatState& s = state.seats[seat];
    TokenState& t = s.tokens[token];
    t.cell = cell;
    t.arrival = ++state.arrivalClock;
    s.AllProgress = state.CalAllProgress(seat);
    if (race) {
        s.TokenCollectDataList.fill(false);
        s.OutTimeCount = 0;
    }
    Step step;
    step.seat = static_cast<int8_t>(seat);
    step.token = static_cast<int8_t>(token);
    step.cell = cell;
    return step;
}

void SendHome(MatchState& state, int seat, int token) {
    SeatState& s = state.seats[seat];
    TokenState& t = s.tokens[token];
    s.OutHomeChessList.Remove(token);
    s.InHomeChessList.Add(token);
    t.isOutHome = false;
    t.curStep = 0;
    t.cell = kNoCell;
    s.AllProgress = state.CalAllProgress(seat);
}

Step Land(MatchState& state, int seat, int token) {
    SeatState& s = state.seats[seat];
    const CellId cell = s.tokens[token].cell;
    Step step;
    step.seat = static_cast<int8_t>(seat);
    step.token = static_cast<int8_t>(token);
    step.cell = cell;
    if (BoardModel::IsEnd(cell)) {
        step.landing = Landing::Finished;
        s.OutHomeChessList.Remove(token);
        if (!state.setup.isClassicMode) {
            s.AllProgress = kQuickWinProgress;
            step.next = Next::GameOver;
        } else if (s.InHomeChessList.Empty() && s.OutHomeChessList.Empty()) {
            step.next = Next::GameOver;
        } else {
            step.next = Next::StartTurn;
        }
        return step;
    }
    if (BoardModel::IsHomeBase(cell)) {
        step.landing = Landing::SafeCell;
        step.next = Next::EndTurn;
        return step;
    }
    struct Arrival {
        Victim victim;
        uint32_t arrival;
    };
    std::array<Arrival, 12> arrivals;
    int count = 0;
    for (int other = 0; other < 4; ++other) {
        if (other == seat) continue;
        for (const TokenState& t : state.seats[other].tokens)
            if (t.cell == cell)
                arrivals[count++] = {{static_cast<int8_t>(other), t.index, t.curStep}, t.arrival};
    }
    if (count == 0) {
        step.landing = Landing::Plain;
        step.next = Next::EndTurn;
        return step;
    }
    // Captured in the order in which they arrived on the cell.
    std::sort(arrivals.begin(), arrivals.begin() + count,
              [](const Arrival& a, const Arrival& b) { return a.arrival < b.arrival; });
    for (int i = 0; i < count; ++i) {
        step.victims[i] = arrivals[i].victim;
        SendHome(state, arrivals[i].victim.seat, arrivals[i].victim.token);
    }
    step.victimCount = static_cast<int8_t>(count);
    step.openedColumn = s.isStop;
    s.isStop = false;
    step.landing = Landing::Captured;
    step.next = Next::StartTurn;
    return step;
}

Step EndTurn(const MatchState& state, int seat) {
    Step step;
    if (!state.isGaming) return step;
    step.seat = static_cast<int8_t>(seat);
    // A six gives the seat another turn.
    step.next = state.seats[seat].diceNum == 6 ? Next::StartTurn : Next::PassTurn;
    return step;
}

Step TimeOut(MatchState& state, int seat) {
    SeatState& s = state.seats[seat];
    s.isTimeOut = true;
    Step step;
    step.seat = static_cast<int8_t>(seat);
    if (s.OutTimeCount >= state.setup.timeoutPoints) {
        step.next = Next::RemoveSeat;
        return step;
    }
    step.timeOutsUsed = s.OutTimeCount;
    ++s.OutTimeCount;
    step.next = Next::Act;
    return step;
}

Step RemoveSeat(MatchState& state, int seat) {
    ResetSeat(state, seat);
    Step step;
    step.seat = static_cast<int8_t>(seat);
    const int position = state.UsedHomeItems.IndexOf(seat);
    state.UsedHomeItems.RemoveAt(position);
    if (state.UsedHomeItems.Count() < 2) {
        step.next = Next::GameOver;
        return step;
    }
    if (position == state.curHomeIndex) {
        // The seat that followed the removed one now sits at its position.
        state.curHomeIndex = static_cast<int8_t>(position - 1);
        return PassTurn(state);
    }
    if (position >= 0 && position < state.curHomeIndex) --state.curHomeIndex;
    return step;
}

Step GameOver(MatchState& state, int idler, bool timeOut, bool opponentsLeft) {
    state.isGaming = false;
    state.isOver = true;
    for (SeatState& s : state.seats) {
        s.isRounding = false;
        s.isSpinning = false;
        s.job = SeatJob::None;
        s.waitMoveMask = 0;
    }
    std::array<int8_t, 4> ranking{};
    const int n = state.UsedHomeItems.Count();
    for (int i = 0; i < n; ++i) ranking[i] = static_cast<int8_t>(state.UsedHomeItems[i]);
    // Equal progress keeps turn order.
    std::stable_sort(ranking.begin(), ranking.begin() + n, [&state](int8_t a, int8_t b) {
        return state.seats[a].AllProgress > state.seats[b].AllProgress;
    });
    if (timeOut) {
        auto self = std::find(ranking.begin(), ranking.begin() + n, idler);
        if (self != ranking.begin() + n) std::rotate(self, self + 1, ranking.begin() + n);
    }
    MatchResult& r = state.result;
    r = MatchResult{};
    r.isComputerMode = state.setup.isComputerMode;
    r.playerCount = state.setup.playerCount;
    r.isTimeOutLoss = timeOut;
    r.isOpponentsLeft = opponentsLeft;
    const int owner = state.setup.WalletSeat();
    for (int i = 0; i < n; ++i) {
        r.ColorRankNameList.Add(ranking[i]);
        if (ranking[i] == owner) r.rank = i + 1;
    }
    r.isWin = n > 0 && ranking[0] == owner;
    return {};
}

}  // namespace

Step Apply(MatchState& state, const Input& in) {
    switch (in.transition) {
        case Transition::PassTurn:
            return PassTurn(state);
        case Transition::Move:
            return Move(state, in.seat, in.token);
        case Transition::Race:
            return Race(state, in.seat, in.token);
        case Transition::Arrive:
            return Arrive(state, in.seat, in.token, in.cell, in.flag);
        case Transition::Land:
            return Land(state, in.seat, in.token);
        case Transition::EndTurn:
            return EndTurn(state, in.seat);
        case Transition::TimeOut:
            return TimeOut(state, in.seat);
        case Transition::RemoveSeat:
            return RemoveSeat(state, in.seat);
        case Transition::GameOver:
            return GameOver(state, in.seat, in.flag, in.opponentsLeft);
    }
    return {};
}

void ResetSeat(MatchState& state, int seat) {
    SeatState& s = state.seats[seat];
    const uint32_t jobId = s.jobId;
    s = SeatState{};
    s.homeIndex = static_cast<int8_t>(seat);
    s.jobId = jobId + 1;
    for (int token = 0; token < 4; ++token) s.tokens[token].index = static_cast<int8_t>(token);
}

void LeaveHome(MatchState& state, int seat, int token) {
    SeatState& s = state.seats[seat];
    TokenState& t = s.tokens[token];
    s.OutHomeChessList.Add(token);
    s.InHomeChessList.Remove(token);
    t.isOutHome = true;
    t.curStep = 0;
    t.cell = kNoCell;
}

}  // namespace TurnRules
