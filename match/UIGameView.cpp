#include "match/UIGameView.h"

#include <algorithm>
#include <any>

#include "economy/RewardViewData.h"
#include "economy/RewardsManager.h"
#include "economy/UITopInfoView.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/TimeGroup.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "match/ChessItem.h"
#include "match/DiceItem.h"
#include "match/GameRewardPoolItem.h"
#include "match/GridItem.h"
#include "match/HomeItem.h"
#include "match/PlayerInfoItem.h"
#include "match/rules/BoardModel.h"
#include "match/rules/MatchTimings.h"
#include "player/PlayerSystem.h"
#include "shell/AudioManager.h"
#include "shell/MyButton.h"
#include "shell/MyLog.h"
#include "shell/TipsManager.h"
#include "shell/UIManager.h"
#include "shell/UIUtils.h"

using Framework::MyLog;
using Framework::UIManager;

namespace {

// The board's colours by colour index when the layout gives none: red, green, yellow, blue.
const engine::Color kDefaultColors[4] = {{0.898f, 0.251f, 0.290f, 1},
                                         {0.310f, 0.839f, 0.604f, 1},
                                         {1.0f, 0.776f, 0.161f, 1},
                                         {0.180f, 0.384f, 0.851f, 1}};

engine::Vector2 Flat(engine::Vector3 p) {
    return {p.x, p.y};
}

}  // namespace

void UIGameView::RegisterType() {
    GridItem::RegisterType();
    ChessItem::RegisterType();
    HomeItem::RegisterType();
    DiceItem::RegisterType();
    PlayerInfoItem::RegisterType();
    GameRewardPoolItem::RegisterType();
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIGameView>(kScreenName)
        .Inherit<Framework::UIBase>()
        .Field("ColorList", &UIGameView::ColorList)
        .Field("HomeItems", &UIGameView::HomeItems)
        .Bind("BackBtn", &UIGameView::BackBtn)
        .BindOptional("SettingBtn", &UIGameView::SettingBtn)
        .Bind("BG", &UIGameView::BG)
        .Bind("RoundGridTrans", &UIGameView::RoundGridTrans)
        .Bind("InsideGridTrans", &UIGameView::InsideGridTrans)
        .BindOptional("TarvelEffect", &UIGameView::TarvelEffect)
        .Bind("RewardPool", &UIGameView::rewardPoolItem)
        .Bind("ChessItemCell", &UIGameView::ChessItemCell)
        .BindOptional("BoxProgressImg", &UIGameView::BoxProgressImg)
        .BindOptional("ToEndPositionEffect", &UIGameView::ToEndPositionEffect)
        .BindOptional("ModeName", &UIGameView::ModeName)
        .BindOptional("TurnText", &UIGameView::TurnText);
}

void UIGameView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
    // After a copy the tables could still point at the source screen's cells, so they are emptied
    // and _created is cleared; the next EnsureCreated then collects the clone's own cells and adds
    // its own button listeners. The engine is dropped as well, because a copied shared_ptr would
    // leave two screens driving one match.
    RoundGridItemDic.clear();
    InsideGridItemDic.clear();
    UsedHomeItems.clear();
    _created = false;
    _engine.reset();
}

void UIGameView::Awake() {
    UIBase::Awake();
    EnsureCreated();
}

void UIGameView::EnsureCreated() {
    if (_created) return;
    _created = true;
    _time = engine::TimeGroup::Attach(GetGameObject());
    if (!_engine) _engine = std::make_shared<TurnEngine>(Rng(), TurnEngineOptions{.smallRewards = nullptr});
    if (BackBtn) Framework::UIUtils::ButtonAddListener(BackBtn, [this] { OnBackBtnClick(); });
    if (SettingBtn) Framework::UIUtils::ButtonAddListener(SettingBtn, [this] { OnSettingBtnClick(); });
    auto collect = [](engine::Transform* container, std::map<int, GridItem*>& table) {
        if (!container) return;
        for (int i = 0; i < container->GetChildCount(); ++i) {
            if (GridItem* cell = container->GetChild(i)->GetGameObject()->GetComponent<GridItem>())
                table[cell->gridIndex] = cell;
        }
    };
    collect(RoundGridTrans, RoundGridItemDic);
    collect(InsideGridTrans, InsideGridItemDic);
    for (auto& [key, cell] : RoundGridItemDic)
        cell->TokenIndex = BoardModel::TokenIndex(BoardModel::OuterCell(key));
    if (RoundGridItemDic.size() != BoardModel::kOuterCellCount)
        MyLog::LogError("UIGameView: the board has " + std::to_string(RoundGridItemDic.size()) +
                        " outer cells");
    for (HomeItem* home : HomeItems)
        if (home) home->view = this;
    if (ChessItemCell) ChessItemCell->GetGameObject()->SetActive(false);
}

engine::Random& UIGameView::Rng() const {
    return _random ? *_random : engine::Random::Global();
}

void UIGameView::SetRandom(engine::Random* random) {
    _random = random;
    if (_engine) _engine->SetRandom(Rng());
}

int32_t UIGameView::RewardTableSource::GetSmallCoinReward() {
    // A table entry of 0 or less still pays 1 coin, while 5 pays 5.
    return std::max(1, RewardsManager::Instance().GetSmallReward(ItemType::Coin).itemNum);
}

// Home-column cells and outer cells are kept in separate tables, so the kind of cell picks the
// table before GridIndex picks the entry. Callers must check for null.
GridItem* UIGameView::GetGrid(CellId cell) const {
    const auto& table = BoardModel::IsHomeColumn(cell) ? InsideGridItemDic : RoundGridItemDic;
    auto it = table.find(BoardModel::GridIndex(cell));
    return it == table.end() ? nullptr : it->second;
}

HomeItem* UIGameView::Home(int seat) const {
    return seat >= 0 && seat < static_cast<int>(HomeItems.size()) ? HomeItems[seat] : nullptr;
}

engine::Color UIGameView::SeatColor(int colorIndex) const {
    if (colorIndex >= 0 && colorIndex < static_cast<int>(ColorList.size())) return ColorList[colorIndex];
    // Wraps an index outside ColorList into 0 to 3. The second modulo is for negative input, as -1
    // % 4 is -1 in C++: -1 + 4 = 3 gives blue, while 5 gives 1, green.
    return kDefaultColors[((colorIndex % 4) + 4) % 4];
}

MatchSetup UIGameView::Setup() const {
    MatchSetup setup;
    setup.playerCount = gameData.playerCount;
    setup.isComputerMode = gameData.isComputerMode;
    setup.isClassicMode = gameData.isClassicMode;
    setup.color = gameData.color;
    setup.isPassPlay = gameData.isPassPlay;
    setup.seatMask = gameData.seatMask;
    // A seat may use as many time-outs as the player's panel shows points.
    for (HomeItem* home : HomeItems) {
        if (!home || !home->playerInfoItem) continue;
        setup.timeoutPoints = static_cast<int>(home->playerInfoItem->TimeoutPoint.size());
        break;
    }
    return setup.Sanitized();
}

engine::Vector2 UIGameView::CellPoint(CellId cell) const {
    GridItem* grid = GetGrid(cell);
    return grid ? Flat(grid->GetTransform()->GetPosition()) : Flat(GetTransform()->GetPosition());
}

void UIGameView::PlaySound(const std::string& name) {
    if (onSound) onSound(name);
    if (Framework::AudioManager* audio = Framework::AudioManager::TryGetInstance())
        audio->PlayShortSound(name);
}

// ---- opening and closing

void UIGameView::Refresh() {
    EnsureCreated();
    UIManager& ui = UIManager::Instance();
    if (ui.IsShown("UITopInfoView")) {
        if (auto* top = ui.GetUIForm<UITopInfoView>()) top->SetGameMode(true);
    }
    if (const auto* given = std::any_cast<GameData>(&data)) {
        gameData = *given;
    } else {
        MyLog::LogError("UIGameView: opened without a GameData; a default match is played");
        gameData = GameData();
    }
    isGaming = true;
    if (ModeName)
        ModeName->SetText(
            gameData.isPassPlay
                ? std::string(MatchModeTitle(MatchMode::Pass_Play)) + " \u00B7 " + kFairDiceLine
                : std::string(MatchModeTitle(MatchModeOf(gameData.isComputerMode, gameData.isClassicMode))));
    if (TurnText)
        if (engine::Transform* banner = TurnText->GetTransform()->GetParent())
            banner->GetGameObject()->SetActive(false);
    if (BoxProgressImg) BoxProgressImg->GetGameObject()->SetActive(!gameData.isPassPlay);
    for (auto& job : _scheduled) job.Stop();
    for (HomeItem* home : HomeItems)
        if (home) home->Reset();
    ResetBoard();
    ShowTarvelEffect(false);
    UsedHomeItems.clear();
    SetBG();
    TurnEngineOptions options;
    options.smallRewards = _smallRewards ? _smallRewards : &_rewardTables;
    _engine = std::make_shared<TurnEngine>(Rng(), options);
    InitHomeItem();
    const TurnEngine::Actions opened = _engine->Open(Setup());
    std::vector<MatchAction> startMoves(opened.begin(), opened.end());
    if (rewardPoolItem) rewardPoolItem->GetGameObject()->SetActive(!gameData.isPassPlay);
    if (gameData.isPassPlay) {
        // No reward pool to bring in: the first turn starts once the opening moves have been shown.
        _passPlayOpening.Stop();
        _passPlayOpening = engine::DelayAction(this, kPassPlayOpeningSeconds, [this] {
            if (isGaming) Feed(_engine->EntranceFinished());
        });
    } else if (rewardPoolItem) {
        rewardPoolItem->ResetOnCompleteCallback = [this] {
            if (isGaming) Feed(_engine->EntranceFinished());
        };
        rewardPoolItem->GrowCallback = [this] { return _engine->GrowPool(); };
        rewardPoolItem->Reset();
    }
    PlaySound("start");
    Feed(startMoves);
}

void UIGameView::AnnounceTurn(int seat) {
    HomeItem* home = Home(seat);
    if (TurnText && home) {
        TurnText->SetText(gameData.SeatName(home->homeData.color) + "'s turn");
        if (engine::Transform* banner = TurnText->GetTransform()->GetParent())
            banner->GetGameObject()->SetActive(true);
    }
    for (HomeItem* other : UsedHomeItems)
        if (other && other->playerInfoItem) other->playerInfoItem->SetLit(other == home);
}

void UIGameView::ResetBoard() {
    for (auto& [key, cell] : RoundGridItemDic) cell->Reset();
    for (auto& [key, cell] : InsideGridItemDic) cell->Reset();
}

void UIGameView::SetBG() {
    if (BG) BG->SetLocalRotation(static_cast<float>(Setup().BoardRotationDegrees()));
}

void UIGameView::InitHomeItem() {
    curHomeIndex = -1;
    const MatchSetup setup = Setup();
    int opponent = 0;
    for (int seat : setup.Seats()) {
        HomeItem* home = Home(seat);
        if (!home) {
            MyLog::LogError("UIGameView: no home for seat " + std::to_string(seat));
            continue;
        }
        HomeItemData d;
        d.homeIndex = seat;
        d.color = setup.SeatColor(seat);
        d.isComputer = setup.IsComputerSeat(seat);
        d.isSelf = setup.EarnsRewards(seat);
        d.isComputerMode = setup.isComputerMode;
        d.isClassicMode = setup.isClassicMode;
        d.isPassPlay = setup.isPassPlay;
        if (setup.isPassPlay) {
            d.userData = UserInfoData(seat + 1, gameData.SeatName(d.color));
        } else if (setup.EarnsRewards(seat)) {
            d.userData = PlayerSystem::Instance().GetSelfData();
        } else if (!setup.isComputerMode) {
            if (opponent < static_cast<int>(gameData.UserInfoDataList.size()))
                d.userData = gameData.UserInfoDataList[opponent];
            else
                d.userData = UserInfoData();
            ++opponent;
        }
        home->view = this;
        home->SetData(d);
        if (home->playerInfoItem && home->playerInfoItem->Dice) {
            home->playerInfoItem->Dice->DiceEndCallback = [this, seat](int) {
                if (isGaming) Feed(_engine->DieShown(seat));
            };
        }
        UsedHomeItems.push_back(home);
    }
}

void UIGameView::OnShowed() {
    UIBase::OnShowed();
    if (isGaming) Feed(_engine->LayOutRewardTokens());
}

void UIGameView::OnExit() {
    if (isGaming) LeaveMatch();
    UIBase::OnExit();
}

void UIGameView::LeaveMatch() {
    MyLog::Log("UIGameView: the player left the match; what it still owed is dropped");
    isGaming = false;
    for (auto& job : _scheduled) job.Stop();
    if (_engine && _engine->State().isGaming) _engine->Close();
    _boxRing.Kill();
    UIManager& ui = UIManager::Instance();
    for (const char* screen : {kBoxScreen, kWheelScreen}) {
        for (Framework::UIBase* queued : ui.PopupQueue()) {
            if (!queued || queued->uiName != screen) continue;
            // Its close reply would reach a match that has ended; it shows and pays nothing.
            queued->OnClosedCallBack = nullptr;
            ui.CloseUIForm(screen);
            break;
        }
    }
    UpdatePause();
}

bool UIGameView::IsMatchScreen(const std::string& screen) {
    return screen == kBoxScreen || screen == kWheelScreen || screen == kResultScreen;
}

bool UIGameView::IsMatchPaused() const {
    if (!isGaming) return false;
    if (_focusLost || _appPaused) return true;
    const std::vector<Framework::UIBase*> queue = UIManager::Instance().PopupQueue();
    if (queue.empty() || !queue.front()) return false;
    const Framework::UIBase* front = queue.front();
    return front->GetGameObject()->ActiveSelf() && !IsMatchScreen(front->uiName);
}

void UIGameView::UpdatePause() {
    if (!_time) return;
    const bool paused = IsMatchPaused();
    if (paused != _time->IsPaused())
        MyLog::Log(paused ? "UIGameView: the match pauses" : "UIGameView: the match goes on");
    _time->SetPaused(paused);
}

void UIGameView::Update() {
    UpdatePause();
}

void UIGameView::OnApplicationFocus(bool hasFocus) {
    _focusLost = !hasFocus;
    UpdatePause();
}

void UIGameView::OnApplicationPause(bool paused) {
    _appPaused = paused;
    UpdatePause();
}

void UIGameView::OnExited() {
    // Cleared first, so callbacks that arrive while the screen winds down are dropped. After a
    // normal end GameOver has already cleared it; when the player leaves in mid-match the engine
    // is still gaming and has to be closed here.
    isGaming = false;
    for (auto& job : _scheduled) job.Stop();
    if (_engine && _engine->State().isGaming) _engine->Close();
    UIBase::OnExited();
    UIManager& ui = UIManager::Instance();
    if (ui.IsShown("UITopInfoView")) {
        if (auto* top = ui.GetUIForm<UITopInfoView>()) top->SetGameMode(false);
    }
}

void UIGameView::OnBackBtnClick() {
    UIManager::Instance().ShowUIForm(kCloseScreen);
}

bool UIGameView::OnBackKey() {
    OnBackBtnClick();
    return true;
}

void UIGameView::OnSettingBtnClick() {
    UIManager::Instance().ShowUIForm(kSettingScreen);
}

void UIGameView::ShowToEndPositionEffect(engine::Vector3 targetPos) {
    if (!ToEndPositionEffect) return;
    ToEndPositionEffect->GetTransform()->SetPosition(targetPos);
    ToEndPositionEffect->GetGameObject()->SetActive(true);
    ToEndPositionEffect->Play();
}

void UIGameView::ShowTarvelEffect(bool shown) {
    if (TarvelEffect) TarvelEffect->SetActive(shown);
}

void UIGameView::SetBoxProgress(float fill, float seconds) {
    if (!BoxProgressImg) return;
    if (seconds <= 0) {
        BoxProgressImg->SetFillAmount(fill);
        return;
    }
    engine::ui::DOFillAmount(BoxProgressImg, fill, seconds);
}

// ---- what the components report

void UIGameView::OnDieTapped(int seat) {
    if (isGaming) Feed(_engine->DieTapped(seat));
}

void UIGameView::OnChessTapped(ChessItem* chess) {
    if (isGaming && chess && chess->homeItem)
        Feed(_engine->TokenTapped(chess->homeItem->HomeIndex(), chess->index));
}

void UIGameView::OnTimerRanOut(int seat) {
    if (isGaming) Feed(_engine->TimerRanOut(seat));
}

// ---- what the engine asks for

void UIGameView::Feed(TurnEngine::Actions actions) {
    // The engine reuses its action buffer on the next input, which an action may cause.
    const std::vector<MatchAction> copy(actions.begin(), actions.end());
    for (const MatchAction& a : copy) Perform(a);
}

void UIGameView::OpenScreenThen(const char* screen, PlayerInfoItem* panel,
                                std::function<TurnEngine::Actions()> reply) {
    if (!isGaming) return;
    Framework::UIBase* ui =
        UIManager::Instance().ShowUIForm(screen, false, std::any(PlayerInfoItem::RewardReceiver(panel)));
    if (!ui) {
        MyLog::LogError(std::string("UIGameView: ") + screen + " could not open; the match goes on");
        engine::DelayAction(this, 0, [this, reply] {
            if (isGaming) Feed(reply());
        });
        return;
    }
    ui->OnClosedCallBack = [this, reply] {
        if (isGaming) Feed(reply());
    };
}

void UIGameView::Perform(const MatchAction& a) {
    HomeItem* home = Home(a.seat);
    PlayerInfoItem* panel = home ? home->playerInfoItem : nullptr;
    DiceItem* dice = panel ? panel->Dice : nullptr;
    ChessItem* chess = home ? home->Chess(a.token) : nullptr;
    const int seat = a.seat;
    const int token = a.token;
    auto moveFinished = [this, seat, token](ChessItem*) {
        if (isGaming) Feed(_engine->MoveFinished(seat, token));
    };
    switch (a.type) {
        case MatchActionType::BoxRing:
            SetBoxProgress(a.value, MatchTimings::kBoxRingSeconds);
            break;
        case MatchActionType::OpenTreasureBox:
            if (BoxProgressImg) {
                _boxRing = engine::ui::DOFillAmount(BoxProgressImg, 1, MatchTimings::kBoxRingSeconds)
                               .OnComplete([this, panel] {
                                   _boxRing = engine::ui::DOFillAmount(BoxProgressImg, 0,
                                                                       MatchTimings::kBoxRingSeconds)
                                                  .OnComplete([this, panel] {
                                                      OpenScreenThen(kBoxScreen, panel,
                                                                     [this] { return _engine->BoxClosed(); });
                                                  });
                               });
            } else {
                OpenScreenThen(kBoxScreen, panel, [this] { return _engine->BoxClosed(); });
            }
            break;
        case MatchActionType::TurnPassed:
            curHomeIndex = _engine->State().curHomeIndex;
            break;
        case MatchActionType::TurnStarted:
            if (panel) panel->RoundStart(a.flag);
            if (_engine->State().setup.isPassPlay) AnnounceTurn(seat);
            if (dice) {
                if (_engine->State().setup.TakesTaps(seat)) {
                    dice->ResetDice();
                    dice->ShowHand(true);
                } else {
                    dice->ShowHand(false);
                }
            }
            break;
        case MatchActionType::ScheduleRoll:
        case MatchActionType::ScheduleChoice: {
            if (seat < 0 || seat >= 4) break;
            const uint32_t id = a.jobId;
            _scheduled[seat].Stop();
            _scheduled[seat] = engine::DelayAction(this, a.value, [this, seat, id] {
                if (isGaming) Feed(_engine->ScheduledActionDue(seat, id));
            });
            break;
        }
        case MatchActionType::RollDie:
            if (dice) {
                dice->isReady = false;
                dice->RollDice(a.amount);
            }
            break;
        case MatchActionType::BoxDue:
            break;
        case MatchActionType::OfferTokens:
            if (home)
                for (int i = 0; i < 4; ++i)
                    if ((a.mask >> i) & 1)
                        if (ChessItem* c = home->Chess(i)) c->SetWaitMoveState(true);
            break;
        case MatchActionType::WithdrawOffer:
            if (home)
                for (ChessItem* c : home->AllChessItemList)
                    if (c && c->isWaitMoveState) c->SetWaitMoveState(false);
            break;
        case MatchActionType::TurnTimerStopped:
            if (panel) panel->RoundEnd();
            break;
        case MatchActionType::MoveToken:
            if (!chess) break;
            if (!a.flag) home->isStop = a.closedColumn;
            if (a.noReply)
                chess->MoveChess(0, nullptr);
            else
                chess->MoveChess(a.flag ? 0 : a.steps, moveFinished);
            break;
        case MatchActionType::RaceToEnd:
            if (chess) chess->MoveToTarget(moveFinished);
            break;
        case MatchActionType::RewardTokenLanded:
            if (_engine->State().setup.EarnsRewards(seat)) PlaySound("dingdong");
            break;
        case MatchActionType::SmallCoinReward:
            if (panel) panel->AddItem(ItemInfo(ItemType::Coin, a.amount), CellPoint(a.cell));
            break;
        case MatchActionType::OpenWheel:
            OpenScreenThen(kWheelScreen, panel, [this] { return _engine->WheelClosed(); });
            break;
        case MatchActionType::RewardTokenRemoved:
            if (GridItem* cell = GetGrid(a.cell)) cell->RemoveTokenType();
            break;
        case MatchActionType::RewardTokenPlaced:
            if (GridItem* cell = GetGrid(a.cell)) cell->SetTokenType(a.kind);
            break;
        case MatchActionType::TokenKindCollected:
            if (panel) panel->SetTokenCollect(a.kind);
            break;
        case MatchActionType::CollectionCelebration:
            if (panel)
                panel->ShowTarvelEffect([this, seat] {
                    if (isGaming) Feed(_engine->CelebrationDue(seat));
                });
            break;
        case MatchActionType::PoolPayout:
            if (rewardPoolItem) rewardPoolItem->GetReward(panel, a.amount);
            break;
        case MatchActionType::CollectionReset:
            ShowTarvelEffect(false);
            if (panel) panel->ResetCollection();
            break;
        case MatchActionType::TokenFinished:
            if (GridItem* cell = GetGrid(a.cell))
                ShowToEndPositionEffect(cell->GetTransform()->GetPosition());
            break;
        case MatchActionType::Capture: {
            HomeItem* victimHome = Home(a.otherSeat);
            if (ChessItem* victim = victimHome ? victimHome->Chess(a.token) : nullptr) {
                victim->curStep = a.fromStep;
                victim->MoveBackHome();
            }
            if (panel) panel->AddCup(CellPoint(a.cell));
            break;
        }
        case MatchActionType::HomeColumnOpened:
            if (home) home->isStop = false;
            if (GridItem* cell = GetGrid(a.cell)) cell->SetStopState(false);
            break;
        case MatchActionType::TimeOutUsed:
            if (panel) panel->SetOutTime(a.amount);
            break;
        case MatchActionType::SeatLeft:
            if (seat >= 0 && seat < 4) _scheduled[seat].Stop();
            ShowSeatLeftTip(seat);
            if (home) {
                home->Reset();
                home->SetExitImg();
                std::erase(UsedHomeItems, home);
            }
            break;
        case MatchActionType::HideDie:
            if (dice) dice->GetGameObject()->SetActive(false);
            break;
        case MatchActionType::GameOver:
            GameOver();
            break;
    }
}

void UIGameView::ShowSeatLeftTip(int seat) {
    HomeItem* home = Home(seat);
    if (!home || !home->playerInfoItem || !Setup().IsOnlineSeat(seat)) return;
    if (Framework::TipsManager* tips = Framework::TipsManager::Instance())
        tips->ShowMessage(home->playerInfoItem->userInfo.UserName + " left the match");
}

void UIGameView::GameOver() {
    const MatchState& state = _engine->State();
    isGaming = false;
    for (auto& job : _scheduled) job.Stop();
    for (int seat = 0; seat < 4; ++seat)
        if (HomeItem* home = Home(seat)) home->AllProgress = state.seats[seat].AllProgress;
    const MatchResult& r = state.result;
    _result = ResultViewData{};
    _result.isComputerMode = r.isComputerMode;
    _result.isWin = r.isWin;
    _result.rank = r.rank;
    _result.playerCount = r.playerCount;
    _result.isPassPlay = gameData.isPassPlay;
    _result.game = gameData;
    _result.isTimeOutLoss = r.isTimeOutLoss;
    _result.isOpponentsLeft = r.isOpponentsLeft;
    UsedHomeItems.clear();
    for (int seat : r.ColorRankNameList) {
        HomeItem* home = Home(seat);
        if (!home) continue;
        UsedHomeItems.push_back(home);
        RankedSeat ranked;
        ranked.homeID = seat;
        ranked.isSelf = state.setup.EarnsRewards(seat);
        if (home->playerInfoItem) {
            ranked.ColorName = home->playerInfoItem->userInfo.UserName;
            ranked.avatar = home->playerInfoItem->userInfo.AvatarID;
        }
        _result.ColorRankNameList.push_back(ranked);
    }
    UIManager::Instance().CloseUIForm(kScreenName);
    UIManager::Instance().ShowUIForm(kResultScreen, false, _result);
}
