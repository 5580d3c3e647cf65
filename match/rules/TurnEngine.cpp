#include "match/rules/TurnEngine.h"

#include <algorithm>
#include <string>

#include "engine/Random.h"
#include "match/rules/ISmallRewardSource.h"
#include "match/rules/MatchTimings.h"
#include "match/rules/MoveChooser.h"
#include "match/rules/RewardTokens.h"
#include "shell/MyLog.h"

namespace {

constexpr float kQuickWinProgress = 100.0f;

}  // namespace

TurnEngine::TurnEngine(engine::Random& random, TurnEngineOptions options)
    : _random(&random), _options(options) {
    _actions.KeepOnly(options.reportedActions);
}

TurnEngine::Actions TurnEngine::Begin() {
    _actions.Clear();
    return Done();
}

bool TurnEngine::ValidSeat(int seat) const {
    return _state.isGaming && seat >= 0 && seat < 4 && _state.seats[seat].inPlay;
}

void TurnEngine::Wait(MatchWait wait, int seat, int token, CellId cell, int kind) {
    _state.wait = wait;
    _state.waitSeat = static_cast<int8_t>(seat);
    _state.waitToken = static_cast<int8_t>(token);
    _state.waitCell = cell;
    _state.waitKind = static_cast<int8_t>(kind);
}

void TurnEngine::Expect(Reply reply, int seat, int token, uint32_t jobId) {
    if (!_options.answerAtOnce) return;
    if (_pendingCount == kPendingCapacity) {
        Framework::MyLog::LogError("turn engine: too many replies waiting");
        return;
    }
    _pending[(_pendingHead + _pendingCount) & (kPendingCapacity - 1)] =
        PendingReply{reply, static_cast<int8_t>(seat), static_cast<int8_t>(token), jobId}.Packed();
    ++_pendingCount;
}

void TurnEngine::Answer(const PendingReply& r) {
    switch (r.reply) {
        case Reply::DieTapped:
            OnDieTapped();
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
    while (_pendingCount > 0 && count < maxInputs && _state.isGaming &&
           _actions.Count() <= MatchActionBuffer::kCapacity - kRoomPerInput) {
        const PendingReply reply = PendingReply::Unpack(_pending[_pendingHead]);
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
    for (int seat = 0; seat < 4; ++seat) ResetSeat(seat);
    for (int seat : setup.Seats()) {
        SeatState& s = _state.seats[seat];
        s.inPlay = true;
        s.color = static_cast<int8_t>(setup.SeatColor(seat));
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
            LeaveHome(seat, token);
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
    if (!_state.isGaming) return Done();
    RewardTokens::ResetTokenRewards(_state, *_random, _actions, _options.writeLog);
    return Done();
}

TurnEngine::Actions TurnEngine::EntranceFinished() {
    Begin();
    if (!_state.isGaming || _state.wait != MatchWait::Entrance) return Done();
    Wait(MatchWait::None, -1);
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
    Wait(MatchWait::None, -1);
    ShowDice(0);
}

TurnEngine::Actions TurnEngine::DieTapped() {
    Begin();
    OnDieTapped();
    return Done();
}

void TurnEngine::OnDieTapped() {
    if (!ValidSeat(0)) return;
    SeatState& s = _state.seats[0];
    if (!s.isReady) return;
    s.isReady = false;
    RollDice(0);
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
    SeatState& s = _state.seats[seat];
    TokenState& t = s.tokens[token];
    t.cell = _state.waitCell;
    t.arrival = ++_state.arrivalClock;
    s.AllProgress = _state.CalAllProgress(seat);
    Wait(MatchWait::None, -1);
    if (race) {
        s.TokenCollectDataList.fill(false);
        s.OutTimeCount = 0;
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
    SeatState& s = _state.seats[seat];
    const int racer = s.HasTokenAtHome() ? s.InHomeChessList.Front() : _state.waitToken;
    TokenState& t = s.tokens[racer];
    MatchAction& race = Emit(MatchActionType::RaceToEnd, seat);
    race.token = static_cast<int8_t>(racer);
    if (!t.isOutHome) {
        LeaveHome(seat, racer);
        race.flag = true;
    } else {
        race.fromStep = t.curStep;
        t.cell = kNoCell;
    }
    // The race follows the seat's path to the end whether or not its home column is closed.
    t.curStep = BoardModel::kEndStep;
    race.steps = static_cast<int8_t>(BoardModel::kEndStep - race.fromStep);
    race.cell = BoardModel::EndCell(seat);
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
    s.isTimeOut = true;
    if (s.OutTimeCount >= _state.setup.timeoutPoints) {
        RemoveHome(seat);
        return Done();
    }
    Emit(MatchActionType::TimeOutUsed, seat).amount = s.OutTimeCount;
    ++s.OutTimeCount;
    if (s.curState == HomeState::Move)
        CheckBestChessToMove(seat);
    else
        RollDice(seat);
    return Done();
}

TurnEngine::Actions TurnEngine::Close() {
    Begin();
    _pendingCount = 0;
    _state.isGaming = false;
    Wait(MatchWait::None, -1);
    return Done();
}

RewardPool::Growth TurnEngine::GrowPool() {
    return _state.pool.Grow(*_random);
}

// ---- the turn flow ----

void TurnEngine::PassTurn() {
    if (!_state.isGaming || _state.UsedHomeItems.Empty()) return;
    // The division only when the index wraps: it would stand in the way of every turn.
    int next = _state.curHomeIndex + 1;
    if (next >= _state.UsedHomeItems.Count()) next %= _state.UsedHomeItems.Count();
    _state.curHomeIndex = static_cast<int8_t>(next);
    const int seat = _state.CurrentSeat();
    Emit(MatchActionType::TurnPassed, seat);
    SeatRoundStart(seat);
}

void TurnEngine::SeatRoundStart(int seat) {
    SeatState& s = _state.seats[seat];
    if (seat == 0) {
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
    if (_options.writeLog) Framework::MyLog::Log("开始新回合：Home_" + std::to_string(seat));
    s.isTimeOut = false;
    s.isRounding = !s.isComputer;
    Emit(MatchActionType::TurnStarted, seat).flag = s.isRounding;
    if (seat == 0) Expect(Reply::DieTapped, seat);
    s.curState = HomeState::Roll;
    s.isCanRoll = true;
    if (seat == 0) {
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
    const bool hasTokenAtHome = s.HasTokenAtHome();
    FaceList preferred;
    if (DiceSteering::NeedsPreferredFaces(s.dice.NextRule(hasTokenAtHome))) {
        if (seat == 0) {
            preferred = MoveChooser::GetBestNumGetTokenReward(_state, seat);
        } else {
            preferred = MoveChooser::GetSafeDiceNum(_state, seat);
            if (_options.writeLog) Framework::MyLog::Log("安全点数--->" + FaceListText(preferred));
        }
    }
    const int face = s.dice.Roll(*_random, hasTokenAtHome, preferred);
    s.num = static_cast<int8_t>(face - 1);
    if (seat == 0 && s.dice.CountBoxRoll()) {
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
    if (seat != 0) {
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
    TokenState& t = s.tokens[token];
    MatchAction& move = Emit(MatchActionType::MoveToken, seat);
    move.token = static_cast<int8_t>(token);
    move.cell = BoardModel::LandingCell(seat, t.isOutHome, t.curStep, s.diceNum, s.isStop);
    if (!t.isOutHome) {
        // Leaving home takes the whole roll: the token only reaches its start cell.
        LeaveHome(seat, token);
        move.flag = true;
    } else {
        move.fromStep = t.curStep;
        move.steps = s.diceNum;
        move.closedColumn = s.isStop;
        t.cell = kNoCell;
        t.curStep = static_cast<int8_t>(BoardModel::MoveTargetStep(t.curStep, s.diceNum, s.isStop));
    }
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
    if (seat == 0 && kind != static_cast<int>(TokenRewrdType::Gold)) {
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
    if (BoardModel::IsOuter(cell)) _state.TokenType[cell] = kNoRewardToken;
    Emit(MatchActionType::RewardTokenRemoved, seat).cell = cell;
    if (SetTokenCollect(seat, kind, cell, token)) return;
    MoveEndCheck(seat, token);
}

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
    SeatState& s = _state.seats[seat];
    const CellId cell = s.tokens[token].cell;
    if (BoardModel::IsEnd(cell)) {
        MatchAction& finished = Emit(MatchActionType::TokenFinished, seat);
        finished.token = static_cast<int8_t>(token);
        finished.cell = cell;
        s.OutHomeChessList.Remove(token);
        if (!_state.setup.isClassicMode) {
            s.AllProgress = kQuickWinProgress;
            GameOver(false);
            return;
        }
        if (s.InHomeChessList.Empty() && s.OutHomeChessList.Empty()) {
            GameOver(false);
            return;
        }
        if (seat != 0) {
            SeatRoundStart(seat);
            return;
        }
        Emit(MatchActionType::OpenWheel, seat).flag = true;
        Expect(Reply::WheelClosed, seat);
        Wait(MatchWait::WheelForFinish, seat);
        return;
    }
    if (BoardModel::IsHomeBase(cell)) {
        RoundEnd(seat);
        return;
    }
    struct Victim {
        int8_t seat;
        int8_t token;
        uint32_t arrival;
    };
    std::array<Victim, 12> victims;
    int count = 0;
    for (int other = 0; other < 4; ++other) {
        if (other == seat) continue;
        for (const TokenState& t : _state.seats[other].tokens)
            if (t.cell == cell) victims[count++] = {static_cast<int8_t>(other), t.index, t.arrival};
    }
    if (count == 0) {
        RoundEnd(seat);
        return;
    }
    // Captured in the order in which they arrived on the cell.
    std::sort(victims.begin(), victims.begin() + count,
              [](const Victim& a, const Victim& b) { return a.arrival < b.arrival; });
    for (int i = 0; i < count; ++i) {
        SendHome(seat, victims[i].seat, victims[i].token, cell);
        if (s.isStop) {
            s.isStop = false;
            Emit(MatchActionType::HomeColumnOpened, seat).cell = BoardModel::StopCell(seat);
        }
    }
    SeatRoundStart(seat);
}

void TurnEngine::RoundEnd(int seat) {
    if (!_state.isGaming) return;
    StopTurnTimer(seat);
    if (_state.seats[seat].diceNum == 6) {
        SeatRoundStart(seat);
        return;
    }
    Emit(MatchActionType::HideDie, seat);
    PassTurn();
}

void TurnEngine::RemoveHome(int seat) {
    if (seat == 0) {
        GameOver(true);
        return;
    }
    ResetSeat(seat);
    Emit(MatchActionType::SeatLeft, seat);
    if (_state.waitSeat == seat) Wait(MatchWait::None, -1);
    const int position = _state.UsedHomeItems.IndexOf(seat);
    _state.UsedHomeItems.RemoveAt(position);
    if (_state.UsedHomeItems.Count() < 2) {
        GameOver(false, true);
        return;
    }
    if (position == _state.curHomeIndex) {
        // The seat that followed the removed one now sits at its position.
        _state.curHomeIndex = static_cast<int8_t>(position - 1);
        PassTurn();
    } else if (position >= 0 && position < _state.curHomeIndex) {
        --_state.curHomeIndex;
    }
}

void TurnEngine::GameOver(bool timeOut, bool opponentsLeft) {
    _state.isGaming = false;
    _state.isOver = true;
    Wait(MatchWait::None, -1);
    for (SeatState& s : _state.seats) {
        s.isRounding = false;
        s.isSpinning = false;
        s.job = SeatJob::None;
        s.waitMoveMask = 0;
    }
    std::array<int8_t, 4> ranking{};
    const int n = _state.UsedHomeItems.Count();
    for (int i = 0; i < n; ++i) ranking[i] = static_cast<int8_t>(_state.UsedHomeItems[i]);
    // Equal progress keeps turn order.
    std::stable_sort(ranking.begin(), ranking.begin() + n, [this](int8_t a, int8_t b) {
        return _state.seats[a].AllProgress > _state.seats[b].AllProgress;
    });
    if (timeOut) {
        auto self = std::find(ranking.begin(), ranking.begin() + n, 0);
        if (self != ranking.begin() + n) std::rotate(self, self + 1, ranking.begin() + n);
    }
    MatchResult& r = _state.result;
    r = MatchResult{};
    r.isComputerMode = _state.setup.isComputerMode;
    r.playerCount = _state.setup.playerCount;
    r.isTimeOutLoss = timeOut;
    r.isOpponentsLeft = opponentsLeft;
    for (int i = 0; i < n; ++i) {
        r.ColorRankNameList.Add(ranking[i]);
        if (ranking[i] == 0) r.rank = i + 1;
    }
    r.isWin = n > 0 && ranking[0] == 0;
    Emit(MatchActionType::GameOver);
}

// ---- helpers ----

void TurnEngine::LeaveHome(int seat, int token) {
    SeatState& s = _state.seats[seat];
    TokenState& t = s.tokens[token];
    s.OutHomeChessList.Add(token);
    s.InHomeChessList.Remove(token);
    t.isOutHome = true;
    t.curStep = 0;
    t.cell = kNoCell;
}

void TurnEngine::SendHome(int mover, int seat, int token, CellId cell) {
    SeatState& s = _state.seats[seat];
    TokenState& t = s.tokens[token];
    MatchAction& capture = Emit(MatchActionType::Capture, mover);
    capture.otherSeat = static_cast<int8_t>(seat);
    capture.token = static_cast<int8_t>(token);
    capture.cell = cell;
    capture.fromStep = t.curStep;
    s.OutHomeChessList.Remove(token);
    s.InHomeChessList.Add(token);
    t.isOutHome = false;
    t.curStep = 0;
    t.cell = kNoCell;
    s.AllProgress = _state.CalAllProgress(seat);
}

void TurnEngine::ResetSeat(int seat) {
    SeatState& s = _state.seats[seat];
    const uint32_t jobId = s.jobId;
    s = SeatState{};
    s.homeIndex = static_cast<int8_t>(seat);
    // Keeps counting, so a report scheduled before the reset stays stale.
    s.jobId = jobId + 1;
    for (int token = 0; token < 4; ++token) s.tokens[token].index = static_cast<int8_t>(token);
}

void TurnEngine::StopTurnTimer(int seat) {
    SeatState& s = _state.seats[seat];
    if (!s.isRounding) return;
    s.isRounding = false;
    Emit(MatchActionType::TurnTimerStopped, seat);
}

void TurnEngine::Schedule(int seat, SeatJob job, float seconds) {
    SeatState& s = _state.seats[seat];
    s.job = job;
    ++s.jobId;
    MatchAction& a =
        Emit(job == SeatJob::Roll ? MatchActionType::ScheduleRoll : MatchActionType::ScheduleChoice, seat);
    a.value = seconds;
    a.jobId = s.jobId;
    Expect(Reply::ScheduledActionDue, seat, -1, s.jobId);
}

void TurnEngine::CancelJob(int seat) {
    _state.seats[seat].job = SeatJob::None;
}
