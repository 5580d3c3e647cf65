/*
 * Takes a snapshot of the season texts; nothing is cached, so the countdown advances only by
 * calling Current again.
 */
#include "economy/SeaSonHomeData.h"

#include "economy/SeaSonManager.h"
#include "player/PlayerSystem.h"

SeaSonHomeData SeaSonHomeData::Current() {
    SeaSonHomeData data;
    data.RankNum = std::to_string(SeaSonManager::GetSeasonNumber());
    data.TimeCountDown = SeaSonManager::GetSeasonCountDown();
    data.CupProgressText = std::to_string(PlayerSystem::Instance().GetCupCount());
    return data;
}
