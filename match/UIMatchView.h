#pragma once

#include <vector>

#include "engine/Job.h"
#include "engine/JobHandle.h"
#include "engine/Random.h"
#include "match/MatchViewData.h"
#include "player/UserInfoData.h"
#include "shell/UIBase.h"

class AvatarSlots;
class UserInfo;
namespace engine::ui {
class Text;
}

/// The matchmaking screen of the online modes: it pretends to search for players, finds each
/// opponent after a short random wait (generated on the device), and opens the board one second
/// after the last reel has settled, with the opponents in the order they were found.
class UIMatchView : public engine::Cloneable<UIMatchView, Framework::UIBase> {
public:
    static constexpr const char* kTitle = "Finding Players";
    static constexpr const char* kSearchingText = "Searching for players...";
    static constexpr const char* kSuccessText = "Searching successful...";
    static constexpr const char* kMatchSound = "match";
    /// Seconds between the last reel settling and the board opening.
    static constexpr double kOpenGameDelay = 1.0;
    /// Horizontal distance between two shown opponent slots.
    static constexpr float kSlotStep = 330;

    engine::ui::Text* Title = nullptr;
    /// The player's plate; its children "Avatar" and "Name" show the player.
    UserInfo* SelfInfo = nullptr;
    /// One plate per opponent slot; its child "Name" shows the opponent.
    std::vector<UserInfo*> UserInfoList;
    /// One reel per opponent slot, in slot order.
    std::vector<AvatarSlots*> AvatarSlotsList;
    engine::ui::Text* MatchInfoText = nullptr;
    /// The elapsed search time, "HH:mm:ss".
    engine::ui::Text* Timer = nullptr;
    MatchViewData matchData;
    /// The opponents found, in order.
    std::vector<UserInfoData> userInfoDataList;
    /// Elapsed seconds.
    int time = 0;
    /// All opponents have been found.
    bool isSuccess = false;

    /// Registers the screen and its reel with the prefab registry.
    static void RegisterType();

    /// Starts a search for the MatchViewData in `data`.
    void Refresh() override;
    /// Called as each reel settles with the number of reels settled so far; the last one ends the
    /// search and opens the board a second later.
    void MatchSuccess(int count);
    /// Opens the board with the opponents found and closes this screen.
    void OpenGameView();

    /// The random source of the waits and opponents (the process-wide one unless a test installs another).
    void SetRandom(engine::Random* random) { _random = random ? random : &engine::Random::Global(); }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnDisable() override;

private:
    engine::Job RandomDelayMatch();
    engine::Job UpdateTimer();
    /// Opponent slots the search fills: the request's count within the layout's slots.
    int SlotCount() const;
    static void ShowUser(UserInfo* plate, const UserInfoData& data);

    engine::Random* _random = &engine::Random::Global();
    engine::JobHandle _matchJob;
    engine::JobHandle _timerJob;
    engine::JobHandle _openJob;
    int _settledCount = 0;
};
