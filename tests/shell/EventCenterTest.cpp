/*
 * Drives a static event table that maps an event code to an ordered list of typed callbacks.
 * Listeners are added, removed and broadcast to through static calls, so the table outlives a
 * single test and the fixture empties it around each one. The first listener fixes the callback
 * type for its event; adding, removing or broadcasting with another type raises an exception until
 * the entry is gone. Removal works by comparing callbacks, which is why equality, the order of the
 * list and changes made during a broadcast get tests of their own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/EventCenter.h"

using Framework::CallBack;
using Framework::EventCenter;
using Framework::EventCenterException;
using Framework::EventMsgType;

namespace {

// Offers a method without arguments and one taking an int32_t, so a single object can supply two
// callbacks that differ only in type.
struct Counter {
    int calls = 0;
    std::vector<int32_t> values;
    void Hit() { ++calls; }
    void Take(int32_t v) { values.push_back(v); }
};

class EventCenterTest : public ::testing::Test {
  protected:
    void SetUp() override { EventCenter::Reset(); }
    // Listeners registered below point at locals of the test body, which are gone by now. Left in
    // the static table, they would dangle and be called by a later test.
    void TearDown() override { EventCenter::Reset(); }
};

// Runs `action` and returns the message it raised ("" when it raised nothing).
template <class F>
std::string RaisedMessage(F action) {
    try {
        action();
    } catch (const EventCenterException& e) {
        return e.what();
    }
    return "";
}

TEST_F(EventCenterTest, BroadcastWithoutListenersIsSilent) {
    EXPECT_NO_THROW(EventCenter::Broadcast(EventMsgType::SaveData));
    // With no entry there is no stored callback type to disagree with, so a broadcast with an
    // argument passes as quietly as one without.
    EXPECT_NO_THROW(EventCenter::Broadcast<int32_t>(EventMsgType::CupChange, 3));
}

TEST_F(EventCenterTest, ListenerAddedTwiceRunsTwiceAndOneRemovalLeavesOne) {
    Counter c;
    EventCenter::AddListener(EventMsgType::CoinChange, &c, &Counter::Hit);
    // The object-and-method overload and a ready-made CallBack produce equal listeners, and
    // duplicates are kept: the first broadcast makes 2 calls. One removal takes out one of the
    // two, so the next broadcast adds 1 and gives 3.
    EventCenter::AddListener(EventMsgType::CoinChange, CallBack<>(&c, &Counter::Hit));
    EventCenter::Broadcast(EventMsgType::CoinChange);
    EXPECT_EQ(c.calls, 2);

    EventCenter::RemoveListener(EventMsgType::CoinChange, &c, &Counter::Hit);
    EventCenter::Broadcast(EventMsgType::CoinChange);
    EXPECT_EQ(c.calls, 3);
}

TEST_F(EventCenterTest, RemovingTheLastListenerDeletesTheEntry) {
    Counter c;
    EventCenter::AddListener(EventMsgType::GameOver, &c, &Counter::Hit);
    EventCenter::RemoveListener(EventMsgType::GameOver, &c, &Counter::Hit);
    EXPECT_EQ(EventCenter::ListenerCount(EventMsgType::GameOver), 0u);
    // Removing again raises because the whole entry is gone, not just its listener. A removal that
    // finds the entry but no match stays silent instead.
    EXPECT_EQ(RaisedMessage([&] { EventCenter::RemoveListener(EventMsgType::GameOver, &c, &Counter::Hit); }),
              "移除监听错误：没有事件码GameOver");
    // With the entry gone, a listener of another type is welcome.
    EXPECT_NO_THROW(EventCenter::AddListener(EventMsgType::GameOver, &c, &Counter::Take));
}

TEST_F(EventCenterTest, RemovingAListenerThatWasNeverAddedChangesNothing) {
    Counter a, b;
    EventCenter::AddListener(EventMsgType::CashChange, &a, &Counter::Hit);
    // The callback type matches and only the object differs, so this removal finds nothing to take
    // out and raises nothing.
    EventCenter::RemoveListener(EventMsgType::CashChange, &b, &Counter::Hit);
    EventCenter::Broadcast(EventMsgType::CashChange);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 0);
}

TEST_F(EventCenterTest, TypeMismatchesRaiseAndLeaveTheTableAsItWas) {
    Counter c;
    EventCenter::AddListener(EventMsgType::CoinChange, &c, &Counter::Hit);

    // The type is compared before anything is stored. The message names the held type first and
    // the new one second.
    EXPECT_EQ(RaisedMessage([&] { EventCenter::AddListener(EventMsgType::CoinChange, &c, &Counter::Take); }),
              "尝试为事件CoinChange添加不同类型的委托，当前事件所对应的委托是CallBack，要添加的委托类型为Call"
              "Back<Int32>");
    EXPECT_EQ(
        RaisedMessage([&] { EventCenter::RemoveListener(EventMsgType::CoinChange, &c, &Counter::Take); }),
        "移除监听错误：尝试为事件CoinChange移除不同类型的委托，当前委托类型为CallBack，要移除的委托类型为Call"
        "Back<Int32>");
    EXPECT_EQ(RaisedMessage([&] { EventCenter::Broadcast<int32_t>(EventMsgType::CoinChange, 7); }),
              "广播事件错误：事件CoinChange对应委托具有不同的类型");

    // None of the three failed calls may alter the entry: one listener is still there, and it has
    // not yet run when the matching broadcast follows.
    EXPECT_EQ(EventCenter::ListenerCount(EventMsgType::CoinChange), 1u);
    EventCenter::Broadcast(EventMsgType::CoinChange);
    EXPECT_EQ(c.calls, 1);
}

TEST_F(EventCenterTest, TypeNamesListArgumentsInOrder) {
    EXPECT_EQ(CallBack<>::TypeName(), "CallBack");
    EXPECT_EQ((CallBack<int32_t, std::string, float, bool, int64_t>::TypeName()),
              "CallBack<Int32,String,Single,Boolean,Int64>");
}

TEST_F(EventCenterTest, ArgumentsArePassedThroughInOrder) {
    std::vector<std::string> seen;
    const int owner = 0;
    EventCenter::AddListener(EventMsgType::AvatarChange,
                             CallBack<int32_t, std::string, float, bool, int64_t>(
                                 &owner, [&](int32_t a, std::string b, float c, bool d, int64_t e) {
                                     // std::to_string writes a float with six decimals, so 1, "x",
                                     // 0.5, true and 9 join to "1x0.500000T9". A swapped pair of
                                     // arguments would change that text.
                                     seen.push_back(std::to_string(a) + b + std::to_string(c) +
                                                    (d ? "T" : "F") + std::to_string(e));
                                 }));
    EventCenter::Broadcast<int32_t, std::string, float, bool, int64_t>(EventMsgType::AvatarChange, 1, "x",
                                                                       0.5f, true, 9);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "1x0.500000T9");
}

TEST_F(EventCenterTest, ListenerIdentity) {
    Counter a, b;
    static int freeCalls = 0;
    struct Free {
        static void F() { ++freeCalls; }
        static void G() {}
    };
    // The owners serve only as distinct addresses; their equal values play no part in the
    // comparison.
    const int ownerA = 0, ownerB = 0;
    EXPECT_EQ(CallBack<>(&a, &Counter::Hit), CallBack<>(&a, &Counter::Hit));
    EXPECT_FALSE(CallBack<>(&a, &Counter::Hit) == CallBack<>(&b, &Counter::Hit));
    EXPECT_EQ(CallBack<>(&Free::F), CallBack<>(&Free::F));
    EXPECT_FALSE(CallBack<>(&Free::F) == CallBack<>(&Free::G));
    // Two lambda expressions have different closure types even when they read alike, so a listener
    // built from a lambda is identified by its owner alone.
    EXPECT_EQ(CallBack<>(&ownerA, [] {}), CallBack<>(&ownerA, [] {}));
    EXPECT_FALSE(CallBack<>(&ownerA, [] {}) == CallBack<>(&ownerB, [] {}));
    // A lambda owned by an object is not that object's member listener.
    EXPECT_FALSE(CallBack<>(&a, [] {}) == CallBack<>(&a, &Counter::Hit));
}

TEST_F(EventCenterTest, BroadcastCallsTheListAsItStoodWhenItBegan) {
    std::vector<std::string> order;
    const int self = 0, late = 0, other = 0;
    // The first broadcast calls self, which removes itself and appends late, and then still
    // reaches other, giving self, other. The list left behind is other, late, which is what the
    // second broadcast calls.
    CallBack<> selfRemoving(&self, [&] {
        order.push_back("self");
        // A null function is enough here, because removal matches the owner and does not look at
        // the lambda.
        EventCenter::RemoveListener(EventMsgType::SeasonChanged, CallBack<>(&self, nullptr));
        EventCenter::AddListener(EventMsgType::SeasonChanged,
                                 CallBack<>(&late, [&] { order.push_back("late"); }));
    });
    EventCenter::AddListener(EventMsgType::SeasonChanged, selfRemoving);
    EventCenter::AddListener(EventMsgType::SeasonChanged,
                             CallBack<>(&other, [&] { order.push_back("other"); }));

    EventCenter::Broadcast(EventMsgType::SeasonChanged);
    EXPECT_EQ(order, (std::vector<std::string>{"self", "other"}));
    order.clear();
    EventCenter::Broadcast(EventMsgType::SeasonChanged);
    EXPECT_EQ(order, (std::vector<std::string>{"other", "late"}));
}

TEST_F(EventCenterTest, AThrowingListenerEndsTheBroadcast) {
    int after = 0;
    const int first = 0, second = 0;
    EventCenter::AddListener(EventMsgType::NextDayNotify,
                             CallBack<>(&first, [] { throw std::runtime_error("listener failed"); }));
    EventCenter::AddListener(EventMsgType::NextDayNotify, CallBack<>(&second, [&] { ++after; }));
    // The listener's own exception reaches the caller unchanged, and the listeners behind it in
    // the list are skipped, so after stays 0.
    EXPECT_THROW(EventCenter::Broadcast(EventMsgType::NextDayNotify), std::runtime_error);
    EXPECT_EQ(after, 0);
}

TEST_F(EventCenterTest, RemovesTheLastOccurrence) {
    std::vector<int> order;
    const int x = 0, y = 0;
    EventCenter::AddListener(EventMsgType::BoxChange, CallBack<>(&x, [&] { order.push_back(1); }));
    EventCenter::AddListener(EventMsgType::BoxChange, CallBack<>(&y, [&] { order.push_back(2); }));
    EventCenter::AddListener(EventMsgType::BoxChange, CallBack<>(&x, [&] { order.push_back(3); }));
    // The list holds x, y, x, which push 1, 2, 3. Taking out the last x leaves 1, 2; taking out
    // the first would have left 2, 3.
    EventCenter::RemoveListener(EventMsgType::BoxChange, CallBack<>(&x, nullptr));
    EventCenter::Broadcast(EventMsgType::BoxChange);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
