#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Job.h"
#include "engine/JobHandle.h"
#include "engine/Math.h"
#include "economy/RewardViewData.h"
#include "engine/Tween.h"
#include "match/rules/TokenRewrdType.h"
#include "player/ItemInfo.h"
#include "player/UserInfoData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class DiceItem;
class HomeItem;

/// A seat's panel beside its corner of the board: avatar and name, cups and coins (and the wallet seat's
/// cash), the seat's die, its reward-token collection, the turn timer ring and the time-out points.
/// It runs the turn timer of every seat that is not a computer seat and reports when it runs out.
/// Rewards of the wallet seat go into the wallet; those of other seats only change the shown numbers.
class PlayerInfoItem : public engine::Cloneable<PlayerInfoItem> {
public:
    static constexpr engine::Color kGreen{0, 1, 0, 1};
    static constexpr engine::Color kRed{1, 0, 0, 1};
    static constexpr engine::Color kNotCollected{0.4f, 0.4f, 0.4f, 1};
    static constexpr engine::Color kCollected{1, 1, 1, 1};
    /// The timer ticks ("time") once it has run this share of its length, and every tenth after.
    static constexpr int kFirstTickTenths = 6;

    DiceItem* Dice = nullptr;
    engine::ui::Image* AvatarImg = nullptr;
    engine::ui::Text* UserNameText = nullptr;
    /// Who sits here, as shown.
    UserInfoData userInfo;
    engine::GameObject* CupInfoObj = nullptr;
    /// Its picture flies when cups are won.
    engine::ui::Image* CupIcon = nullptr;
    engine::ui::Text* CupNumText = nullptr;
    engine::GameObject* TimeoutPointParent = nullptr;
    /// One point per time-out a seat may use.
    std::vector<engine::ui::Image*> TimeoutPoint;
    int OutTimeCount = 0;
    /// By reward-token kind: grey until collected, then white.
    std::vector<engine::ui::Image*> TokenCollectImgList;
    engine::ui::Image* CollectSuccessImg = nullptr;
    std::array<bool, kTokenRewrdTypeCount> TokenCollectDataList{};
    /// The turn timer ring (a radial fill).
    engine::ui::Image* TimerMask = nullptr;
    /// Where coins and cash fly to; the image at coinPosition is the coin picture.
    engine::Transform* coinPosition = nullptr;
    engine::Transform* cashPosition = nullptr;
    engine::ui::Text* coinNum = nullptr;
    engine::ui::Text* cashNum = nullptr;
    /// Coins and cups shown for a seat other than the wallet seat.
    int coin = 0;
    int cup = 0;
    HomeItem* homeItem = nullptr;
    /// Seconds since the turn timer started (follows the ring, frame by frame).
    float timer = 0;
    engine::JobHandle job;
    engine::JobHandle job2;
    bool isRounding = false;

    static void RegisterType();

    void SetData(HomeItem* home);
    void Reset();
    /// The seat's turn starts: its die shows, and with `timed` the turn timer runs.
    void RoundStart(bool timed);
    void RoundEnd();
    /// Time-out point `point` turns red with a bounce.
    void SetOutTime(int point);
    /// A reward won by the seat, flown from `startPos` (a world position), bending through `via`
    /// when given (see FlyEffect::Play).
    void AddItem(const ItemInfo& reward, engine::Vector2 startPos,
                 std::optional<engine::Vector2> via = std::nullopt);
    /// AddItem in two steps, for a screen that must keep a reward safe before it has shown it:
    /// CreditItem puts it where it belongs at once (the wallet, for the player's own seat), and
    /// ShowCreditedItem later flies the icons and brings the counters up to date.
    void CreditItem(const ItemInfo& reward);
    /// Pass and play: lights the panel of the seat whose turn it is (its ring, full) and dims the others.
    void SetLit(bool lit);
    /// A receiver for the wheel or the box that hands the reward to `panel`, as long as the panel
    /// lives; with no panel, nobody (the wallet and the top bar).
    static RewardViewData RewardReceiver(PlayerInfoItem* panel);
    void ShowCreditedItem(const ItemInfo& reward, engine::Vector2 startPos,
                          std::optional<engine::Vector2> via = std::nullopt);
    /// Cups for a capture: a draw of 1 to 9.
    void AddCup(engine::Vector2 startPos);
    void UpdateCash();
    void UpdateCoin();
    /// Marks a reward-token kind collected.
    void SetTokenCollect(int kind);
    /// Plays the collect-all celebration: the board's effect shows after 1 s, `callback` runs 2.25 s
    /// after the call.
    void ShowTarvelEffect(std::function<void()> callback);
    /// Clears the collection and refills the time-out points.
    void ResetCollection();
    /// The position rewards fly to.
    engine::Vector2 FlyTarget() const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDisable() override { Reset(); }
    void OnDestroy() override;

private:
    engine::Job UpdateTime();
    engine::Job Celebrate(std::function<void()> callback);
    bool IsSelf() const;
    bool IsComputer() const;
    void SetRing(float fill);
    bool _listening = false;
    /// The turn timer ring's tween.
    engine::Tween _ring;
};
