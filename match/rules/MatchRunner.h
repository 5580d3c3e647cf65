#pragma once

#include <array>
#include <cstdint>

#include "match/rules/IMatchPlayer.h"
#include "match/rules/TurnEngine.h"

namespace engine {
class Random;
}

/// Plays matches through the turn engine alone, answering every action at once as a screen would
/// after its animation: seat 0 taps its die and the token the machine would choose, every screen
/// closes straight away, scheduled actions fall due at once, and a turn timer runs out only when
/// nothing else is pending (an online opponent's lapse).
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
    enum class ReplyType : uint8_t {
        DieTapped,
        Due,
        DieShown,
        TokenTapped,
        MoveFinished,
        WheelClosed,
        BoxClosed,
        CelebrationDue
    };
    struct Reply {
        ReplyType type;
        int8_t seat;
        int8_t token;
        uint32_t jobId;
    };

    void Absorb(TurnEngine::Actions actions);
    void Conclude();
    void Push(ReplyType type, int seat, int token = -1, uint32_t jobId = 0);
    TurnEngine::Actions Feed(const Reply& reply);

    TurnEngine _engine;
    int _inputLimit;
    MatchRecord _record;
    std::array<Reply, 32> _replies{};
    int _head = 0;
    int _count = 0;
};
