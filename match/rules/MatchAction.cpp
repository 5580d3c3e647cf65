/*
 * Maps each action type to the spelling of its enumerator through a single switch, keeping no
 * state.
 */
#include "match/rules/MatchAction.h"

// The result points to a string literal, so it is never null, stays valid for the whole program
// and must not be freed.
const char* MatchActionTypeName(MatchActionType type) {
    // Without a default case, compilers that check enum switches can warn when a new type has no
    // name here. A new type belongs before GameOver in the enum, because kMatchActionTypeCount is
    // derived from that last value.
    switch (type) {
        case MatchActionType::BoxRing: return "BoxRing";
        case MatchActionType::OpenTreasureBox: return "OpenTreasureBox";
        case MatchActionType::TurnPassed: return "TurnPassed";
        case MatchActionType::TurnStarted: return "TurnStarted";
        case MatchActionType::ScheduleRoll: return "ScheduleRoll";
        case MatchActionType::ScheduleChoice: return "ScheduleChoice";
        case MatchActionType::RollDie: return "RollDie";
        case MatchActionType::BoxDue: return "BoxDue";
        case MatchActionType::OfferTokens: return "OfferTokens";
        case MatchActionType::WithdrawOffer: return "WithdrawOffer";
        case MatchActionType::TurnTimerStopped: return "TurnTimerStopped";
        case MatchActionType::MoveToken: return "MoveToken";
        case MatchActionType::RaceToEnd: return "RaceToEnd";
        case MatchActionType::RewardTokenLanded: return "RewardTokenLanded";
        case MatchActionType::SmallCoinReward: return "SmallCoinReward";
        case MatchActionType::OpenWheel: return "OpenWheel";
        case MatchActionType::RewardTokenRemoved: return "RewardTokenRemoved";
        case MatchActionType::RewardTokenPlaced: return "RewardTokenPlaced";
        case MatchActionType::TokenKindCollected: return "TokenKindCollected";
        case MatchActionType::CollectionCelebration: return "CollectionCelebration";
        case MatchActionType::PoolPayout: return "PoolPayout";
        case MatchActionType::CollectionReset: return "CollectionReset";
        case MatchActionType::TokenFinished: return "TokenFinished";
        case MatchActionType::Capture: return "Capture";
        case MatchActionType::HomeColumnOpened: return "HomeColumnOpened";
        case MatchActionType::TimeOutUsed: return "TimeOutUsed";
        case MatchActionType::SeatLeft: return "SeatLeft";
        case MatchActionType::HideDie: return "HideDie";
        case MatchActionType::GameOver: return "GameOver";
    }
    // Reached only by a value that matches no enumerator, such as an arbitrary number cast to the
    // type.
    return "";
}
