/*
 * Drives the turn engine through a match without screens and tallies its actions into a match
 * record. Start resets the record and has to come before Step; Play calls Start itself and then
 * advances until the match ends. The actions the engine returns go through Absorb into counters,
 * from which the seat records are filled. Inputs count against a limit, so a match that would
 * never end still stops.
 */
#include "match/rules/MatchRunner.h"

#include <algorithm>

#include "shell/MyLog.h"

namespace {

/// The actions the seat records count; the engine leaves the others out of its answers.
constexpr uint32_t kCountedActions =
    MatchActionBit(MatchActionType::TurnPassed) | MatchActionBit(MatchActionType::RollDie) |
    MatchActionBit(MatchActionType::BoxDue) | MatchActionBit(MatchActionType::RewardTokenLanded) |
    MatchActionBit(MatchActionType::OpenWheel) | MatchActionBit(MatchActionType::PoolPayout) |
    MatchActionBit(MatchActionType::Capture) | MatchActionBit(MatchActionType::TimeOutUsed) |
    MatchActionBit(MatchActionType::SeatLeft);

}  // namespace

MatchRunner::MatchRunner(engine::Random& random, int inputLimit)
    : _engine(random,
              TurnEngineOptions{.writeLog = false, .answerAtOnce = true, .reportedActions = kCountedActions}),
      _inputLimit(inputLimit) {}

void MatchRunner::Absorb(TurnEngine::Actions actions) {
    for (const MatchAction& a : actions) {
        // Seat -1 gives row 0 and seats 0 to 3 give rows 1 to 4; the mask keeps other values
        // inside the array.
        const int row = (a.seat + 1) & (kCountRows - 1);
        // A six counts in a column of its own, so that every action is one increment.
        const bool six = (a.type == MatchActionType::RollDie) & (a.amount == 6);
        ++_actionCounts[row][six ? kSixColumn : static_cast<int>(a.type)];
        if (a.type == MatchActionType::PoolPayout) _poolCoins[row] += a.amount;
    }
}

// Assigns instead of adding, so it can run repeatedly during a match; inPlay and place are left
// alone.
void MatchRunner::FillSeatRecords() {
    for (int s = 0; s < 4; ++s) {
        const auto& count = _actionCounts[s + 1];
        const auto of = [&count](MatchActionType type) { return count[static_cast<int>(type)]; };
        SeatRecord& seat = _record.seats[s];
        seat.turns = of(MatchActionType::TurnPassed);
        seat.sixes = count[kSixColumn];
        // Absorb keeps sixes out of the RollDie column: 10 other rolls and 2 sixes make 12.
        seat.rolls = of(MatchActionType::RollDie) + seat.sixes;
        seat.captures = of(MatchActionType::Capture);
        seat.rewardTokens = of(MatchActionType::RewardTokenLanded);
        seat.wheels = of(MatchActionType::OpenWheel);
        seat.boxes = of(MatchActionType::BoxDue);
        seat.timeOuts = of(MatchActionType::TimeOutUsed);
        seat.poolCoins = _poolCoins[s + 1];
        seat.left = of(MatchActionType::SeatLeft) > 0;
    }
}

void MatchRunner::Start(const MatchSetup& setup) {
    _record = MatchRecord{};
    for (auto& row : _actionCounts) row.fill(0);
    _poolCoins.fill(0);
    Absorb(_engine.Open(setup));
    _record.setup = _engine.State().setup;
    // Read right after opening, because the list holds only seats still in play and would miss one
    // that left later.
    for (int seat : _engine.State().UsedHomeItems) _record.seats[seat].inPlay = true;
    Absorb(_engine.LayOutRewardTokens());
    Absorb(_engine.EntranceFinished());
    _record.inputs = 3;
    FillSeatRecords();
}

bool MatchRunner::Step() {
    const bool going = Advance(1);
    // Advance fills the seat records only on concluding, so a step in mid-match has to refresh
    // them here.
    FillSeatRecords();
    return going;
}

// Concludes before each false return, so the record is then complete. A call that uses up the
// limit in a running match still returns true; the next call concludes.
bool MatchRunner::Advance(int maxInputs) {
    const MatchState& state = _engine.State();
    if (!state.isGaming || _record.inputs >= _inputLimit) {
        Conclude();
        return false;
    }
    if (_engine.HasPendingReply()) {
        int fed = 0;
        Absorb(_engine.AnswerPending(std::min(maxInputs, _inputLimit - _record.inputs), fed));
        _record.inputs += fed;
    } else {
        // Nothing is pending: the seat whose turn it is let its timer run out.
        ++_record.inputs;
        const int seat = state.CurrentSeat();
        if (seat < 0 || !state.seats[seat].isRounding) {
            Framework::MyLog::LogError("match runner: the match waits for nothing it can answer");
            Conclude();
            return false;
        }
        Absorb(_engine.TimerRanOut(seat));
    }
    if (!state.isGaming) Conclude();
    return state.isGaming;
}

void MatchRunner::Conclude() {
    FillSeatRecords();
    const MatchState& state = _engine.State();
    _record.finished = state.isOver;
    // A match stopped by the input limit leaves here, with the result and places still at their
    // defaults.
    if (!_record.finished) return;
    _record.result = state.result;
    int place = 1;
    // Seats missing from the ranking keep place 0; a ranking of {2, 0} gives seat 2 place 1 and
    // seat 0 place 2.
    for (auto& seat : _record.seats) seat.place = 0;
    for (int seat : state.result.ColorRankNameList) _record.seats[seat].place = place++;
}

MatchRecord MatchRunner::Play(const MatchSetup& setup) {
    Start(setup);
    while (Advance(_inputLimit)) {
    }
    return _record;
}
