#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Random.h"
#include "match/rules/MatchRunner.h"
#include "match/rules/TurnEngine.h"

// Every action the rules answer with and every match record, folded into one number per mode and
// player count over fixed seeds. A change to the rules' structure must leave these numbers alone; a
// change that means to alter play changes them on purpose and says so.

namespace {

class MatchDigest {
public:
    void Add(uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            _hash ^= (value >> (8 * i)) & 0xFF;
            _hash *= 0x100000001B3ull;
        }
    }
    void Add(float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Add(uint64_t{bits});
    }
    void Add(const MatchAction& a) {
        Add(uint64_t{static_cast<uint8_t>(a.type)} | uint64_t{static_cast<uint8_t>(a.seat)} << 8 |
            uint64_t{static_cast<uint8_t>(a.token)} << 16 |
            uint64_t{static_cast<uint8_t>(a.otherSeat)} << 24 | uint64_t{static_cast<uint8_t>(a.kind)} << 32 |
            uint64_t{static_cast<uint8_t>(a.fromStep)} << 40 | uint64_t{static_cast<uint8_t>(a.steps)} << 48 |
            uint64_t{a.mask} << 56);
        Add(uint64_t{static_cast<uint8_t>(a.cell)} | uint64_t{a.flag} << 16 | uint64_t{a.noReply} << 17 |
            uint64_t{a.closedColumn} << 18 | uint64_t{static_cast<uint32_t>(a.amount)} << 32);
        Add(a.value);
        Add(uint64_t{a.jobId});
    }
    void Add(const MatchRecord& r) {
        for (const SeatRecord& s : r.seats) {
            Add(uint64_t{s.inPlay} | uint64_t{s.left} << 1 | uint64_t(s.place) << 8 |
                uint64_t(s.turns) << 16 | uint64_t(s.rolls) << 40);
            Add(uint64_t(s.sixes) | uint64_t(s.captures) << 16 | uint64_t(s.rewardTokens) << 32 |
                uint64_t(s.wheels) << 48);
            Add(uint64_t(s.boxes) | uint64_t(s.timeOuts) << 16);
            Add(static_cast<uint64_t>(s.poolCoins));
        }
        Add(uint64_t{r.finished} | uint64_t{r.result.isWin} << 1 | uint64_t{r.result.isTimeOutLoss} << 2 |
            uint64_t(r.result.rank) << 8 | uint64_t(r.inputs) << 32);
        for (int seat : r.result.ColorRankNameList) Add(uint64_t(seat));
    }
    uint64_t Value() const { return _hash; }

private:
    uint64_t _hash = 0xCBF29CE484222325ull;
};

/// Plays one match through the engine as the rules-only runner does, folding in every action.
void DigestActions(MatchDigest& digest, const MatchSetup& setup, uint64_t seed) {
    engine::Random random(seed);
    TurnEngine engine(random, TurnEngineOptions{.writeLog = false, .answerAtOnce = true});
    const auto fold = [&digest](TurnEngine::Actions actions) {
        for (const MatchAction& a : actions) digest.Add(a);
    };
    fold(engine.Open(setup));
    fold(engine.LayOutRewardTokens());
    fold(engine.EntranceFinished());
    for (int inputs = 0; engine.State().isGaming && inputs < MatchRunner::kDefaultInputLimit; ++inputs) {
        if (engine.HasPendingReply()) {
            int fed = 0;
            fold(engine.AnswerPending(1, fed));
        } else {
            fold(engine.TimerRanOut(engine.State().CurrentSeat()));
        }
    }
    digest.Add(uint64_t{engine.State().isOver});
}

struct DigestCase {
    MatchMode mode;
    int players;
    uint64_t actions;
    uint64_t records;
};

constexpr int kDigestSeeds = 12;

TEST(MatchDigestTest, FixedSeedsPlayTheSameActionsAndRecords) {
    const DigestCase cases[] = {
        {MatchMode::Online_Classic, 2, 0xb816a1d64c6827f2ull, 0x6c5897a545367bceull},
        {MatchMode::Online_Classic, 3, 0x3422607de7166893ull, 0xebe3f3659c7d6e0cull},
        {MatchMode::Online_Classic, 4, 0xe86b545545b797bcull, 0x2dae6fafdaa225d0ull},
        {MatchMode::Online_Quick, 2, 0xf4186e3214d2eb38ull, 0xa98fecea8118e74ull},
        {MatchMode::Online_Quick, 3, 0x7bebeda7b9812d19ull, 0x2b2488bdea1b3365ull},
        {MatchMode::Online_Quick, 4, 0xf3e35bf7bde3d2e7ull, 0x2e65b3245beafb19ull},
        {MatchMode::Computer_Classic, 2, 0x1908472722928e47ull, 0x77379c0b19edc603ull},
        {MatchMode::Computer_Classic, 3, 0xbc3e0c086d752f21ull, 0xec5beeca3be485b2ull},
        {MatchMode::Computer_Classic, 4, 0x29a9dcd1719c7113ull, 0x57a97954ce4cc68aull},
        {MatchMode::Computer_Rush, 2, 0xfa3abb49b94d0d32ull, 0x3545ee7f5093f70ull},
        {MatchMode::Computer_Rush, 3, 0x49523f57f96889a9ull, 0xed228fa6bced4e06ull},
        {MatchMode::Computer_Rush, 4, 0x68a7be053d20e98bull, 0xc7708fdabb69f6cull},
    };
    for (const DigestCase& c : cases) {
        MatchDigest actions, records;
        for (int i = 0; i < kDigestSeeds; ++i) {
            const uint64_t seed = 1000 + 17 * i;
            const MatchSetup setup = MatchSetup::ForMode(c.mode, c.players, i % 4);
            DigestActions(actions, setup, seed);
            engine::Random random(seed);
            MatchRunner runner(random);
            records.Add(runner.Play(setup));
        }
        const std::string name = std::string(MatchModeName(c.mode)) + " " + std::to_string(c.players);
        EXPECT_EQ(actions.Value(), c.actions) << name << " actions 0x" << std::hex << actions.Value();
        EXPECT_EQ(records.Value(), c.records) << name << " records 0x" << std::hex << records.Value();
    }
}

}  // namespace
