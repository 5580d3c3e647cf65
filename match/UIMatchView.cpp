/*
 * Plays out a simulated search for opponents and hands the result to the game board. Refresh
 * clears what an earlier search left, lays out the opponent plates, starts their reels and
 * launches two jobs, one finding opponents and one counting seconds. Each opponent found stops a
 * reel, each settled reel reports to MatchSuccess, and the last report sets isSuccess, which ends
 * the timer loop and schedules OpenGameView.
 */
#include "match/UIMatchView.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabContext.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/AvatarSlots.h"
#include "match/GameData.h"
#include "match/rules/MatchSetup.h"
#include "player/PlayerSystem.h"
#include "player/UserInfo.h"
#include "shell/AudioManager.h"
#include "shell/AvatarManager.h"
#include "shell/MyLog.h"
#include "shell/RandomTools.h"
#include "shell/TimeUtil.h"
#include "shell/UIManager.h"

using Framework::MyLog;

void UIMatchView::RegisterType() {
    AvatarSlots::RegisterType();
    auto& registry = engine::prefab::ComponentRegistry::Instance();
    if (!registry.Has("UserInfo")) registry.Register<UserInfo>("UserInfo");
    registry.Register<UIMatchView>("UIMatchView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UIMatchView::Title)
        .Bind("SelfInfo", &UIMatchView::SelfInfo)
        .Bind("MatchInfoText", &UIMatchView::MatchInfoText)
        .Bind("Timer", &UIMatchView::Timer)
        .Field("UserInfoList", &UIMatchView::UserInfoList)
        .Field("AvatarSlotsList", &UIMatchView::AvatarSlotsList);
}

void UIMatchView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UIMatchView::ShowUser(UserInfo* plate, const UserInfoData& data) {
    if (!plate) return;
    plate->SetData(data);
    engine::GameObject* obj = plate->GetGameObject();
    if (engine::GameObject* name = engine::prefab::PrefabContext::FindByName(obj, "Name")) {
        if (auto* label = name->GetComponent<engine::ui::Text>()) label->SetText(data.UserName);
    }
    if (engine::GameObject* avatar = engine::prefab::PrefabContext::FindByName(obj, "Avatar")) {
        auto* image = avatar->GetComponent<engine::ui::Image>();
        Framework::AvatarManager* avatars = Framework::AvatarManager::Instance();
        if (image && avatars) image->sprite = avatars->GetAvatar(data.AvatarID);
    }
}

// One index is used for both the plate and the reel of a slot, so the shorter list sets the limit:
// 4 plates, 3 reels and a matchCount of 2 give 2.
int UIMatchView::SlotCount() const {
    const int slots = static_cast<int>(std::min(UserInfoList.size(), AvatarSlotsList.size()));
    return std::clamp(matchData.matchCount, 0, slots);
}

void UIMatchView::Refresh() {
    // The old jobs stop before the state is cleared; a search still running would otherwise add
    // its opponents to the new list.
    _matchJob.Stop();
    _timerJob.Stop();
    _openJob.Stop();
    userInfoDataList.clear();
    _settledCount = 0;
    if (const auto* request = std::any_cast<MatchViewData>(&data)) {
        matchData = *request;
    } else {
        MyLog::LogError("UIMatchView 缺少 MatchViewData");
        matchData = MatchViewData{};
    }
    if (matchData.matchCount < 1 || matchData.matchCount > static_cast<int>(AvatarSlotsList.size())) {
        MyLog::LogWarning("UIMatchView matchCount out of range: " + std::to_string(matchData.matchCount));
        // With 3 reels, a request for 5 becomes 3 and a request for 0 becomes 1. The inner max
        // keeps the upper bound at 1 or more even without reels, because std::clamp is undefined
        // when its bounds are reversed.
        matchData.matchCount =
            std::clamp(matchData.matchCount, 1, std::max(1, static_cast<int>(AvatarSlotsList.size())));
    }
    time = 0;
    isSuccess = false;
    if (Title) Title->SetText(kTitle);
    if (Timer) Timer->SetText(Framework::TimeUtil::ConvertToHMS(0));
    if (MatchInfoText) MatchInfoText->SetText(kSearchingText);

    ShowUser(SelfInfo, PlayerSystem::Instance().GetSelfData());

    for (UserInfo* plate : UserInfoList) {
        if (plate) plate->GetGameObject()->SetActive(false);
    }
    const UserInfoData searching(kSearchingAvatar, kSearchingName);
    for (int i = 0; i < SlotCount(); ++i) {
        UserInfo* plate = UserInfoList[static_cast<size_t>(i)];
        if (!plate) continue;
        plate->GetGameObject()->SetActive(true);
        // Subtracting half of the last index puts the middle of the row at x 0: two slots land at
        // -165 and 165, three at -330, 0 and 330.
        if (auto* rect = plate->GetTransformAs<engine::ui::RectTransform>()) {
            // The shown slots sit side by side, centred, in the order they are filled.
            rect->anchoredPosition.x =
                (static_cast<float>(i) - static_cast<float>(SlotCount() - 1) / 2) * kSlotStep;
        }
        ShowUser(plate, searching);
        if (AvatarSlots* reel = AvatarSlotsList[static_cast<size_t>(i)]) {
            reel->SetRandom(_random);
            reel->OnStart();
        }
    }

    if (Framework::AudioManager* audio = Framework::AudioManager::Instance())
        audio->PlaySpecialSound(kMatchSound);

    _matchJob = engine::StartJob(this, RandomDelayMatch());
    _timerJob = engine::StartJob(this, UpdateTimer());
}

engine::Job UIMatchView::UpdateTimer() {
    while (!isSuccess) {
        if (Timer) Timer->SetText(Framework::TimeUtil::ConvertToHMS(time));
        // Raised right after it is shown, so during the wait it is one ahead of the label. The
        // loop tests isSuccess only between waits, so the job can outlast the search by up to a
        // second without writing the label again.
        ++time;
        co_await engine::Wait(1);
    }
}

engine::Job UIMatchView::RandomDelayMatch() {
    const int count = SlotCount();
    for (int n = 0; n < count; ++n) {
        // Each opponent found shortens the next wait, so later ones come quickly after the first.
        const float wait = _random->Range(static_cast<float>(1 - n), static_cast<float>(3 - n));
        // The range slides down by one each time: 1 to 3 seconds, then 0 to 2, then -1 to 1. A
        // draw of zero or less gives up a single frame instead of waiting.
        if (wait > 0) {
            co_await engine::Wait(wait);
        } else {
            co_await engine::NextFrame();
        }
        UserInfoData opponent(Framework::RandomTools::CreatRandomUserAvatar(*_random),
                              Framework::RandomTools::CreatRandomUserName(*_random));
        // Stored before the reel is told to stop, so the list is complete when the last reel
        // reports.
        userInfoDataList.push_back(opponent);
        const size_t slot = static_cast<size_t>(n);
        ShowUser(UserInfoList[slot], opponent);
        Framework::AvatarManager* avatars = Framework::AvatarManager::Instance();
        std::shared_ptr<engine::Sprite> picture = avatars ? avatars->GetAvatar(opponent.AvatarID) : nullptr;
        // Counting settled reels rather than opponents found keeps the board from opening while an
        // earlier reel is still settling.
        if (AvatarSlots* reel = AvatarSlotsList[slot]) {
            reel->OnStop(std::move(picture), [this] { MatchSuccess(++_settledCount); });
        } else {
            // A slot without a reel counts as settled at once; otherwise the total would stay
            // below matchCount and the board would not open.
            MatchSuccess(++_settledCount);
        }
    }
}

void UIMatchView::MatchSuccess(int count) {
    if (count < matchData.matchCount || isSuccess) return;
    if (Framework::AudioManager* audio = Framework::AudioManager::Instance()) audio->StopSpecialSound();
    // Set before the delay starts, so a further report returns early and cannot schedule the board
    // twice.
    isSuccess = true;
    if (MatchInfoText) MatchInfoText->SetText(kSuccessText);
    _openJob = engine::DelayAction(this, kOpenGameDelay, [this] { OpenGameView(); });
}

void UIMatchView::OpenGameView() {
    // The player count includes the player: 3 opponents make a game for 4.
    GameData game(matchData.matchCount + 1, false, matchData.isClassicMode, matchData.colorIndex);
    game.UserInfoDataList = userInfoDataList;
    Framework::UIManager::Instance().ShowUIForm("UIGameView", false, game);
    CloseUIBase();
}

void UIMatchView::OnDisable() {
    // Cancels a board still waiting out its delay, so it does not open after this screen has been
    // hidden.
    _openJob.Stop();
    if (Framework::AudioManager* audio = Framework::AudioManager::TryGetInstance()) audio->StopSpecialSound();
}
