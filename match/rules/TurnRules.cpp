#include "match/rules/TurnRules.h"

#include <algorithm>

namespace TurnRules {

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
