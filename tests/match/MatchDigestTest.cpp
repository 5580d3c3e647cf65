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
        {MatchMode::Online_Classic, 2, 0x723057da3b361625ull, 0xc50d8957daad4e3aull},
        {MatchMode::Online_Classic, 3, 0x31f47d96f2127583ull, 0x9f1becb85b345035ull},
        {MatchMode::Online_Classic, 4, 0x6746a1ebb8d67ce0ull, 0x339b7218a845593full},
        {MatchMode::Online_Quick, 2, 0x90957c6f02682e5dull, 0xd735ea9c0d9ebf83ull},
        {MatchMode::Online_Quick, 3, 0xe7b5ed4cd328e894ull, 0xefb50e6f54ee41b9ull},
        {MatchMode::Online_Quick, 4, 0xa4f90142511e05d0ull, 0x72d4642ea572f7b4ull},
        {MatchMode::Computer_Classic, 2, 0x55c9c4cfabfc07c1ull, 0xcffa6fbe7a12db8full},
        {MatchMode::Computer_Classic, 3, 0xa251341e875f486aull, 0xdcc259ff5be9fb45ull},
        {MatchMode::Computer_Classic, 4, 0xe5b3a488de4425c2ull, 0x4fa8b95bdacb9dddull},
        {MatchMode::Computer_Rush, 2, 0xf649ac057b00f694ull, 0xc09fa9b0c7abd057ull},
        {MatchMode::Computer_Rush, 3, 0x483ee8bdd70b82ceull, 0x3d8cc7fc205f320eull},
        {MatchMode::Computer_Rush, 4, 0x9b55ee76cc096889ull, 0x6b4bdcb550bb0469ull},
        {MatchMode::Pass_Play, 2, 0x2bab275439e97e7dull, 0x51df841a042c65dfull},
        {MatchMode::Pass_Play, 3, 0xf5b7236d1299a032ull, 0xec44394cda181c38ull},
        {MatchMode::Pass_Play, 4, 0x54b4b9277d669c04ull, 0xbcf094824c878d38ull},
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
