#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/JobHandle.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "match/GameData.h"
#include "match/ResultViewData.h"
#include "match/rules/CellId.h"
#include "match/rules/ISmallRewardSource.h"
#include "match/rules/MatchSetup.h"
#include "match/rules/TurnEngine.h"
#include "shell/UIBase.h"

namespace engine {
class GameObject;
class Random;
class TimeGroup;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
class ParticleBurst;
class Text;
}  // namespace engine::ui
namespace Framework {
class MyButton;
}

class ChessItem;
class GameRewardPoolItem;
class GridItem;
class HomeItem;
class PlayerInfoItem;

/// The board screen, where a match is played. Opened with a GameData, it resets the board, sets up
/// the seats and runs the match through the turn engine: the board's components report what
/// happened (die shown, token tapped, move finished, screen closed, timer ran out), the engine
/// answers with what to animate next. At the end it closes and opens the result screen.
/// The match keeps its own time: it stands still while a screen the player opened covers the board
/// and while the application is in the background. Leaving the match drops whatever it still owed.
class UIGameView : public engine::Cloneable<UIGameView, Framework::UIBase> {
public:
    Framework::MyButton* BackBtn = nullptr;
    Framework::MyButton* SettingBtn = nullptr;
    /// The board background, turned by the player's colour.
    engine::Transform* BG = nullptr;
    engine::Transform* RoundGridTrans = nullptr;
    engine::Transform* InsideGridTrans = nullptr;
    /// The collect-all-five celebration over the board.
    engine::GameObject* TarvelEffect = nullptr;
    GameRewardPoolItem* rewardPoolItem = nullptr;
    /// The template tokens are cloned from.
    ChessItem* ChessItemCell = nullptr;
    /// The wallet seat's treasure-box progress ring.
    engine::ui::Image* BoxProgressImg = nullptr;
    engine::ui::ParticleBurst* ToEndPositionEffect = nullptr;
    /// Names the mode of the match ("Online · Classic"); in pass and play it also says the dice are fair.
    engine::ui::Text* ModeName = nullptr;
    /// Pass and play: announces whose turn it is ("Red's turn").
    engine::ui::Text* TurnText = nullptr;
    static constexpr const char* kFairDiceLine = "Fair dice";
    /// Pass and play: the wait after the opening moves before the first turn (no reward pool comes in).
    static constexpr float kPassPlayOpeningSeconds = 0.6f;
    /// One colour per colour index, for exit markers and trails.
    std::vector<engine::Color> ColorList;
    /// The four homes, index = seat.
    std::vector<HomeItem*> HomeItems;
    /// The seats still in play, in turn order.
    std::vector<HomeItem*> UsedHomeItems;
    std::map<int, GridItem*> RoundGridItemDic;
    std::map<int, GridItem*> InsideGridItemDic;
    GameData gameData;
    /// A match is running; false once the screen has closed.
    bool isGaming = false;
    int curHomeIndex = -1;

    static constexpr const char* kScreenName = "UIGameView";
    static constexpr const char* kResultScreen = "UIResultView";
    static constexpr const char* kWheelScreen = "UIWhellView";
    static constexpr const char* kBoxScreen = "UIBoxView";
    static constexpr const char* kCloseScreen = "UICloseGameView";
    static constexpr const char* kSettingScreen = "UISettingView";

    /// Registers this screen and the board's components for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void OnShowed() override;
    /// Closing while the match still runs is the player leaving it: the match ends at once, and
    /// its box, wheel and celebrations still queued or due are dropped unpaid.
    void OnExit() override;
    void OnExited() override;

    /// Whether the match's time stands still: a screen other than the match's own pop-ups is in
    /// front of the board, or the application lost focus.
    bool IsMatchPaused() const;
    /// The match's time (jobs and tweens of the board follow it).
    const std::shared_ptr<engine::TimeGroup>& MatchTime() const { return _time; }
    /// Whether `screen` is one the match opens itself (its timing is not the player's to stop).
    static bool IsMatchScreen(const std::string& screen);

    void OnBackBtnClick();
    /// With nothing in front of the board, the back key asks whether to leave, as the back button does.
    bool OnBackKey() override;
    void OnSettingBtnClick();
    void ShowToEndPositionEffect(engine::Vector3 targetPos);
    void ShowTarvelEffect(bool shown);
    /// Animates the wallet seat's box ring to `fill` over the ring time, or sets it at once for 0 from a reset.
    void SetBoxProgress(float fill, float seconds = 0);

    /// The cell of a board cell id, or null.
    GridItem* GetGrid(CellId cell) const;
    engine::Color SeatColor(int colorIndex) const;
    /// The board's random source (the process-wide one unless a test sets another).
    engine::Random& Rng() const;
    void SetRandom(engine::Random* random);
    /// Decides the coins of a reward-token landing; the reward tables unless a test sets another.
    void SetSmallRewardSource(ISmallRewardSource* source) { _smallRewards = source; }
    /// Plays a short sound; `onSound`, when set, hears it too.
    void PlaySound(const std::string& name);
    std::function<void(const std::string&)> onSound;

    // What the board's components report.
    void OnDieTapped(int seat);
    void OnChessTapped(ChessItem* chess);
    void OnTimerRanOut(int seat);

    const TurnEngine& Engine() const { return *_engine; }
    TurnEngine& MutableEngine() { return *_engine; }
    HomeItem* Home(int seat) const;
    /// The result record of the last finished match.
    const ResultViewData& LastResult() const { return _result; }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    class RewardTableSource : public ISmallRewardSource {
    public:
        int32_t GetSmallCoinReward() override;
    };

    void EnsureCreated();
    void SetBG();
    void InitHomeItem();
    void ResetBoard();
    void Feed(TurnEngine::Actions actions);
    /// Pass and play: names the seat whose turn starts and lights its panel alone.
    void AnnounceTurn(int seat);
    void Perform(const MatchAction& a);
    void OpenScreenThen(const char* screen, PlayerInfoItem* panel,
                        std::function<TurnEngine::Actions()> reply);
    void GameOver();
    void LeaveMatch();
    void UpdatePause();
    /// A short banner over the board when an online opponent leaves.
    void ShowSeatLeftTip(int seat);
    MatchSetup Setup() const;
    engine::Vector2 CellPoint(CellId cell) const;

    bool _created = false;
    std::shared_ptr<TurnEngine> _engine;
    engine::Random* _random = nullptr;
    RewardTableSource _rewardTables;
    ISmallRewardSource* _smallRewards = nullptr;
    std::array<engine::JobHandle, 4> _scheduled{};
    engine::JobHandle _passPlayOpening;
    ResultViewData _result;
    int _feeding = 0;
    std::shared_ptr<engine::TimeGroup> _time;
    bool _focusLost = false;
    bool _appPaused = false;
    /// The box ring's fill and empty before the box opens.
    engine::Tween _boxRing;
};
