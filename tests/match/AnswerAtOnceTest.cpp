#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/Random.h"
#include "match/rules/MoveChooser.h"
#include "match/rules/TurnEngine.h"

namespace {

/// Answers an engine's actions by hand, as the screens do without their animations: every reply in
/// the order of the actions that name it, seat 0 tapping its die and the machine's token, and a turn
/// timer running out only when nothing else waits.
class HandAnswers {
public:
    explicit HandAnswers(TurnEngine& engine) : _engine(engine) {}

    // The three opening calls come first, in this order, and their actions fill the queue. After
    // that each pass feeds the engine one input, either the oldest reply or a timer, and queues
    // what that input brought.
    std::vector<MatchAction> Play(const MatchSetup& setup) {
        _replies.clear();
        std::vector<MatchAction> all;
        // Copies the actions into the result and queues their replies before the next engine call,
        // because the engine reuses its buffer on the next input.
        const auto take = [&](TurnEngine::Actions actions) {
            all.insert(all.end(), actions.begin(), actions.end());
            for (const MatchAction& a : actions) Queue(a);
        };
        take(_engine.Open(setup));
        take(_engine.LayOutRewardTokens());
        take(_engine.EntranceFinished());
        while (_engine.State().isGaming) {
            if (_replies.empty()) {
                const int seat = _engine.State().CurrentSeat();
                // With no reply waiting, only a running turn can move the match on; breaking here
                // fails the test instead of looping forever.
                if (seat < 0 || !_engine.State().seats[seat].isRounding) {
                    ADD_FAILURE() << "the match waits for nothing";
                    break;
                }
                take(_engine.TimerRanOut(seat));
                continue;
            }
            // Taken by value, since pop_front destroys the element a reference would name.
            const MatchAction a = _replies.front();
            _replies.pop_front();
            take(Answer(a));
        }
        return all;
    }

private:
    void Queue(const MatchAction& a) {
        switch (a.type) {
            case MatchActionType::TurnStarted:
                // Seat 0 has to tap its die. The other seats roll through ScheduleRoll, so
                // queueing their TurnStarted would call DieTapped during another seat's turn.
                if (a.seat == 0) _replies.push_back(a);
                break;
            case MatchActionType::OfferTokens: {
                // The choice is made now, on the state this input left.
                MatchAction tap = a;
                const SeatState& s = _engine.State().seats[a.seat];
                tap.token = static_cast<int8_t>(
                    MoveChooser::ChooseToken(_engine.State(), a.seat, s.diceNum, s.CanMoveChessList));
                // The chosen token travels inside the queued copy, so Answer can tap it later even
                // if replies ahead in the queue have changed the state.
                _replies.push_back(tap);
                break;
            }
            case MatchActionType::MoveToken:
                if (!a.noReply) _replies.push_back(a);
                break;
            case MatchActionType::ScheduleRoll:
            case MatchActionType::ScheduleChoice:
            case MatchActionType::RollDie:
            case MatchActionType::RaceToEnd:
            case MatchActionType::OpenWheel:
            case MatchActionType::OpenTreasureBox:
            case MatchActionType::CollectionCelebration:
                _replies.push_back(a);
                break;
            default:
                break;
        }
    }

    TurnEngine::Actions Answer(const MatchAction& a) {
        switch (a.type) {
            case MatchActionType::TurnStarted:
                return _engine.DieTapped(0);
            case MatchActionType::OfferTokens:
                return _engine.TokenTapped(a.seat, a.token);
            case MatchActionType::ScheduleRoll:
            case MatchActionType::ScheduleChoice:
                return _engine.ScheduledActionDue(a.seat, a.jobId);
            case MatchActionType::RollDie:
                return _engine.DieShown(a.seat);
            case MatchActionType::MoveToken:
            case MatchActionType::RaceToEnd:
                return _engine.MoveFinished(a.seat, a.token);
            case MatchActionType::OpenWheel:
                return _engine.WheelClosed();
            case MatchActionType::OpenTreasureBox:
                return _engine.BoxClosed();
            case MatchActionType::CollectionCelebration:
                return _engine.CelebrationDue(a.seat);
            default:
                return {};
        }
    }

    TurnEngine& _engine;
    // First in, first out: the order of the replies decides the order of the engine's inputs,
    // which must match the order the other engine keeps for itself.
    std::deque<MatchAction> _replies;
};

/// Plays a match with the engine keeping its own replies, fed in batches of up to `batch` inputs.
std::vector<MatchAction> PlayAtOnce(TurnEngine& engine, const MatchSetup& setup, int batch, int& inputs) {
    std::vector<MatchAction> all;
    const auto take = [&all](TurnEngine::Actions actions) {
        all.insert(all.end(), actions.begin(), actions.end());
    };
    take(engine.Open(setup));
    take(engine.LayOutRewardTokens());
    take(engine.EntranceFinished());
    // The three opening calls count as inputs, as does each timer below; AnswerPending adds the
    // number it fed.
    inputs = 3;
    while (engine.State().isGaming) {
        if (!engine.HasPendingReply()) {
            const int seat = engine.State().CurrentSeat();
            if (seat < 0 || !engine.State().seats[seat].isRounding) {
                ADD_FAILURE() << "the match waits for nothing";
                break;
            }
            take(engine.TimerRanOut(seat));
            ++inputs;
            continue;
        }
        int fed = 0;
        take(engine.AnswerPending(batch, fed));
        EXPECT_GT(fed, 0);
        EXPECT_LE(fed, batch);
        inputs += fed;
    }
    return all;
}

// Tests each action's bit against the mask and keeps the order, so the result can be compared
// directly with the list from an engine that reports by the same mask.
std::vector<MatchAction> OnlyOf(const std::vector<MatchAction>& actions, uint32_t types) {
    std::vector<MatchAction> kept;
    for (const MatchAction& a : actions)
        if (types & MatchActionBit(a.type)) kept.push_back(a);
    return kept;
}

TEST(AnswerAtOnceTest, TheEngineAnswersExactlyAsTheScreensWould) {
    struct Case {
        MatchMode mode;
        int players;
        // Upper limit per AnswerPending call: 1 feeds single replies, 3 and 7 cut longer chains at
        // uneven places, and 1000 leaves room for long runs.
        int batch;
    };
    const Case cases[] = {
        {MatchMode::Computer_Classic, 4, 1}, {MatchMode::Computer_Classic, 4, 1000},
        {MatchMode::Computer_Rush, 3, 7},    {MatchMode::Online_Classic, 4, 1000},
        {MatchMode::Online_Quick, 2, 1000},  {MatchMode::Online_Quick, 4, 3},
    };
    for (const Case& c : cases) {
        // Each engine needs a generator of its own: with a shared one, one engine's draws would
        // shift the other's. Both last for all 12 matches of a case, so leftovers from one match
        // would show in the next.
        engine::Random byHandRandom(77), atOnceRandom(77);
        TurnEngine byHand(byHandRandom, TurnEngineOptions{.writeLog = false});
        TurnEngine atOnce(atOnceRandom, TurnEngineOptions{.writeLog = false, .answerAtOnce = true});
        HandAnswers screens(byHand);
        for (int match = 0; match < 12; ++match) {
            const MatchSetup setup = MatchSetup::ForMode(c.mode, c.players, match % 4);
            int inputs = 0;
            const std::vector<MatchAction> expected = screens.Play(setup);
            const std::vector<MatchAction> actual = PlayAtOnce(atOnce, setup, c.batch, inputs);
            ASSERT_EQ(actual, expected) << MatchModeName(c.mode) << " " << c.players << " match " << match;
            ASSERT_EQ(atOnce.State(), byHand.State());
            EXPECT_TRUE(atOnce.State().isOver);
            EXPECT_FALSE(atOnce.HasPendingReply());
        }
    }
}

TEST(AnswerAtOnceTest, LeftOutActionsChangeNothingButTheList) {
    const uint32_t kept = MatchActionBit(MatchActionType::RollDie) |
                          MatchActionBit(MatchActionType::Capture) |
                          MatchActionBit(MatchActionType::GameOver);
    engine::Random allRandom(5), someRandom(5);
    TurnEngine all(allRandom, TurnEngineOptions{.writeLog = false, .answerAtOnce = true});
    TurnEngine some(someRandom,
                    TurnEngineOptions{.writeLog = false, .answerAtOnce = true, .reportedActions = kept});
    for (int match = 0; match < 20; ++match) {
        const MatchSetup setup = MatchSetup::ForMode(
            match % 2 ? MatchMode::Online_Classic : MatchMode::Computer_Rush, 2 + match % 3, match % 4);
        int allInputs = 0, someInputs = 0;
        const std::vector<MatchAction> everything = PlayAtOnce(all, setup, 1000, allInputs);
        const std::vector<MatchAction> reported = PlayAtOnce(some, setup, 1000, someInputs);
        ASSERT_EQ(reported, OnlyOf(everything, kept)) << "match " << match;
        ASSERT_EQ(some.State(), all.State());
        // Equal counts show that unreported actions are still answered, not skipped.
        EXPECT_EQ(someInputs, allInputs);
    }
}

TEST(AnswerAtOnceTest, WithoutTheOptionNothingIsKeptForTheCaller) {
    engine::Random random(3);
    TurnEngine engine(random, TurnEngineOptions{.writeLog = false});
    engine.Open(MatchSetup::ForMode(MatchMode::Computer_Classic, 4, 0));
    engine.EntranceFinished();
    EXPECT_FALSE(engine.HasPendingReply()) << "seat 0's die waits for a real tap";
    // Starts at -1 so that the 0 checked below must have been written by AnswerPending.
    int fed = -1;
    EXPECT_TRUE(engine.AnswerPending(100, fed).empty());
    EXPECT_EQ(fed, 0);
    EXPECT_TRUE(engine.State().seats[0].isReady);
}

}  // namespace
