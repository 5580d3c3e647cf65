#pragma once

#include "match/rules/FaceList.h"
#include "match/rules/IndexList.h"

struct MatchState;

/// Movable tokens, the preferred die faces and the machine's token choice.
class MoveChooser {
public:
    /// The tokens of `seat` that may move `num` steps: with a six every token at home or not
    /// finished (token order), otherwise the tokens out (leaving order); none may pass its end cell.
    static void UpdateCanMoveChessList(const MatchState& state, int seat, int num, TokenList& out);

    /// Whether the movable tokens stand on more than one cell (tokens at home share one no-cell),
    /// so that someone has to choose.
    static bool HasRealChoice(const MatchState& state, int seat, const TokenList& canMove);

    /// The wallet seat's preferred faces: those that bring a movable token onto a reward-group cell.
    static FaceList GetBestNumGetTokenReward(const MatchState& state, int seat);

    /// Another seat's preferred faces: those with which none of its movable tokens would land on a
    /// cell holding a token of the wallet seat (safe cells included).
    static FaceList GetSafeDiceNum(const MatchState& state, int seat);

    /// The machine's choice among `canMove` for a roll of `diceNum`, or -1 when there is none: a
    /// token at home on a six; else the first that finishes, captures, reaches a safe cell or
    /// leaves an exposed cell, in that order; else the one furthest along.
    static int ChooseToken(const MatchState& state, int seat, int diceNum, const TokenList& canMove);
};

#include "match/rules/MoveChooserPlans.h"
