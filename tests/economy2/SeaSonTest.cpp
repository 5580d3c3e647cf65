/*
 * Takes a season ranking of the player and rivals through first fill, growth, sorting, saving,
 * loading and the weekly season number. Tests call Init, change the player record or the clock,
 * then read the model's list. GetSelfInfo and loading a save refresh the player's row from the
 * record, then sort and number the list; UpdateFakeData changes cups but leaves the order alone.
 * List() returns a reference to the live list, so a test copies it before a step it wants to
 * compare.
 */
#include <gtest/gtest.h>

#include <set>

#include "economy/SeaSonHomeData.h"
#include "economy/SeaSonManager.h"
#include "player/DataStore.h"
#include "tests/economy2/EconomyTestSupport.h"

namespace {

using economytest::EconomyTest;
using economytest::LocalMillis;

class SeaSonTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        SeaSonManager::ResetInstance();
        SeaSonManager::Instance().SetRandom(&random);
        // Added after the base SetUp, whose services reset the event bus and would drop the
        // listener.
        Framework::EventCenter::AddListener(Framework::EventMsgType::SeasonChanged,
                                            Framework::CallBack<>(this, [this] { ++seasonChanged; }));
    }
    void TearDown() override {
        // The manager is a singleton that was given a pointer to this fixture's random source, so
        // it is reset before the fixture goes away.
        SeaSonManager::ResetInstance();
        EconomyTest::TearDown();
    }

    static SeaSonManager& Season() { return SeaSonManager::Instance(); }
    static std::vector<SeaSonInfo>& List() { return Season().model->Data().AllRankDataList; }

    engine::Random random{20260302};
    int seasonChanged = 0;
};

TEST_F(SeaSonTest, FirstRunHasFortyNineRivalsAndThePlayerLastUnranked) {
    Record().CupCount = 77;
    Record().GameCount = 5;
    Season().Init();
    // 49 rivals plus the player. Every Rank is 0 here because nothing has sorted the list yet.
    ASSERT_EQ(List().size(), 50u);
    for (size_t i = 0; i < 49; ++i) {
        const SeaSonInfo& rival = List()[i];
        EXPECT_FALSE(rival.isSelf);
        EXPECT_EQ(rival.Rank, 0);
        EXPECT_EQ(rival.markWeek, 0);
        EXPECT_GE(rival.gameCount, 10);
        EXPECT_LT(rival.gameCount, 3000);
        EXPECT_GE(rival.cupNum, 10);
        EXPECT_LT(rival.cupNum, 500);
        EXPECT_GE(rival.avaterIndex, 1);
        EXPECT_LE(rival.avaterIndex, 9);
        EXPECT_NE(std::find(economytest::RivalNames().begin(), economytest::RivalNames().end(), rival.name),
                  economytest::RivalNames().end());
    }
    const SeaSonInfo& self = List().back();
    EXPECT_TRUE(self.isSelf);
    EXPECT_EQ(self.Rank, 0);
    EXPECT_EQ(self.cupNum, 77);
    EXPECT_EQ(self.gameCount, 5);
    EXPECT_EQ(self.name, Record().UserName);
    EXPECT_EQ(self.avaterIndex, Record().AvatarIndex);
}

TEST_F(SeaSonTest, OpeningSortsByCupsAndNumbersOneToFiftyWithThePlayersCurrentRow) {
    Season().Init();
    Season().UpdateFakeData(3600);
    // Rivals start below 500 cups and gain at most 2 * 60 = 120 from the hour of growth, so 100000
    // is sure to come first.
    Record().CupCount = 100000;
    Record().UserName = "Renamed";
    std::optional<SeaSonInfo> self = Season().model->Data().GetSelfInfo();
    ASSERT_TRUE(self);
    EXPECT_EQ(self->Rank, 1);
    EXPECT_EQ(self->cupNum, 100000);
    EXPECT_EQ(self->name, "Renamed");
    for (size_t i = 0; i < List().size(); ++i) {
        EXPECT_EQ(List()[i].Rank, static_cast<int32_t>(i + 1));
        if (i > 0) {
            EXPECT_GE(List()[i - 1].cupNum, List()[i].cupNum);
        }
    }
    // Each rival holds at least 10 cups, so zero puts the player at 50. The row returned earlier
    // is a copy and has to be fetched again.
    Record().CupCount = 0;
    self = Season().model->Data().GetSelfInfo();
    EXPECT_EQ(self->Rank, 50);
    // A refresh replaces the player's row and must not add a second one.
    EXPECT_EQ(std::count_if(List().begin(), List().end(), [](const SeaSonInfo& e) { return e.isSelf; }), 1);
}

TEST_F(SeaSonTest, RivalsGrowByWholeMinutesOfTheTimeAwayEvenBackwards) {
    struct Case {
        int32_t waitTime;
        int32_t minutes;
    };
    // Seconds are divided by 60 and cut toward zero, so both 59 and -59 give no minutes. Each
    // rival then gains 0, 1 or 2 times the minutes: 600 s is 10 minutes and gives 0, 10 or 20
    // cups, while -3600 s takes cups away.
    for (const Case c :
         {Case{59, 0}, Case{-59, 0}, Case{60, 1}, Case{3600, 60}, Case{-3600, -60}, Case{600, 10}}) {
        SCOPED_TRACE(c.waitTime);
        Season().Init();
        // Copied after Init so that only the growth is measured. Comparing by index works because
        // growth doesn't reorder the list.
        const std::vector<SeaSonInfo> before = List();
        const int changedBefore = seasonChanged;
        Season().UpdateFakeData(c.waitTime);
        // The event is sent once per call, even when the time away comes to zero minutes.
        EXPECT_EQ(seasonChanged, changedBefore + 1);
        std::set<int32_t> gains;
        for (size_t i = 0; i < List().size(); ++i) {
            const int32_t gain = List()[i].cupNum - before[i].cupNum;
            if (List()[i].isSelf) {
                EXPECT_EQ(gain, 0);
                continue;
            }
            EXPECT_TRUE(gain == 0 || gain == c.minutes || gain == 2 * c.minutes) << gain;
            gains.insert(gain);
        }
        // Not sorted by the growth, and 49 fresh draws show every multiple.
        EXPECT_TRUE(List().back().isSelf);
        if (c.minutes != 0) {
            EXPECT_EQ(gains.size(), 3u);
        }
    }
}

TEST_F(SeaSonTest, GrowthBeforeInitIsLoggedAndChangesNothing) {
    Season().UpdateFakeData(3600);
    // No event either, so listeners aren't told of a change that did not happen.
    EXPECT_EQ(seasonChanged, 0);
    EXPECT_EQ(CountLogs("UpdateFakeData before Init"), 1u);
}

TEST_F(SeaSonTest, SavedSeasonComesBackWithThePlayerRebuilt) {
    Season().Init();
    Season().UpdateFakeData(6000);
    Season().model->SaveData();
    const std::vector<SeaSonInfo> saved = List();
    std::optional<std::string> text = DataStore::GetDataStore().Read("SeaSonData");
    ASSERT_TRUE(text);
    // rfind from position 0 tests for a prefix. It pins the field names and their order in the
    // save, and the first row is an unranked rival because the list was saved unsorted.
    EXPECT_EQ(text->rfind("{\"AllRankDataList\":[{\"isSelf\":false,\"Rank\":0,\"gameCount\":", 0), 0u)
        << *text;
    EXPECT_NE(text->find("\"avaterIndex\":"), std::string::npos);
    EXPECT_EQ(CountLogs("Write Json is Done key:SeaSonData value:SeaSonData"), 1u);

    Record().CupCount = 321;
    // Dropping the manager discards the list in memory, so the next Init has to read the file. The
    // new instance needs the random source again.
    SeaSonManager::ResetInstance();
    SeaSonManager::Instance().SetRandom(&random);
    Season().Init();
    ASSERT_EQ(List().size(), 50u);
    // Loading refreshes the player's entry and sorts; the rivals are the saved ones.
    std::multiset<std::pair<std::string, int32_t>> before, after;
    // Multisets, because loading changes the order and 49 rivals sharing five names can repeat a
    // name and even a pair.
    for (const SeaSonInfo& e : saved)
        if (!e.isSelf) before.insert({e.name, e.cupNum});
    for (const SeaSonInfo& e : List()) {
        if (e.isSelf) {
            EXPECT_EQ(e.cupNum, 321);
        } else {
            after.insert({e.name, e.cupNum});
        }
    }
    EXPECT_EQ(before, after);
    EXPECT_EQ(List().front().Rank, 1);
}

TEST_F(SeaSonTest, DamagedSaveIsMovedAsideAndAFreshSeasonStarts) {
    ASSERT_TRUE(
        DataStore::GetDataStore().Write("SeaSonData", "{\"AllRankDataList\":[{\"cupNum\":\"many\"}]}"));
    Season().Init();
    EXPECT_EQ(List().size(), 50u);
    EXPECT_EQ(CountLogs("Json Deserialization exception:"), 1u);
    const std::vector<std::string> files = SaveDirFiles();
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [](const std::string& f) {
                                // Matches a file whose name begins like the save but isn't the
                                // live save itself, which is the damaged one moved aside.
                                return f.rfind("SeaSonData", 0) == 0 && f != "SeaSonData.dat";
                            }),
              1)
        << testing::PrintToString(files);
}

TEST_F(SeaSonTest, SavedSeasonWithoutThePlayerGetsTheEntryBack) {
    ASSERT_TRUE(DataStore::GetDataStore().Write(
        "SeaSonData", "{\"AllRankDataList\":[{\"isSelf\":false,\"cupNum\":40,\"name\":\"Ava\"}]}"));
    Record().CupCount = 50;
    Season().Init();
    // A loaded list isn't filled up to 50; only the missing player is added. With 50 cups against
    // 40 the player sorts ahead of Ava.
    ASSERT_EQ(List().size(), 2u);
    EXPECT_TRUE(List()[0].isSelf);
    EXPECT_EQ(List()[0].Rank, 1);
    EXPECT_EQ(List()[1].name, "Ava");
}

TEST_F(SeaSonTest, WithoutABootObjectTheModelIsNotRegistered) {
    Season().Init();
    // Init still builds a usable model; it just isn't in a boot object's save list.
    EXPECT_FALSE(Season().model->IsRegistered());
    EXPECT_EQ(CountLogs("SeaSonModel: no boot object"), 1u);
}

TEST_F(SeaSonTest, SeasonNumberTurnsWhenTheWeekCountdownRunsOut) {
    // Installed on Wednesday 4 March 2026 (weekday 3).
    Record().F_Y = 2026;
    Record().F_M = 3;
    Record().F_D = 4;
    Record().installWeek = 3;
    struct Case {
        int day, hour, minute, second;
        int32_t season;
        const char* countDown;
    };
    // Seasons turn at Monday midnight, not seven days after the install: from Wednesday 9:00 to
    // Monday 9 March is 4 days 15 hours. On the turn itself the countdown reads 6 days 24 hours,
    // not 7 days. A date before the install, Sunday 1 March, still counts as season 1.
    for (const Case c : {Case{4, 9, 0, 0, 1, "4:15:00:00"}, Case{8, 23, 59, 59, 1, "0:00:00:01"},
                         Case{9, 0, 0, 0, 2, "6:24:00:00"}, Case{15, 12, 0, 0, 2, "0:12:00:00"},
                         Case{16, 0, 0, 1, 3, "6:23:59:59"}, Case{1, 12, 0, 0, 1, "0:12:00:00"}}) {
        SCOPED_TRACE(c.day);
        localClock->SetNow(LocalMillis(2026, 3, c.day, c.hour, c.minute, c.second));
        EXPECT_EQ(SeaSonManager::GetSeasonNumber(), c.season);
        const SeaSonHomeData home = SeaSonHomeData::Current();
        EXPECT_EQ(home.RankNum, std::to_string(c.season));
        EXPECT_EQ(home.TimeCountDown, c.countDown);
    }
}

TEST_F(SeaSonTest, HomePanelShowsThePlayersCups) {
    Record().CupCount = 1234;
    EXPECT_EQ(SeaSonHomeData::Current().CupProgressText, "1234");
}

}  // namespace
