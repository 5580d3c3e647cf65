#pragma once

#include <array>
#include <cstdint>

#include "match/rules/IMatchPlayer.h"
#include "match/rules/TurnEngine.h"

namespace engine {
class Random;
}

/// Plays matches through the turn engine alone, answering every action at once as a screen would
/// after its animation: people tap their dice and the tokens the machine would choose, every screen
/// closes straight away, scheduled actions fall due at once, and a turn timer runs out only when
/// nothing else is pending (an online opponent's lapse). The engine keeps those replies itself
/// (TurnEngineOptions::answerAtOnce); the runner tallies the actions and lets the timers run out.
class MatchRunner : public IMatchPlayer {
public:
    static constexpr int kDefaultInputLimit = 1'000'000;

    explicit MatchRunner(engine::Random& random, int inputLimit = kDefaultInputLimit);

    MatchRecord Play(const MatchSetup& setup) override;

    /// Opens a match and plays up to its first turn; Step then feeds one input at a time.
    void Start(const MatchSetup& setup);
    /// Feeds the next reply (or a timer that runs out); false once the match is over or cannot go on.
    bool Step();
    /// The record so far; places and result are filled in once the match is over.
    const MatchRecord& Record() const { return _record; }

    const TurnEngine& Engine() const { return _engine; }
    /// A copied runner continues on the random source given here.
    void SetRandom(engine::Random& random) { _engine.SetRandom(random); }

private:
    /// Feeds up to `maxInputs` pending replies (or one timer that runs out); false once the match is over
    /// or cannot go on.
    bool Advance(int maxInputs);
    /// Counts the actions; FillSeatRecords turns the counts into the seat records.
    void Absorb(TurnEngine::Actions actions);
    void FillSeatRecords();
    void Conclude();

    /// The column of the counts that holds the rolls of a six (not counted under RollDie).
    static constexpr int kSixColumn = kMatchActionTypeCount;
    /// Rows by seat + 1 (row 0 for actions of no seat), eight so that any seat byte maps onto a row.
    static constexpr int kCountRows = 8;

    TurnEngine _engine;
    int _inputLimit;
    MatchRecord _record;
    // Counted without a branch per action type, which the varied action sequence would mispredict.
    std::array<std::array<int32_t, kMatchActionTypeCount + 1>, kCountRows> _actionCounts{};
    std::array<int64_t, kCountRows> _poolCoins{};
};
