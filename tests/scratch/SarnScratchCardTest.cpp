/*
 * Tests the stock of scratch cards: how it is saved, how it refills with time and how the
 * controller passes changes on to the view. A stock holds 0 to 40 cards and gains one per 300
 * seconds while it is not full. Most tests write a saved record, load a model with the number of
 * seconds the game was closed, then move the manual clock with RunUntil, whose time counts from
 * the start of the test. The model's countdown is a scheduler job, so the number of running jobs
 * shows whether it was started twice or left behind.
 */
#include <gtest/gtest.h>

#include "player/DataStore.h"
#include "scratch/SarnScratchCardController.h"
#include "scratch/SarnScratchCardModel.h"
#include "tests/scratch/ScratchTestSupport.h"

namespace {

using scratchtest::CardTable;
using scratchtest::ScratchTest;

class SarnScratchCardTest : public ScratchTest {
protected:
    // The controller is a singleton, so a model given to it in one test would otherwise reach the
    // next. It goes before the base class clears up.
    void TearDown() override {
        SarnScratchCardController::ResetInstance();
        ScratchTest::TearDown();
    }

    // The ids are those of CardTable, so a loaded record matches the model's table. SetCardRemain
    // clamps the stock, while the countdown is stored as given. The assert leaves just this
    // helper, not the calling test.
    static void SaveStock(int32_t cardRemain, int32_t resumeCountDown) {
        SarnScratchCardData record({101, 102, 103});
        record.SetCardRemain(cardRemain);
        record.ResumeCountDown = resumeCountDown;
        ASSERT_TRUE(DataStore::Write("SarnScratchCardData", record));
    }
    std::unique_ptr<SarnScratchCardModel> Load(int32_t outlineTime) {
        return std::make_unique<SarnScratchCardModel>(CardTable(), outlineTime, random);
    }

    engine::Random random{11};
};

TEST(SarnScratchCardDataTest, CardRemainIsClampedAndTheRecordRoundTrips) {
    SarnScratchCardData data({7, 9});
    EXPECT_EQ(data.CardRemain(), 40);
    data.SetCardRemain(-3);
    EXPECT_EQ(data.CardRemain(), 0);
    data.SetCardRemain(99);
    EXPECT_EQ(data.CardRemain(), 40);
    data.SetCardRemain(12);
    data.ResumeCountDown = 120;
    data.UsedCardCountDic[9] = 4;
    const std::string json = JsonUtil::SerializeObject(data);
    // Comparing the whole text fixes the key names and their order, so renaming a field fails here
    // before it makes existing saves unreadable.
    EXPECT_EQ(
        json,
        R"({"ResumeCountDown":120,"UsedCardCountDic":{"7":0,"9":4},"saveResumeNum":0,"CardRemain":12})");
    EXPECT_EQ(JsonUtil::DeserializeObject<SarnScratchCardData>(json, SarnScratchCardData({7, 9})), data);

    // Saved counts replace the fresh ones of the same id; a stock out of range is clamped.
    const auto read = JsonUtil::DeserializeObject<SarnScratchCardData>(
        R"({"UsedCardCountDic":{"9":2,"x":1},"CardRemain":75})", SarnScratchCardData({7, 9, 11}));
    // 75 is cut to 40, id 9 takes its saved 2, and 7 and 11 keep their fresh zero. The key x is no
    // number and is dropped without failing the read.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->CardRemain(), 40);
    EXPECT_EQ(read->UsedCardCountDic, (std::map<int32_t, int32_t>{{7, 0}, {9, 2}, {11, 0}}));
}

TEST_F(SarnScratchCardTest, RestockAtStartCountsTheTimeClosed) {
    struct Case {
        int32_t saved, resume, closed;
        int32_t cards, nextIn;
    };
    // The time run is (300 - resume) + closed. Whole periods in it are cards earned, and 300 minus
    // the remainder is the next wait. Division truncates toward zero, so a clock set back by 1000
    // gives 180 - 1000 = -820: -2 cards and a remainder of -220, hence a wait of 520.
    const Case cases[] = {
        {30, 120, 1000, 33, 20},    // three cards earned, 1180 mod 300 = 280 into the next
        {30, 120, 60, 30, 60},      // none earned
        {30, 120, 120, 31, 300},    // exactly one period
        {40, 0, 100000, 40, 0},     // a full stock gets nothing, however long
        {38, 200, 100000, 40, 0},   // filled up: no countdown
        {30, 120, -1000, 28, 520},  // clock set back: the stock shrinks, the wait exceeds 300
        {1, 300, -100000, 0, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.saved << "/" << c.resume << "/" << c.closed);
        SaveStock(c.saved, c.resume);
        auto model = Load(c.closed);
        EXPECT_EQ(model->GetCardRemain(), c.cards);
        EXPECT_EQ(model->Data().ResumeCountDown, c.nextIn);
        EXPECT_EQ(model->IsCountingDown(), c.nextIn > 0);
        EXPECT_EQ(model->TimeLeft(), c.nextIn);
        EXPECT_GE(static_cast<int32_t>(model->ScratchCardDefineList.size()), c.cards);
    }
}

TEST_F(SarnScratchCardTest, RestoredCardAfterAShortenedWaitStartsAFullPeriod) {
    SaveStock(30, 120);
    auto model = Load(1000);
    ASSERT_EQ(model->GetCardRemain(), 33);
    // The first wait is the 20 seconds left over from the time closed. The one after it is a full
    // 300, so the next card is due at 320 and not at 319.
    RunUntil(20);
    EXPECT_EQ(model->GetCardRemain(), 34);
    EXPECT_EQ(model->ScratchCardDefineList.size(), 34u);
    EXPECT_EQ(model->TimeLeft(), 300);
    RunUntil(319);
    EXPECT_EQ(model->GetCardRemain(), 34);
    RunUntil(320);
    EXPECT_EQ(model->GetCardRemain(), 35);
}

TEST_F(SarnScratchCardTest, UsingACardFromAFullStockStartsOneCountdownOnGameTime) {
    auto model = Load(0);
    ASSERT_EQ(model->GetCardRemain(), 40);
    EXPECT_FALSE(model->IsCountingDown());
    ASSERT_EQ(model->ScratchCardDefineList.size(), 40u);
    // Taken as a copy, because using a card removes the front entry and moves this one into its
    // place.
    const VekConfig::ScratchCardDefine second = model->ScratchCardDefineList[1];
    std::vector<int32_t> ticks;
    int restored = 0;
    model->ResumeTimerUpdateCallback = [&](int32_t seconds) { ticks.push_back(seconds); };
    model->ResumeTimerCompleteCallback = [&] { ++restored; };

    model->UsedCard();
    EXPECT_EQ(model->GetCardRemain(), 39);
    EXPECT_EQ(model->ScratchCardDefineList.front(), second);
    EXPECT_EQ(model->Data().ResumeCountDown, 300);
    RunUntil(299);
    EXPECT_EQ(model->GetCardRemain(), 39);
    EXPECT_EQ(model->TimeLeft(), 1);
    RunUntil(300);
    EXPECT_EQ(model->GetCardRemain(), 40);
    EXPECT_FALSE(model->IsCountingDown());
    EXPECT_EQ(model->Data().ResumeCountDown, 0);
    EXPECT_EQ(restored, 1);
    // One tick per second, starting at 299 after the first second and including the final 0, makes
    // 300 ticks.
    ASSERT_EQ(ticks.size(), 300u);
    EXPECT_EQ(ticks.front(), 299);
    EXPECT_EQ(ticks[1], 298);
    EXPECT_EQ(ticks.back(), 0);
}

TEST_F(SarnScratchCardTest, CardsUsedInQuickSuccessionShareOneCountdown) {
    auto model = Load(0);
    model->UsedCard();
    RunUntil(10);
    model->UsedCard();
    model->UsedCard();
    EXPECT_EQ(model->GetCardRemain(), 37);
    // The two cards used at second 10 join the countdown started at 0. A job per card would hand
    // back three cards around second 300 instead of one each at 300, 600 and 900.
    EXPECT_EQ(engine::Scheduler::Instance().RunningCount(), 1);
    RunUntil(300);
    EXPECT_EQ(model->GetCardRemain(), 38);
    EXPECT_TRUE(model->IsCountingDown());
    RunUntil(900, 5);
    EXPECT_EQ(model->GetCardRemain(), 40);
    EXPECT_FALSE(model->IsCountingDown());
    EXPECT_EQ(engine::Scheduler::Instance().RunningCount(), 0);
}

TEST_F(SarnScratchCardTest, EmptyStockStaysEmpty) {
    SaveStock(0, 300);
    auto model = Load(0);
    ASSERT_EQ(model->GetCardRemain(), 0);
    EXPECT_TRUE(model->ScratchCardDefineList.empty());
    // Using a card with none left must not push the stock below zero, nor stop the countdown that
    // brings the next one.
    model->UsedCard();
    model->UsedCard();
    EXPECT_EQ(model->GetCardRemain(), 0);
    EXPECT_TRUE(model->IsCountingDown());
}

TEST_F(SarnScratchCardTest, SavedStockKeepsTheTimeLeftOfTheRunningCountdown) {
    auto model = Load(0);
    model->UsedCard();
    RunUntil(100);
    model->SaveData();
    EXPECT_EQ(CountLogs("Write Json is Done key:SarnScratchCardData value:SarnScratchCardData"), 1u);
    model.reset();
    // Destroying the model has to stop its job, or the scheduler would go on calling into a dead
    // object.
    EXPECT_EQ(engine::Scheduler::Instance().RunningCount(), 0);

    const auto saved = DataStore::Read<SarnScratchCardData>("SarnScratchCardData");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CardRemain(), 39);
    EXPECT_EQ(saved->ResumeCountDown, 200);
    EXPECT_EQ(saved->UsedCardCountDic, (std::map<int32_t, int32_t>{{101, 0}, {102, 0}, {103, 0}}));
    // 250 s closed: the 200 s left are over, so the card is back.
    EXPECT_EQ(Load(250)->GetCardRemain(), 40);
    // 100 seconds had run before the save, and 150 more make 250, so 50 are left. The load just
    // above did not alter the save, or this one would start from 40.
    auto shortAway = Load(150);
    EXPECT_EQ(shortAway->GetCardRemain(), 39);
    EXPECT_EQ(shortAway->TimeLeft(), 50);
}

TEST_F(SarnScratchCardTest, DamagedSaveGivesAFullStockAndIsKept) {
    // Written as raw text, past the serializer, to get a stock that is valid JSON but not a
    // number.
    ASSERT_TRUE(DataStore::GetDataStore().Write("SarnScratchCardData", "{\"CardRemain\":\"ten\"}"));
    auto model = Load(5000);
    EXPECT_EQ(model->GetCardRemain(), 40);
    EXPECT_FALSE(model->IsCountingDown());
    EXPECT_EQ(CountLogs("Json Deserialization exception:"), 1u);
    const std::vector<std::string> files = SaveDirFiles();
    // Matching by prefix also accepts a name with something added to the key. Exactly one match
    // means the damaged data was neither deleted nor joined by a second file.
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [](const std::string& f) { return f.rfind("SarnScratchCardData", 0) == 0; }),
              1)
        << testing::PrintToString(files);
}

TEST_F(SarnScratchCardTest, EmptyCardTableLeavesNoLooks) {
    SaveStock(20, 300);
    SarnScratchCardModel model({}, 600, random);
    // 600 seconds closed are two whole periods, so 20 becomes 22. The count works without looks,
    // and using a card must cope with an empty list.
    EXPECT_EQ(model.GetCardRemain(), 22);
    EXPECT_TRUE(model.ScratchCardDefineList.empty());
    model.UsedCard();
    EXPECT_EQ(model.GetCardRemain(), 21);
}

// Records each call as text with its argument, so a test can compare both the calls and their
// order.
struct FakePile : ISarnScratchCardView {
    std::vector<std::string> calls;
    void UsedCard() override { calls.push_back("UsedCard"); }
    void ResetCardMove(int index) override { calls.push_back("ResetCardMove " + std::to_string(index)); }
    void ShowTimer(const std::string& text) override { calls.push_back("ShowTimer " + text); }
    void HideTimer() override { calls.push_back("HideTimer"); }
};

TEST_F(SarnScratchCardTest, ControllerPassesTheStockChangesToThePile) {
    FakePile pile;
    SarnScratchCardController& controller = SarnScratchCardController::Instance();
    controller.Init(Load(0));
    controller.view = &pile;
    controller.UsedCard();
    EXPECT_EQ(controller.model->GetCardRemain(), 39);
    RunUntil(2);
    RunUntil(300, 10);
    // Must be an assert: the fixed indexes and end() - 2 below would read outside a shorter list.
    ASSERT_GE(pile.calls.size(), 5u);
    EXPECT_EQ(pile.calls[0], "UsedCard");
    EXPECT_EQ(pile.calls[1], "ShowTimer 04:59");
    EXPECT_EQ(pile.calls[2], "ShowTimer 04:58");
    const std::vector<std::string> tail(pile.calls.end() - 2, pile.calls.end());
    // The returning card fills the stock, so the timer is hidden first and then the card is put
    // back in the pile.
    EXPECT_EQ(tail, (std::vector<std::string>{"HideTimer", "ResetCardMove 0"}));
    EXPECT_EQ(controller.model->GetCardRemain(), 40);

    controller.SaveScratchCardData();
    const auto saved = DataStore::Read<SarnScratchCardData>("SarnScratchCardData");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CardRemain(), 40);
    EXPECT_EQ(saved->ResumeCountDown, 0);
}

TEST_F(SarnScratchCardTest, ControllerBeforeInitDoesNothing) {
    SarnScratchCardController::Instance().UsedCard();
    SarnScratchCardController::Instance().SaveScratchCardData();
    // Exactly one line: the use is reported, while the save writes no file and does not log this
    // message.
    EXPECT_EQ(CountLogs("UsedCard before Init"), 1u);
    EXPECT_FALSE(DataStore::IsFileExist("SarnScratchCardData"));
}

}  // namespace
