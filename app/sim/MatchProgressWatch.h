#pragma once

#include "match/rules/MatchState.h"

/// Tells a match that stands still from one that merely lasts long. A match moves on whenever its
/// rules state changes (a roll, a move, a turn passing, a time-out counted, a seat leaving); the reward
/// pool alone grows by itself all the time and does not count. The longest a healthy match waits
/// between two such changes is one turn timer running out with a wheel or a box and their adverts in
/// front of it, well under a minute of game time, so a stall limit of a few minutes never stops a
/// match that plays on, however long it lasts.
class MatchProgressWatch {
public:
    explicit MatchProgressWatch(double stallSeconds) : _stallSeconds(stallSeconds) {}

    void Start(const MatchState& state, double now) {
        _last = Key(state);
        _changedAt = now;
    }
    /// Notes the state at game time `now`; true once it has not changed for the stall limit.
    bool Stalled(const MatchState& state, double now) {
        const MatchState key = Key(state);
        if (!(key == _last)) {
            _last = key;
            _changedAt = now;
            return false;
        }
        return now - _changedAt >= _stallSeconds;
    }
    /// Game time of the last change.
    double ChangedAt() const { return _changedAt; }

private:
    static MatchState Key(const MatchState& state) {
        MatchState key = state;
        key.pool = {};
        return key;
    }

    double _stallSeconds;
    MatchState _last;
    double _changedAt = 0;
};
