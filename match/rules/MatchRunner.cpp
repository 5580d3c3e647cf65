#include "match/rules/MatchRunner.h"

#include "match/rules/MoveChooser.h"
#include "shell/MyLog.h"

MatchRunner::MatchRunner(engine::Random& random, int inputLimit)
    : _engine(random, TurnEngineOptions{.writeLog = false}), _inputLimit(inputLimit) {}

void MatchRunner::Push(ReplyType type, int seat, int token, uint32_t jobId) {
    if (_count == static_cast<int>(_replies.size())) {
        Framework::MyLog::LogError("match runner: too many pending replies");
        return;
    }
    _replies[(_head + _count) % _replies.size()] =
        Reply{type, static_cast<int8_t>(seat), static_cast<int8_t>(token), jobId};
    ++_count;
}

TurnEngine::Actions MatchRunner::Feed(const Reply& r) {
    switch (r.type) {
        case ReplyType::DieTapped:
            return _engine.DieTapped();
        case ReplyType::Due:
            return _engine.ScheduledActionDue(r.seat, r.jobId);
        case ReplyType::DieShown:
            return _engine.DieShown(r.seat);
        case ReplyType::TokenTapped:
            return _engine.TokenTapped(r.seat, r.token);
        case ReplyType::MoveFinished:
            return _engine.MoveFinished(r.seat, r.token);
        case ReplyType::WheelClosed:
            return _engine.WheelClosed();
        case ReplyType::BoxClosed:
            return _engine.BoxClosed();
        case ReplyType::CelebrationDue:
            return _engine.CelebrationDue(r.seat);
    }
    return {};
}

void MatchRunner::Absorb(TurnEngine::Actions actions) {
    for (const MatchAction& a : actions) {
        SeatRecord* seat = a.seat >= 0 ? &_record.seats[a.seat] : nullptr;
        switch (a.type) {
            case MatchActionType::TurnPassed:
                ++seat->turns;
                break;
            case MatchActionType::TurnStarted:
                if (a.seat == 0) Push(ReplyType::DieTapped, 0);
                break;
            case MatchActionType::ScheduleRoll:
            case MatchActionType::ScheduleChoice:
                Push(ReplyType::Due, a.seat, -1, a.jobId);
                break;
            case MatchActionType::RollDie:
                ++seat->rolls;
                if (a.amount == 6) ++seat->sixes;
                Push(ReplyType::DieShown, a.seat);
                break;
            case MatchActionType::BoxDue:
                ++seat->boxes;
                break;
            case MatchActionType::OfferTokens: {
                const MatchState& state = _engine.State();
                const SeatState& s = state.seats[a.seat];
                Push(ReplyType::TokenTapped, a.seat,
                     MoveChooser::ChooseToken(state, a.seat, s.diceNum, s.CanMoveChessList));
                break;
            }
            case MatchActionType::MoveToken:
                if (!a.noReply) Push(ReplyType::MoveFinished, a.seat, a.token);
                break;
            case MatchActionType::RaceToEnd:
                Push(ReplyType::MoveFinished, a.seat, a.token);
                break;
            case MatchActionType::RewardTokenLanded:
                ++seat->rewardTokens;
                break;
            case MatchActionType::OpenWheel:
                ++seat->wheels;
                Push(ReplyType::WheelClosed, a.seat);
                break;
            case MatchActionType::OpenTreasureBox:
                Push(ReplyType::BoxClosed, a.seat);
                break;
            case MatchActionType::CollectionCelebration:
                Push(ReplyType::CelebrationDue, a.seat);
                break;
            case MatchActionType::PoolPayout:
                seat->poolCoins += a.amount;
                break;
            case MatchActionType::Capture:
                ++seat->captures;
                break;
            case MatchActionType::TimeOutUsed:
                ++seat->timeOuts;
                break;
            case MatchActionType::SeatLeft:
                seat->left = true;
                break;
            default:
                break;
        }
    }
}

void MatchRunner::Start(const MatchSetup& setup) {
    _record = MatchRecord{};
    _head = 0;
    _count = 0;
    Absorb(_engine.Open(setup));
    _record.setup = _engine.State().setup;
    for (int seat : _engine.State().UsedHomeItems) _record.seats[seat].inPlay = true;
    Absorb(_engine.LayOutRewardTokens());
    Absorb(_engine.EntranceFinished());
    _record.inputs = 3;
}

bool MatchRunner::Step() {
    const MatchState& state = _engine.State();
    if (!state.isGaming || _record.inputs >= _inputLimit) {
        Conclude();
        return false;
    }
    ++_record.inputs;
    if (_count > 0) {
        const Reply reply = _replies[_head];
        _head = (_head + 1) % static_cast<int>(_replies.size());
        --_count;
        Absorb(Feed(reply));
    } else {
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
    const MatchState& state = _engine.State();
    _record.finished = state.isOver;
    if (!_record.finished) return;
    _record.result = state.result;
    int place = 1;
    for (auto& seat : _record.seats) seat.place = 0;
    for (int seat : state.result.ColorRankNameList) _record.seats[seat].place = place++;
}

MatchRecord MatchRunner::Play(const MatchSetup& setup) {
    Start(setup);
    while (Step()) {
    }
    return _record;
}
