#include "match/PlayerInfoItem.h"

#include "economy/FXManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Sequence.h"
#include "engine/TimeGroup.h"
#include "engine/TransformTweens.h"
#include "engine/Tween.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "match/DiceItem.h"
#include "match/HomeItem.h"
#include "match/UIGameView.h"
#include "match/rules/MatchSetup.h"
#include "match/rules/MatchTimings.h"
#include "engine/Platform.h"
#include "player/PlayerSystem.h"
#include "shell/AvatarManager.h"
#include "shell/EventCenter.h"
#include "shell/GameConst.h"
#include "shell/MyLog.h"

using Framework::EventCenter;
using Framework::EventMsgType;

namespace {

// Other seats' panels fly at half size.
constexpr engine::Vector2 kOtherFlyScale{0.5f, 0.5f};
constexpr float kCollectPulseScale = 1.3f;

void SetShown(engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// Gives null for a null component or one without a parent, which SetShown then ignores, so the two
// can be chained without checks.
engine::GameObject* ParentObject(const engine::Component* c) {
    if (!c) return nullptr;
    engine::Transform* parent = c->GetTransform()->GetParent();
    return parent ? parent->GetGameObject() : nullptr;
}

// A made-up amount around the player's own: 80 % to 150 % of it.
int AroundPlayer(engine::Random& random, int32_t own) {
    // The result is cut to a whole number: 1000 gives about 800 to 1500, but 1 can give 0.8 and so
    // 0, which is why SetData checks for zero afterwards.
    return static_cast<int>(static_cast<float>(own) + static_cast<float>(own) * random.Range(-0.2f, 0.5f));
}

}  // namespace

void PlayerInfoItem::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<PlayerInfoItem>("PlayerInfoItem")
        .Field("TimeoutPoint", &PlayerInfoItem::TimeoutPoint)
        .Field("TokenCollectImgList", &PlayerInfoItem::TokenCollectImgList)
        .Bind("Dice", &PlayerInfoItem::Dice)
        .Bind("AvatarImg", &PlayerInfoItem::AvatarImg)
        .Bind("UserNameText", &PlayerInfoItem::UserNameText)
        .Bind("CupInfoObj", &PlayerInfoItem::CupInfoObj)
        .Bind("CupIcon", &PlayerInfoItem::CupIcon)
        .Bind("CupNumText", &PlayerInfoItem::CupNumText)
        .Bind("TimeoutPointParent", &PlayerInfoItem::TimeoutPointParent)
        .Bind("CollectSuccessImg", &PlayerInfoItem::CollectSuccessImg)
        .Bind("TimerMask", &PlayerInfoItem::TimerMask)
        .Bind("coinPosition", &PlayerInfoItem::coinPosition)
        .Bind("cashPosition", &PlayerInfoItem::cashPosition)
        .Bind("coinNum", &PlayerInfoItem::coinNum)
        .Bind("cashNum", &PlayerInfoItem::cashNum);
}

// A clone starts without a seat, running jobs or ring tween. It is also marked as not listening,
// since only its own Awake subscribes it.
void PlayerInfoItem::RemapReferences(const engine::CloneMap& map) {
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
    homeItem = nullptr;
    job = {};
    job2 = {};
    _ring = {};
    _listening = false;
}

void PlayerInfoItem::Awake() {
    EventCenter::AddListener(EventMsgType::CashChange, this, &PlayerInfoItem::UpdateCash);
    EventCenter::AddListener(EventMsgType::CoinChange, this, &PlayerInfoItem::UpdateCoin);
    _listening = true;
}

void PlayerInfoItem::OnDestroy() {
    // A panel that never ran Awake has nothing to remove, and clearing the flag keeps a second
    // call from removing twice.
    if (!_listening) return;
    _listening = false;
    // The bus refuses a removal from an event that has lost its listeners (a test's reset).
    if (EventCenter::ListenerCount(EventMsgType::CashChange) > 0)
        EventCenter::RemoveListener(EventMsgType::CashChange, this, &PlayerInfoItem::UpdateCash);
    if (EventCenter::ListenerCount(EventMsgType::CoinChange) > 0)
        EventCenter::RemoveListener(EventMsgType::CoinChange, this, &PlayerInfoItem::UpdateCoin);
}

bool PlayerInfoItem::IsSelf() const {
    return homeItem && homeItem->homeData.isSelf;
}

bool PlayerInfoItem::IsComputer() const {
    return homeItem && homeItem->homeData.isComputer;
}

// Stops the countdown without reporting a run-out, and stops a celebration, whose callback then
// does not run. The seat pointer and the shown amounts are kept until the next SetData.
void PlayerInfoItem::Reset() {
    job.Stop();
    _ring.Kill();
    job2.Stop();
    isRounding = false;
    if (TimerMask) TimerMask->GetGameObject()->SetActive(false);
    ResetCollection();
    if (CollectSuccessImg) CollectSuccessImg->GetGameObject()->SetActive(false);
}

void PlayerInfoItem::ResetCollection() {
    TokenCollectDataList.fill(false);
    for (engine::ui::Image* img : TokenCollectImgList)
        if (img) img->color = kNotCollected;
    OutTimeCount = 0;
    for (engine::ui::Image* point : TimeoutPoint) {
        if (!point) continue;
        point->color = kGreen;
        // SetOutTime's bounce changes the scale, so it is put back along with the colour.
        point->GetTransform()->SetLocalScale({1, 1, 1});
    }
}

void PlayerInfoItem::SetData(HomeItem* home) {
    homeItem = home;
    if (!home) return;
    const int seat = home->HomeIndex();
    SetShown(ParentObject(cashNum), IsSelf());
    if (TimerMask) TimerMask->GetGameObject()->SetActive(false);
    UIGameView* view = home->view;
    engine::Random& random = view ? view->Rng() : engine::Random::Global();
    const int playerCount = view ? view->gameData.playerCount : 4;

    const bool computer = home->homeData.isComputer;
    const bool people = home->homeData.isPassPlay;
    SetShown(TimeoutPointParent, !computer && !people);
    SetShown(ParentObject(coinNum), !computer && !people);
    SetShown(CupInfoObj, !computer && !people);
    // No reward tokens lie on a board that people share: nothing to collect.
    for (engine::ui::Image* img : TokenCollectImgList)
        if (img) img->GetGameObject()->SetActive(!people);
    if (computer)
        userInfo = UserInfoData(kComputerAvatar, ComputerSeatName(seat, playerCount));
    else
        userInfo = home->homeData.userData.value_or(UserInfoData());
    if (AvatarImg) {
        if (Framework::AvatarManager* avatars = Framework::AvatarManager::Instance())
            AvatarImg->sprite = avatars->GetAvatar(userInfo.AvatarID);
    }
    if (UserNameText) UserNameText->SetText(userInfo.UserName);

    PlayerSystem& player = PlayerSystem::Instance();
    const int32_t ownCups = player.GetCupCount();
    if (IsSelf()) {
        if (CupNumText) CupNumText->SetText(std::to_string(ownCups));
    } else {
        cup = ownCups <= 0 ? random.Range(10, 50) : AroundPlayer(random, ownCups);
        if (cup <= 0) cup = random.Range(10, 20);
        if (CupNumText) CupNumText->SetNumber(cup, "N0");
    }
    const int32_t ownCoins = player.GetCoin();
    if (IsSelf()) {
        if (coinNum) coinNum->SetNumber(ownCoins, "N0");
    } else {
        coin = ownCoins > 0 ? AroundPlayer(random, ownCoins) : 0;
        if (coin <= 0) coin = random.Range(1000, 20000);
        if (coinNum) coinNum->SetNumber(coin, "N0");
    }
    UpdateCash();
}

void PlayerInfoItem::UpdateCash() {
    if (!IsSelf() || !cashNum) return;
    cashNum->SetText(engine::Platform::FormatHundredths(PlayerSystem::Instance().GetCash()));
}

void PlayerInfoItem::UpdateCoin() {
    if (!IsSelf() || !coinNum) return;
    coinNum->SetNumber(PlayerSystem::Instance().GetCoin(), "N0");
}

engine::Vector2 PlayerInfoItem::FlyTarget() const {
    const engine::Vector3 p = GetTransform()->GetPosition();
    return {p.x, p.y};
}

// The credit must come first, because the display step shows totals and adds nothing itself.
void PlayerInfoItem::AddItem(const ItemInfo& reward, engine::Vector2 startPos,
                             std::optional<engine::Vector2> via) {
    CreditItem(reward);
    ShowCreditedItem(reward, startPos, via);
}

RewardViewData PlayerInfoItem::RewardReceiver(PlayerInfoItem* panel) {
    RewardViewData receiver;
    if (!panel) return receiver;
    engine::Ref<PlayerInfoItem> ref(panel);
    receiver.Credit = [ref](const ItemInfo& item) {
        if (PlayerInfoItem* live = ref.Get()) live->CreditItem(item);
    };
    receiver.Show = [ref](const ItemInfo& item, engine::Vector2 start) {
        if (PlayerInfoItem* live = ref.Get()) live->ShowCreditedItem(item, start);
    };
    return receiver;
}

void PlayerInfoItem::CreditItem(const ItemInfo& reward) {
    if (!homeItem) return;
    // A reward reaches the seat only while its match runs: one left behind is dropped.
    if (homeItem->view && !homeItem->view->isGaming) {
        Framework::MyLog::LogWarning("PlayerInfoItem: the match has ended; a reward of " +
                                     std::to_string(reward.itemNum) + " is not paid");
        return;
    }
    if (IsSelf()) {
        PlayerSystem::Instance().AddItem(reward);
    } else if (reward.itemType == ItemType::Coin) {
        coin += reward.itemNum;
    }
}

// Writes the current totals, not a sum of its own. With `coin` at 500 and rewards of 20 and 30
// both credited beforehand, the first display already shows 550.
void PlayerInfoItem::ShowCreditedItem(const ItemInfo& reward, engine::Vector2 startPos,
                                      std::optional<engine::Vector2> via) {
    if (!homeItem) return;
    FXManager* fx = FXManager::Instance();
    if (IsSelf()) {
        if (fx) fx->DoFly(reward, startPos, FlyTarget(), false, via);
        UpdateCash();
        UpdateCoin();
        return;
    }
    // Matches CreditItem, which records nothing but coins for other seats.
    if (reward.itemType != ItemType::Coin) return;
    if (fx) {
        auto* coinImage =
            coinPosition ? coinPosition->GetGameObject()->GetComponent<engine::ui::Image>() : nullptr;
        fx->DoFlyOther(coinImage ? coinImage->sprite : nullptr, reward.itemNum, startPos, FlyTarget(),
                       kOtherFlyScale, via);
    }
    if (coinNum) coinNum->SetNumber(coin, "N0");
}

// Draws the cups, adds them to PlayerSystem for seat 0 or to `cup` otherwise, then flies the icon.
// The cup flight uses the half scale for every seat, seat 0 included.
void PlayerInfoItem::AddCup(engine::Vector2 startPos) {
    if (!homeItem) return;
    engine::Random& random = homeItem->view ? homeItem->view->Rng() : engine::Random::Global();
    const int n = random.Range(1, 10);
    if (IsSelf()) {
        PlayerSystem::Instance().AddCupCount(n);
        if (CupNumText) CupNumText->SetText(std::to_string(PlayerSystem::Instance().GetCupCount()));
    } else {
        cup += n;
        if (CupNumText) CupNumText->SetNumber(cup, "N0");
    }
    if (FXManager* fx = FXManager::Instance())
        fx->DoFlyOther(CupIcon ? CupIcon->sprite : nullptr, n, startPos, FlyTarget(), kOtherFlyScale);
}

void PlayerInfoItem::RoundStart(bool timed) {
    if (Dice) Dice->GetGameObject()->SetActive(true);
    // The die has already been shown at this point, so computer seats and untimed turns get it
    // without a countdown.
    if (!timed || IsComputer()) return;
    job.Stop();
    _ring.Kill();
    isRounding = true;
    if (TimerMask) TimerMask->GetGameObject()->SetActive(true);
    // Must be zero before the job starts, because the ring tween reads its starting value from
    // `timer`.
    timer = 0;
    job = engine::StartJob(this, UpdateTime());
}

void PlayerInfoItem::SetLit(bool lit) {
    if (!TimerMask) return;
    TimerMask->GetGameObject()->SetActive(lit);
    TimerMask->SetFillAmount(1);
    TimerMask->color = {1, 0.95f, 0.35f, 1};
}

// Clears the flag as well as stopping the job, so UpdateTime gives up at its next check. The ring
// is killed without being completed, so it does not jump to its end.
void PlayerInfoItem::RoundEnd() {
    if (IsComputer()) return;
    isRounding = false;
    job.Stop();
    _ring.Kill();
    if (TimerMask) TimerMask->GetGameObject()->SetActive(false);
}

// `p` is the share of time used, not the fill: 0.25 gives a fill of 0.75 and the colour 0.25 red,
// 0.75 green. Only the colour is clamped to 0 to 1.
void PlayerInfoItem::SetRing(float p) {
    if (!TimerMask) return;
    TimerMask->SetFillAmount(1 - p);
    const float a = engine::Clamp01(p);
    TimerMask->color = {a, 1 - a, 0, 1};
}

engine::Job PlayerInfoItem::UpdateTime() {
    const float length = static_cast<float>(Framework::GameConst::RollTime);
    const double start = engine::TimeGroup::TimeFor(this);
    SetRing(0);
    // The ring and `timer` follow game time as a tween, and this job wakes only for the ticks and
    // the end, so a clock that jumps between due times still lands on each of them.
    _ring = engine::Tween::To([this] { return timer; },
                              [this, length](float t) {
                                  timer = t;
                                  SetRing(t / length);
                              },
                              length, length)
                .SetEase(engine::Ease::Linear)
                .SetOwner(this);
    // "time" ticks once the timer has run kFirstTickTenths tenths of its length and at every tenth
    // after, the last one as it runs out.
    for (int tenth = kFirstTickTenths; tenth <= 10; ++tenth) {
        const double at = start + static_cast<double>(length) * tenth / 10.0;
        co_await engine::Wait(at - engine::TimeGroup::TimeFor(this));
        if (!isRounding) co_return;
        if (homeItem && homeItem->view) homeItem->view->PlaySound("time");
    }
    isRounding = false;
    // The ring shows its end (full and red) before the run-out is handled.
    _ring.Kill(true);
    if (homeItem && homeItem->view) homeItem->view->OnTimerRanOut(homeItem->HomeIndex());
}

// An index outside the list or an empty entry is ignored and leaves the count as it was.
void PlayerInfoItem::SetOutTime(int point) {
    if (point < 0 || point >= static_cast<int>(TimeoutPoint.size()) || !TimeoutPoint[point]) return;
    engine::ui::Image* img = TimeoutPoint[point];
    engine::Transform* t = img->GetTransform();
    // Lasts 0.5 s in all. The colour change is inserted at 0.2 s, when the point is at its
    // largest, and is done by 0.3 s while it shrinks.
    engine::Sequence::Create(this)
        .Append(engine::DOScale(t, 1.5f, 0.2f))
        .Append(engine::DOScale(t, 0.5f, 0.2f))
        .Append(engine::DOScale(t, 1.0f, 0.1f))
        .Insert(0.2f, engine::ui::DOColor(img, kRed, 0.1f));
    // Set from the index rather than counted up, so point 0 gives 1 however often it is reported.
    OutTimeCount = point + 1;
}

void PlayerInfoItem::SetTokenCollect(int kind) {
    if (kind < 0 || kind >= kTokenRewrdTypeCount) return;
    // Recorded before the picture is looked up, so a layout with a missing picture still keeps the
    // collection right.
    TokenCollectDataList[kind] = true;
    if (kind < static_cast<int>(TokenCollectImgList.size()) && TokenCollectImgList[kind])
        TokenCollectImgList[kind]->color = kCollected;
}

void PlayerInfoItem::ShowTarvelEffect(std::function<void()> callback) {
    // A celebration still running is replaced, and its callback is dropped with it.
    job2.Stop();
    if (CollectSuccessImg) {
        engine::Transform* t = CollectSuccessImg->GetTransform();
        CollectSuccessImg->GetGameObject()->SetActive(true);
        t->SetLocalScale({1, 1, 1});
        // Two pulses, one for each half of the second before the board's effect shows.
        engine::Sequence::Create(this)
            .Append(engine::DOScale(t, kCollectPulseScale, 0.25f))
            .Append(engine::DOScale(t, 1.0f, 0.25f))
            .Append(engine::DOScale(t, kCollectPulseScale, 0.25f))
            .Append(engine::DOScale(t, 1.0f, 0.25f));
    }
    // Started even without the picture, because the caller still waits for its callback.
    job2 = engine::StartJob(this, Celebrate(std::move(callback)));
}

// The callback is taken by value so the job owns it across both waits. The second wait covers only
// the remainder, 2.25 − 1 = 1.25 s, which keeps the total counted from the start.
engine::Job PlayerInfoItem::Celebrate(std::function<void()> callback) {
    co_await engine::Wait(MatchTimings::kCelebrationEffectSeconds);
    if (CollectSuccessImg) CollectSuccessImg->GetGameObject()->SetActive(false);
    if (homeItem && homeItem->view) homeItem->view->ShowTarvelEffect(true);
    co_await engine::Wait(MatchTimings::kCelebrationSeconds - MatchTimings::kCelebrationEffectSeconds);
    if (callback) callback();
}
