#include "match/rules/TurnEngine.h"

#include <algorithm>
#include <string>

#include "engine/Random.h"
#include "match/rules/ISmallRewardSource.h"
#include "match/rules/MatchTimings.h"
#include "match/rules/MoveChooser.h"
#include "match/rules/RewardTokens.h"
#include "match/rules/TurnRules.h"
#include "shell/MyLog.h"

using TurnRules::Next;
using TurnRules::Transition;

TurnEngine::TurnEngine(engine::Random& random, TurnEngineOptions options)
    : _random(&random), _options(options) {
    // The buffer does the filtering, so the flow emits without asking what is wanted. Emit must
    // still return a usable action for a type left out, because callers read fields such as `cell`
    // back from it.
    _actions.KeepOnly(options.reportedActions);
}

TurnEngine::Actions TurnEngine::Begin() {
    _actions.Clear();
    return Done();
}

bool TurnEngine::ValidSeat(int seat) const {
    return _state.isGaming && static_cast<unsigned>(seat) < 4 && _state.seats[seat].inPlay;
}

// Overwrites all five fields, so Wait(None, -1) also wipes the token, cell and kind. A caller that
// still needs them must copy them first, as OnWheelClosed does.
void TurnEngine::Wait(MatchWait wait, int seat, int token, CellId cell, int kind) {
    _state.wait = wait;
    _state.waitSeat = static_cast<int8_t>(seat);
    _state.waitToken = static_cast<int8_t>(token);
    _state.waitCell = cell;
    _state.waitKind = static_cast<int8_t>(kind);
}

void TurnEngine::Expect(Reply reply, int seat, int token, uint32_t jobId) {
    if (!_options.answerAtOnce) return;
    // When the ring is full the new reply is dropped and the queued ones keep their order.
    if (_pendingCount == kPendingCapacity) {
        Framework::MyLog::LogError("turn engine: too many replies waiting");
        return;
    }
    // The mask wraps the index: with head 30 and 3 replies waiting, 33 & 31 puts the new one in
    // slot 1.
    _pending[(_pendingHead + _pendingCount) & (kPendingCapacity - 1)] =
        PendingReply{reply, static_cast<int8_t>(seat), static_cast<int8_t>(token), jobId}.Packed();
    ++_pendingCount;
}

void TurnEngine::Answer(const PendingReply& r) {
    switch (r.reply) {
        case Reply::DieTapped:
            OnDieTapped(r.seat);
            break;
        case Reply::ScheduledActionDue:
            OnScheduledActionDue(r.seat, r.jobId);
            break;
        case Reply::DieShown:
            OnDieShown(r.seat);
            break;
        case Reply::TokenTapped:
            OnTokenTapped(r.seat, r.token);
            break;
        case Reply::MoveFinished:
            OnMoveFinished(r.seat, r.token);
            break;
        case Reply::WheelClosed:
            OnWheelClosed();
            break;
        case Reply::BoxClosed:
            OnBoxClosed();
            break;
        case Reply::CelebrationDue:
            OnCelebrationDue(r.seat);
            break;
    }
}

TurnEngine::Actions TurnEngine::AnswerPending(int maxInputs, int& fed) {
    Begin();
    int count = 0;
    // Room is checked before each reply, and what is not fed stays queued for the next call.
    // Replies still queued when the match ends stay until Open or Close, with `fed` at 0, so a
    // loop on HasPendingReply must watch isGaming too.
    while (_pendingCount > 0 && count < maxInputs && _state.isGaming &&
           _actions.Count() <= MatchActionBuffer::kCapacity - kRoomPerInput) {
        const PendingReply reply = PendingReply::Unpack(_pending[_pendingHead]);
        // The slot is freed before the reply is answered, because answering usually queues the
        // next one.
        _pendingHead = (_pendingHead + 1) & (kPendingCapacity - 1);
        --_pendingCount;
        ++count;
        Answer(reply);
    }
    fed = count;
    return Done();
}

// ---- inputs ----

TurnEngine::Actions TurnEngine::Open(const MatchSetup& requested) {
    Begin();
    _pendingHead = 0;
    _pendingCount = 0;
    // Job ids keep counting across matches, so a report scheduled in the last match stays stale.
    std::array<uint32_t, 4> jobIds{};
    for (int seat = 0; seat < 4; ++seat) jobIds[seat] = _state.seats[seat].jobId;
    _state = MatchState{};
    for (int seat = 0; seat < 4; ++seat) _state.seats[seat].jobId = jobIds[seat];
    _state.setup = requested.Sanitized();
    const MatchSetup& setup = _state.setup;
    RewardTokens::Clear(_state);
    for (int seat = 0; seat < 4; ++seat) TurnRules::ResetSeat(_state, seat);
    for (int seat : setup.Seats()) {
        SeatState& s = _state.seats[seat];
        s.inPlay = true;
        s.color = static_cast<int8_t>(setup.SeatColor(seat));
        s.role = setup.RoleOf(seat);
        s.isComputer = setup.IsComputerSeat(seat);
        for (int token = 0; token < 4; ++token) s.InHomeChessList.Add(token);
        s.isStop = setup.ClosesHomeColumns();
        _state.UsedHomeItems.Add(seat);
    }
    _state.pool.Reset();
    _state.isGaming = true;
    // The tokens set out at the start: the first at home, and in quick rules the one that is then
    // second at home (the third token), each straight onto the start cell.
    for (int seat : _state.UsedHomeItems) {
        SeatState& s = _state.seats[seat];
        for (int n = 0; n < setup.TokensOutAtStart(); ++n) {
            const int token = s.InHomeChessList[n == 0 ? 0 : 1];
            TurnRules::LeaveHome(_state, seat, token);
            TokenState& t = s.tokens[token];
            t.cell = BoardModel::StartCell(seat);
            t.arrival = ++_state.arrivalClock;
            MatchAction& a = Emit(MatchActionType::MoveToken, seat);
            a.token = static_cast<int8_t>(token);
            a.flag = true;
            a.cell = t.cell;
            a.noReply = true;
        }
    }
    Wait(MatchWait::Entrance, -1);
    return Done();
}

TurnEngine::Actions TurnEngine::LayOutRewardTokens() {
    Begin();
    if (!_state.isGaming || !_state.setup.HasRewardTokens()) return Done();
    RewardTokens::ResetTokenRewards(_state, *_random, _actions, _options.writeLog);
    return Done();
}

TurnEngine::Actions TurnEngine::EntranceFinished() {
    Begin();
    if (!_state.isGaming || _state.wait != MatchWait::Entrance) return Done();
    Wait(MatchWait::None, -1);
    // PassTurn moves the index on before it reads a seat, so the first turn goes to the seat after
    // the starting index.
    PassTurn();
    return Done();
}

TurnEngine::Actions TurnEngine::BoxClosed() {
    Begin();
    OnBoxClosed();
    return Done();
}

void TurnEngine::OnBoxClosed() {
    if (!_state.isGaming || _state.wait != MatchWait::BoxClosed) return;
    const int seat = _state.waitSeat;
    Wait(MatchWait::None, -1);
    ShowDice(seat);
}

TurnEngine::Actions TurnEngine::DieTapped(int seat) {
    Begin();
    OnDieTapped(seat);
    return Done();
}

void TurnEngine::OnDieTapped(int seat) {
    // Only the die of the seat whose turn it is waits for a tap; any other seat's tap is ignored.
    if (!ValidSeat(seat) || !_state.setup.TakesTaps(seat)) return;
    SeatState& s = _state.seats[seat];
    if (!s.isReady) return;
    s.isReady = false;
    RollDice(seat);
}

TurnEngine::Actions TurnEngine::ScheduledActionDue(int seat, uint32_t jobId) {
    Begin();
    OnScheduledActionDue(seat, jobId);
    return Done();
}

void TurnEngine::OnScheduledActionDue(int seat, uint32_t jobId) {
    if (!ValidSeat(seat)) return;
    SeatState& s = _state.seats[seat];
    if (s.job == SeatJob::None || s.jobId != jobId) return;
    const SeatJob job = s.job;
    // Cleared before the action runs, because the action can start another turn and schedule a new
    // job for this seat, which a later clear would erase.
    s.job = SeatJob::None;
    if (job == SeatJob::Roll)
        RollDice(seat);
    else
        CheckBestChessToMove(seat);
}

TurnEngine::Actions TurnEngine::DieShown(int seat) {
    Begin();
    OnDieShown(seat);
    return Done();
}

void TurnEngine::OnDieShown(int seat) {
    if (!ValidSeat(seat)) return;
    SeatState& s = _state.seats[seat];
    if (!s.isSpinning) return;
    s.isSpinning = false;
    // `num` counts from 0: a rolled 6 is stored as 5 and passed on as 6. With isSpinning cleared,
    // a repeated report does nothing.
    DiceEnd(seat, s.num + 1);
}

TurnEngine::Actions TurnEngine::TokenTapped(int seat, int token) {
    Begin();
    OnTokenTapped(seat, token);
    return Done();
}

void TurnEngine::OnTokenTapped(int seat, int token) {
    if (!ValidSeat(seat) || !_state.seats[seat].IsWaiting(token)) return;
    MoveChess(seat, token);
}

TurnEngine::Actions TurnEngine::MoveFinished(int seat, int token) {
    Begin();
    OnMoveFinished(seat, token);
    return Done();
}

void TurnEngine::OnMoveFinished(int seat, int token) {
    const bool race = _state.wait == MatchWait::RaceFinished;
    if (!ValidSeat(seat) || (_state.wait != MatchWait::MoveFinished && !race) || _state.waitSeat != seat ||
        _state.waitToken != token)
        return;
    Apply({.transition = Transition::Arrive,
           .seat = static_cast<int8_t>(seat),
           .token = static_cast<int8_t>(token),
           .cell = _state.waitCell,
           .flag = race});
    Wait(MatchWait::None, -1);
    if (race) {
        Emit(MatchActionType::CollectionReset, seat);
        MoveEndCheck(seat, token);
    } else {
        MoveComplete(seat, token);
    }
}

TurnEngine::Actions TurnEngine::WheelClosed() {
    Begin();
    OnWheelClosed();
    return Done();
}

void TurnEngine::OnWheelClosed() {
    if (!_state.isGaming) return;
    if (_state.wait == MatchWait::WheelForToken) {
        // Copied before Wait resets them. The wheel of a reward token resumes that landing, while
        // the wheel of a finished token leads to the seat's extra turn.
        const int seat = _state.waitSeat, token = _state.waitToken, kind = _state.waitKind;
        const CellId cell = _state.waitCell;
        Wait(MatchWait::None, -1);
        CollectRewardToken(seat, token, cell, kind);
    } else if (_state.wait == MatchWait::WheelForFinish) {
        const int seat = _state.waitSeat;
        Wait(MatchWait::None, -1);
        SeatRoundStart(seat);
    }
}

TurnEngine::Actions TurnEngine::CelebrationDue(int seat) {
    Begin();
    OnCelebrationDue(seat);
    return Done();
}

void TurnEngine::OnCelebrationDue(int seat) {
    if (!ValidSeat(seat) || _state.wait != MatchWait::CelebrationDue || _state.waitSeat != seat) return;
    const TurnRules::Step step =
        Apply({.transition = Transition::Race, .seat = static_cast<int8_t>(seat), .token = _state.waitToken});
    const int racer = step.token;
    MatchAction& race = Emit(MatchActionType::RaceToEnd, seat);
    race.token = step.token;
    race.flag = step.leftHome;
    race.fromStep = step.fromStep;
    race.steps = step.steps;
    race.cell = step.cell;
    Expect(Reply::MoveFinished, seat, racer);
    Wait(MatchWait::RaceFinished, seat, racer, race.cell);
    Emit(MatchActionType::PoolPayout, seat).amount = _state.pool.Pay();
}

TurnEngine::Actions TurnEngine::TimerRanOut(int seat) {
    Begin();
    if (!ValidSeat(seat)) return Done();
    SeatState& s = _state.seats[seat];
    if (!s.isRounding) return Done();
    // The timer stops before the machine acts, so that an extra turn the action starts keeps its own timer.
    StopTurnTimer(seat);
    const TurnRules::Step step =
        Apply({.transition = Transition::TimeOut, .seat = static_cast<int8_t>(seat)});
    if (step.next == Next::RemoveSeat) {
        RemoveHome(seat);
        return Done();
    }
    Emit(MatchActionType::TimeOutUsed, seat).amount = step.timeOutsUsed;
    if (s.curState == HomeState::Move)
        CheckBestChessToMove(seat);
    else
        RollDice(seat);
    return Done();
}

TurnEngine::Actions TurnEngine::Close() {
    Begin();
    _pendingCount = 0;
    // Jobs and seat flags stay as they are; ValidSeat turns their late reports away. isOver and
    // the result are not touched.
    _state.isGaming = false;
    Wait(MatchWait::None, -1);
    return Done();
}

// Does not clear the action buffer, so the actions of the last input stay valid.
RewardPool::Growth TurnEngine::GrowPool() {
    return _state.pool.Grow(*_random);
}

// ---- the turn flow ----

TurnRules::Step TurnEngine::Apply(const TurnRules::Input& input) {
    return TurnRules::Apply(_state, input);
}

void TurnEngine::PassTurn() {
    const TurnRules::Step step = Apply({.transition = Transition::PassTurn});
    if (step.next != Next::StartTurn) return;
    StartPassedTurn(step.seat);
}

void TurnEngine::StartPassedTurn(int seat) {
    Emit(MatchActionType::TurnPassed, seat);
    SeatRoundStart(seat);
}

void TurnEngine::SeatRoundStart(int seat) {
    SeatState& s = _state.seats[seat];
    if (_state.setup.EarnsRewards(seat)) {
        if (s.isShowBox) {
            s.isShowBox = false;
            Emit(MatchActionType::OpenTreasureBox, seat);
            Expect(Reply::BoxClosed, seat);
            Wait(MatchWait::BoxClosed, seat);
            return;
        }
        Emit(MatchActionType::BoxRing, seat).value = s.dice.BoxCount * MatchTimings::kBoxRingPerRoll;
        ShowDice(seat);
        return;
    }
    if (s.IsOnline() && _random->Range(0, 100) < MatchTimings::kOnlineLeavePercent) {
        RemoveHome(seat);
        return;
    }
    ShowDice(seat);
}

void TurnEngine::ShowDice(int seat) {
    SeatState& s = _state.seats[seat];
    CancelJob(seat);
    if (_options.writeLog) LogTurnStart(seat);
    s.isTimeOut = false;
    s.isRounding = _state.setup.TimesTurns(seat);
    Emit(MatchActionType::TurnStarted, seat).flag = s.isRounding;
    if (s.IsPerson()) Expect(Reply::DieTapped, seat);
    s.curState = HomeState::Roll;
    s.isCanRoll = true;
    if (s.IsPerson()) {
        s.isReady = true;
        return;
    }
    if (s.isComputer) {
        Schedule(seat, SeatJob::Roll, 0.0f);
        return;
    }
    const float delay = _random->Range(MatchTimings::kOnlineRollDelayMin, MatchTimings::kOnlineRollDelayMax);
    if (_random->Range(0, 100) < MatchTimings::kOnlineLapsePercent) return;
    Schedule(seat, SeatJob::Roll, delay);
}

void TurnEngine::RollDice(int seat) {
    SeatState& s = _state.seats[seat];
    if (!s.isCanRoll) return;
    s.isCanRoll = false;
    const DiceKind dice = _state.setup.DiceOf(seat);
    int face = 0;
    if (dice == DiceKind::Fair) {
        face = DiceSteering::RollFair(*_random);
    } else {
        const bool hasTokenAtHome = s.HasTokenAtHome();
        FaceList preferred;
        if (DiceSteering::NeedsPreferredFaces(s.dice.NextRule(hasTokenAtHome))) {
            if (dice == DiceKind::TowardRewards) {
                preferred = MoveChooser::GetBestNumGetTokenReward(_state, seat);
            } else {
                preferred = MoveChooser::GetSafeDiceNum(_state, seat);
                if (_options.writeLog) LogSafeFaces(preferred);
            }
        }
        face = s.dice.Roll(*_random, hasTokenAtHome, preferred);
    }
    s.num = static_cast<int8_t>(face - 1);
    if (_state.setup.EarnsRewards(seat) && s.dice.CountBoxRoll()) {
        s.isShowBox = true;
        Emit(MatchActionType::BoxDue, seat);
    }
    s.isSpinning = true;
    Emit(MatchActionType::RollDie, seat).amount = face;
    Expect(Reply::DieShown, seat);
}

void TurnEngine::DiceEnd(int seat, int num) {
    SeatState& s = _state.seats[seat];
    CancelJob(seat);
    s.diceNum = static_cast<int8_t>(num);
    s.curState = HomeState::Move;
    MoveChooser::UpdateCanMoveChessList(_state, seat, num, s.CanMoveChessList);
    if (s.CanMoveChessList.Empty()) {
        RoundEnd(seat);
        return;
    }
    if (!MoveChooser::HasRealChoice(_state, seat, s.CanMoveChessList)) {
        MoveChess(seat, s.CanMoveChessList.Front());
        return;
    }
    s.isbestMove = false;
    if (!s.IsPerson()) {
        if (s.isComputer) {
            Schedule(seat, SeatJob::Choice, 0.0f);
            return;
        }
        const float delay =
            _random->Range(MatchTimings::kOnlineChoiceDelayMin, MatchTimings::kOnlineChoiceDelayMax);
        if (!s.isTimeOut && _random->Range(0, 100) < MatchTimings::kOnlineLapsePercent) return;
        Schedule(seat, SeatJob::Choice, delay);
        return;
    }
    if (s.isTimeOut) {
        CheckBestChessToMove(seat);
        return;
    }
    s.waitMoveMask = 0;
    for (int token : s.CanMoveChessList) s.waitMoveMask |= static_cast<uint8_t>(1u << token);
    Emit(MatchActionType::OfferTokens, seat).mask = s.waitMoveMask;
    if (_options.answerAtOnce)
        Expect(Reply::TokenTapped, seat,
               MoveChooser::ChooseToken(_state, seat, s.diceNum, s.CanMoveChessList));
}

void TurnEngine::CheckBestChessToMove(int seat) {
    SeatState& s = _state.seats[seat];
    // The timer and the scheduled choice can both arrive for one roll. The first sets the flag,
    // and DiceEnd clears it for the next roll.
    if (s.isbestMove) return;
    s.isbestMove = true;
    const int token = MoveChooser::ChooseToken(_state, seat, s.diceNum, s.CanMoveChessList);
    if (token < 0)
        RoundEnd(seat);
    else
        MoveChess(seat, token);
}

void TurnEngine::MoveChess(int seat, int token) {
    SeatState& s = _state.seats[seat];
    StopTurnTimer(seat);
    if (!s.isComputer && s.waitMoveMask != 0) {
        s.waitMoveMask = 0;
        Emit(MatchActionType::WithdrawOffer, seat);
    }
    const TurnRules::Step step = Apply({.transition = Transition::Move,
                                        .seat = static_cast<int8_t>(seat),
                                        .token = static_cast<int8_t>(token)});
    MatchAction& move = Emit(MatchActionType::MoveToken, seat);
    move.token = step.token;
    move.flag = step.leftHome;
    move.fromStep = step.fromStep;
    move.steps = step.steps;
    move.closedColumn = step.closedColumn;
    move.cell = step.cell;
    Expect(Reply::MoveFinished, seat, token);
    Wait(MatchWait::MoveFinished, seat, token, move.cell);
}

void TurnEngine::MoveComplete(int seat, int token) {
    const CellId cell = _state.seats[seat].tokens[token].cell;
    const int kind = _state.RewardTokenOn(cell);
    if (kind == kNoRewardToken) {
        MoveEndCheck(seat, token);
        return;
    }
    MatchAction& landed = Emit(MatchActionType::RewardTokenLanded, seat);
    landed.token = static_cast<int8_t>(token);
    landed.cell = cell;
    landed.kind = static_cast<int8_t>(kind);
    if (_state.setup.EarnsRewards(seat) && kind != static_cast<int>(TokenRewrdType::Gold)) {
        Emit(MatchActionType::OpenWheel, seat);
        Expect(Reply::WheelClosed, seat);
        Wait(MatchWait::WheelForToken, seat, token, cell, kind);
        return;
    }
    MatchAction& coins = Emit(MatchActionType::SmallCoinReward, seat);
    coins.token = static_cast<int8_t>(token);
    coins.cell = cell;
    coins.amount = _options.smallRewards ? _options.smallRewards->GetSmallCoinReward() : 0;
    CollectRewardToken(seat, token, cell, kind);
}

void TurnEngine::CollectRewardToken(int seat, int token, CellId cell, int kind) {
    // Cleared before SetTokenCollect refreshes the group, so a token laid by the refresh is not
    // wiped afterwards.
    if (BoardModel::IsOuter(cell)) _state.TokenType[cell] = kNoRewardToken;
    Emit(MatchActionType::RewardTokenRemoved, seat).cell = cell;
    // When the collection is complete the landing check is skipped, captures included; the race
    // decides how the turn continues.
    if (SetTokenCollect(seat, kind, cell, token)) return;
    MoveEndCheck(seat, token);
}

// Returns true only when this token completes the set and the match now waits for the celebration.
// The group is refreshed even if the seat already had this kind.
bool TurnEngine::SetTokenCollect(int seat, int kind, CellId cell, int token) {
    const int group = RewardTokens::GetTokenGridIndex(cell);
    if (group < 0 || kind < 0 || kind >= kTokenRewrdTypeCount) return false;
    RewardTokens::UpdateTokenNum(_state, kind, -1);
    RewardTokens::RefreshTokenRewards(_state, group, *_random, _actions, _options.writeLog);
    SeatState& s = _state.seats[seat];
    if (s.TokenCollectDataList[kind]) return false;
    s.TokenCollectDataList[kind] = true;
    Emit(MatchActionType::TokenKindCollected, seat).kind = static_cast<int8_t>(kind);
    for (bool collected : s.TokenCollectDataList)
        if (!collected) return false;
    Emit(MatchActionType::CollectionCelebration, seat);
    Expect(Reply::CelebrationDue, seat);
    Wait(MatchWait::CelebrationDue, seat, token, cell);
    return true;
}

void TurnEngine::MoveEndCheck(int seat, int token) {
    const TurnRules::Step step = Apply({.transition = Transition::Land,
                                        .seat = static_cast<int8_t>(seat),
                                        .token = static_cast<int8_t>(token)});
    switch (step.landing) {
        case TurnRules::Landing::Finished: {
            MatchAction& finished = Emit(MatchActionType::TokenFinished, seat);
            finished.token = static_cast<int8_t>(token);
            finished.cell = step.cell;
            if (step.next == Next::GameOver) {
                GameOver(false);
                return;
            }
            if (!_state.setup.EarnsRewards(seat)) {
                SeatRoundStart(seat);
                return;
            }
            Emit(MatchActionType::OpenWheel, seat).flag = true;
            Expect(Reply::WheelClosed, seat);
            Wait(MatchWait::WheelForFinish, seat);
            return;
        }
        case TurnRules::Landing::Captured:
            for (int i = 0; i < step.victimCount; ++i) {
                const TurnRules::Victim& v = step.victims[i];
                MatchAction& capture = Emit(MatchActionType::Capture, seat);
                capture.otherSeat = v.seat;
                capture.token = v.token;
                capture.cell = step.cell;
                capture.fromStep = v.fromStep;
                if (i == 0 && step.openedColumn)
                    Emit(MatchActionType::HomeColumnOpened, seat).cell = BoardModel::StopCell(seat);
            }
            SeatRoundStart(seat);
            return;
        default:
            RoundEnd(seat);
            return;
    }
}

void TurnEngine::RoundEnd(int seat) {
    const TurnRules::Step step =
        Apply({.transition = Transition::EndTurn, .seat = static_cast<int8_t>(seat)});
    if (step.next == Next::Nothing) return;
    StopTurnTimer(seat);
    if (step.next == Next::StartTurn) {
        SeatRoundStart(seat);
        return;
    }
    Emit(MatchActionType::HideDie, seat);
    PassTurn();
}

void TurnEngine::RemoveHome(int seat) {
    // This device's player idled out: the match is lost.
    if (_state.seats[seat].IsPerson()) {
        GameOver(true, seat);
        return;
    }
    const TurnRules::Step step =
        Apply({.transition = Transition::RemoveSeat, .seat = static_cast<int8_t>(seat)});
    Emit(MatchActionType::SeatLeft, seat);
    if (_state.waitSeat == seat) Wait(MatchWait::None, -1);
    if (step.next == Next::GameOver)
        GameOver(false, -1, true);
    else if (step.next == Next::StartTurn)
        StartPassedTurn(step.seat);
}

void TurnEngine::GameOver(bool timeOut, int idler, bool opponentsLeft) {
    Wait(MatchWait::None, -1);
    Apply({.transition = Transition::GameOver,
           .seat = static_cast<int8_t>(idler),
           .flag = timeOut,
           .opponentsLeft = opponentsLeft});
    Emit(MatchActionType::GameOver);
}

// ---- helpers ----

// The log lines are built out of line, so that the turn's hot functions carry no strings.
void TurnEngine::LogTurnStart(int seat) {
    Framework::MyLog::Log("开始新回合：Home_" + std::to_string(seat));
}

void TurnEngine::LogSafeFaces(const FaceList& faces) {
    Framework::MyLog::Log("安全点数--->" + FaceListText(faces));
}

void TurnEngine::StopTurnTimer(int seat) {
    SeatState& s = _state.seats[seat];
    // Emits at most one stop per started timer, so several steps of a turn may call this freely.
    if (!s.isRounding) return;
    s.isRounding = false;
    Emit(MatchActionType::TurnTimerStopped, seat);
}

void TurnEngine::Schedule(int seat, SeatJob job, float seconds) {
    SeatState& s = _state.seats[seat];
    s.job = job;
    // The new id makes a report from an earlier schedule stale even if it arrives while this job
    // is waiting.
    ++s.jobId;
    MatchAction& a =
        Emit(job == SeatJob::Roll ? MatchActionType::ScheduleRoll : MatchActionType::ScheduleChoice, seat);
    a.value = seconds;
    a.jobId = s.jobId;
    Expect(Reply::ScheduledActionDue, seat, -1, s.jobId);
}

void TurnEngine::CancelJob(int seat) {
    // The id stays the same: with no job set a late report is refused, and the next Schedule
    // changes the id.
    _state.seats[seat].job = SeatJob::None;
}
