#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Random.h"
#include "match/rules/BoardModel.h"
#include "match/rules/MatchAction.h"
#include "match/rules/TurnEngine.h"

/// A turn engine with a fixed seed and helpers to arrange tokens and force die faces.
class MatchFixture : public ::testing::Test {
protected:
    engine::Random random{20240611};
    TurnEngine engine{random, TurnEngineOptions{.writeLog = false}};

    MatchState& S() { return engine.MutableState(); }
    SeatState& Seat(int seat) { return S().seats[seat]; }

    static MatchSetup Setup(int players, bool computer, bool classic, int color = 0) {
        MatchSetup s;
        s.playerCount = players;
        s.isComputerMode = computer;
        s.isClassicMode = classic;
        s.color = color;
        return s;
    }

    /// Opens a match and sends every token of every seat home, with no reward token on the board.
    void OpenEmpty(const MatchSetup& setup) {
        engine.Open(setup);
        for (int seat = 0; seat < 4; ++seat)
            for (int token = 0; token < 4; ++token) PlaceHome(seat, token);
        S().TokenType.fill(-1);
        S().TokenCountDic.fill(0);
    }

    void PlaceHome(int seat, int token) {
        SeatState& s = Seat(seat);
        TokenState& t = s.tokens[token];
        s.OutHomeChessList.Remove(token);
        if (s.inPlay && !s.InHomeChessList.Contains(token)) s.InHomeChessList.Add(token);
        t.isOutHome = false;
        t.curStep = 0;
        t.cell = kNoCell;
    }

    /// Puts a token out at `step`, standing on its cell (a finished token stays out of the out list).
    void Place(int seat, int token, int step) {
        SeatState& s = Seat(seat);
        TokenState& t = s.tokens[token];
        s.InHomeChessList.Remove(token);
        s.OutHomeChessList.Remove(token);
        if (step != BoardModel::kEndStep) s.OutHomeChessList.Add(token);
        t.isOutHome = true;
        t.curStep = static_cast<int8_t>(step);
        t.cell = BoardModel::MoveStepCell(seat, step, s.isStop);
        t.arrival = ++S().arrivalClock;
        s.AllProgress = S().CalAllProgress(seat);
    }

    /// Starts the turn of `seat` as the next one in turn order.
    TurnEngine::Actions StartTurnOf(int seat) {
        S().curHomeIndex = static_cast<int8_t>(S().UsedHomeItems.IndexOf(seat) - 1);
        S().wait = MatchWait::Entrance;
        return engine.EntranceFinished();
    }

    /// Rolls `seat`'s die (tap or its scheduled roll) and reports `face` as shown.
    TurnEngine::Actions RollFace(int seat, int face) {
        if (seat == 0) {
            engine.DieTapped(0);
        } else {
            EXPECT_EQ(Seat(seat).job, SeatJob::Roll) << "seat " << seat << " has no scheduled roll";
            engine.ScheduledActionDue(seat, Seat(seat).jobId);
        }
        EXPECT_TRUE(Seat(seat).isSpinning);
        Seat(seat).num = static_cast<int8_t>(face - 1);
        return engine.DieShown(seat);
    }

    static std::vector<MatchActionType> Types(TurnEngine::Actions actions) {
        std::vector<MatchActionType> types;
        for (const MatchAction& a : actions) types.push_back(a.type);
        return types;
    }

    static const MatchAction* Find(TurnEngine::Actions actions, MatchActionType type, int nth = 0) {
        for (const MatchAction& a : actions)
            if (a.type == type && nth-- == 0) return &a;
        return nullptr;
    }

    /// The nth action of the type; a missing one fails the test and reads as a default action.
    static const MatchAction& Get(TurnEngine::Actions actions, MatchActionType type, int nth = 0) {
        static const MatchAction missing{};
        const MatchAction* a = Find(actions, type, nth);
        if (a) return *a;
        ADD_FAILURE() << "no " << MatchActionTypeName(type) << " action";
        return missing;
    }

    static int Count(TurnEngine::Actions actions, MatchActionType type) {
        return static_cast<int>(std::count_if(actions.begin(), actions.end(),
                                              [type](const MatchAction& a) { return a.type == type; }));
    }

    /// Copies the actions, since the engine reuses its buffer on the next input.
    static std::vector<MatchAction> Keep(TurnEngine::Actions actions) {
        return {actions.begin(), actions.end()};
    }
};
