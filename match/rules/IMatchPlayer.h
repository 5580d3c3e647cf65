#pragma once

#include "match/rules/MatchRecord.h"
#include "match/rules/MatchSetup.h"

/// Plays whole matches with every seat machine-played. The rules-only player drives the turn engine
/// directly; a player that drives the whole game headless, screens included, implements the same.
class IMatchPlayer {
public:
    virtual ~IMatchPlayer() = default;
    virtual MatchRecord Play(const MatchSetup& setup) = 0;
};
