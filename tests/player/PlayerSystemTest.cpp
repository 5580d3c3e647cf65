#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "config/ConfigHelper.h"
#include "engine/LocalClock.h"
#include "player/LocalDeviceIdentity.h"
#include "player/PlayerSystem.h"
#include "player/RecordingWalletReporter.h"
#include "shell/EventCenter.h"
#include "tests/player/SaveTestSupport.h"

namespace {

using Call = RecordingWalletReporter::Call;

// Sunday 2026-03-08 09:05:02 local time, in UTC+8.
constexpr int64_t kSundayMorningMillis = 1772931902000LL;
// In minutes: 480 turns 01:05:02 UTC into 09:05:02 on the same Sunday.
constexpr int kUtcPlus8 = 8 * 60;

class PlayerSystemTest : public SaveTestBase {
  protected:
    void SetUp() override {
        SaveTestBase::SetUp();
        // The clock has to be in place before Restart, since a new record takes its install date
        // and time stamps from it.
        clock = std::make_shared<engine::ManualLocalClock>(kSundayMorningMillis, kUtcPlus8);
        engine::SetLocalClock(clock);
        Restart("38400000-8cf0-11bd-b23e-10b96e44f2a9");
    }
    void TearDown() override {
        // The system goes before the clock and the save folder, so it is not left running on
        // things already taken away.
        PlayerSystem::ResetInstance();
        engine::SetLocalClock(nullptr);
        SaveTestBase::TearDown();
    }

    /// A new process start: a new PlayerSystem that loads what the last one saved.
    PlayerSystem& Restart(const std::string& gaid) {
        PlayerSystem::ResetInstance();
        PlayerSystem& system = PlayerSystem::Instance();
        // A new reporter for each start, so its call list holds nothing from before the restart.
        reporter = std::make_shared<RecordingWalletReporter>();
        system.SetWalletReporter(reporter);
        system.SetDeviceIdentity(std::make_shared<LocalDeviceIdentity>(gaid));
        system.SetItemKindsSource(
            [] { return std::vector<ItemType>(std::begin(kAllItemTypes), std::end(kAllItemTypes)); });
        // Init comes last because the record it prepares draws on what was just set: the device
        // identity for the UUID and name, the item kinds for the wallet.
        system.Init();
        return system;
    }

    std::shared_ptr<engine::ManualLocalClock> clock;
    std::shared_ptr<RecordingWalletReporter> reporter;
};

TEST_F(PlayerSystemTest, FreshRecord) {
    const PlayerData& data = PlayerSystem::Instance().PlayerData();
    EXPECT_EQ(data.UUID, "38400000-8cf0-11bd-b23e-10b96e44f2a9");
    // The guest name ends in the last five characters of the UUID: "...e44f2a9" gives "4f2a9".
    EXPECT_EQ(data.UserName, "Guest_4f2a9");
    EXPECT_EQ(data.UUIDHash, PlayerSystem::HashText(data.UUID));
    // The hash is kept as decimal text and may carry a minus sign.
    EXPECT_TRUE(std::regex_match(data.UUIDHash, std::regex("-?[0-9]+")));
    EXPECT_EQ(data.AvatarIndex, 1);
    EXPECT_EQ(data.Day, 1);
    EXPECT_TRUE(data.isFristOpen);
    const std::map<ItemType, int32_t> emptyWallet = {{ItemType::Cash, 0}, {ItemType::Coin, 0},
                                                     {ItemType::Life, 0}, {ItemType::Wheel, 0},
                                                     {ItemType::Box, 0},  {ItemType::Card, 0}};
    EXPECT_EQ(data.AllPropDic, emptyWallet);
    EXPECT_EQ(data.installTime, "03/08/2026 09:05:02");
    EXPECT_EQ(data.F_Y, 2026);
    EXPECT_EQ(data.F_M, 3);
    EXPECT_EQ(data.F_D, 8);
    // Sunday counts as 7, not 0, so weeks run from Monday as 1.
    EXPECT_EQ(data.installWeek, 7);
    // Stamps are in seconds while the clock runs in milliseconds.
    EXPECT_EQ(data.OnlineTimeStamp, kSundayMorningMillis / 1000);
    EXPECT_EQ(data.curOutlineTime, 0);
    EXPECT_EQ(PlayerSystem::Instance().GetSelfData(), UserInfoData(1, "Guest_4f2a9"));
}

TEST_F(PlayerSystemTest, StoredIdentityIsNeverReplaced) {
    // Saved explicitly, so the next start finds an identity on disk and ignores the different
    // device id it is offered.
    PlayerSystem::Instance().SavePlayerData();
    PlayerSystem& later = Restart("ffffffff-0000-1111-2222-333333399999");
    EXPECT_EQ(later.GetGaid(), "38400000-8cf0-11bd-b23e-10b96e44f2a9");
    EXPECT_EQ(later.GetUserName(), "Guest_4f2a9");
    EXPECT_EQ(later.GetPlayerUUIDHash(), PlayerSystem::HashText("38400000-8cf0-11bd-b23e-10b96e44f2a9"));
}

TEST_F(PlayerSystemTest, MissingOrUselessAdvertisingIdGivesAStoredGeneratedIdentity) {
    for (const char* gaid :
         {"", "ab12", "00000000-0000-0000-0000-000000000000", "\xff\xfe\xfd\xfc\xfb\xfa"}) {
        SCOPED_TRACE(gaid);
        // Deleting the saves is enough for a clean start because dropping the old system does not
        // write its record back.
        std::filesystem::remove_all(SaveDir());
        PlayerSystem& system = Restart(gaid);
        const std::string id = system.GetGaid();
        // The shape of a random (version 4) UUID: the third group starts with 4 and the fourth
        // with 8, 9, a or b.
        EXPECT_TRUE(std::regex_match(
            id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << id;
        EXPECT_EQ(system.GetUserName(), "Guest_" + id.substr(id.size() - 5));
        system.SavePlayerData();
        EXPECT_EQ(Restart(gaid).GetGaid(), id);
        // A usable device id that turns up later comes too late: the generated one is already
        // saved and stays.
        EXPECT_EQ(Restart("38400000-8cf0-11bd-b23e-10b96e44f2a9").GetGaid(), id);
    }
}

TEST_F(PlayerSystemTest, StoredEmptyIdentityIsFilledOnLoad) {
    // The identity fields hold nothing usable while CupCount does, so the load must fill the
    // former and leave the latter alone.
    ASSERT_TRUE(
        DataStore::GetDataStore().Write("PlayerData", R"({"UUID":null,"UserName":"","CupCount":12})"));
    PlayerSystem& system = Restart("38400000-8cf0-11bd-b23e-10b96e44f2a9");
    EXPECT_EQ(system.GetGaid(), "38400000-8cf0-11bd-b23e-10b96e44f2a9");
    EXPECT_EQ(system.GetUserName(), "Guest_4f2a9");
    EXPECT_EQ(system.GetCupCount(), 12);
}

TEST_F(PlayerSystemTest, OfflineSecondsCountFromTheSecondStart) {
    PlayerSystem& first = PlayerSystem::Instance();
    EXPECT_EQ(first.GetOutlineTime(), 0);
    first.PlayerData().isFristOpen = false;  // what the first boot does
    clock->Advance(120 * 1000);
    first.SaveOutlineTimeStamp();
    first.SavePlayerData();

    clock->Advance(3600 * 1000);
    PlayerSystem& second = Restart("38400000-8cf0-11bd-b23e-10b96e44f2a9");
    EXPECT_EQ(second.GetOutlineTime(), 3600);
    // 120 + 3600 = 3720 seconds after the install. The offline time above runs from the stamp
    // saved at 120, and the new start then moves the stamp to the present.
    EXPECT_EQ(second.PlayerData().OnlineTimeStamp, kSundayMorningMillis / 1000 + 3720);
}

TEST_F(PlayerSystemTest, AddItemReportsThenChangesTheWallet) {
    PlayerSystem& system = PlayerSystem::Instance();
    system.AddItem(ItemType::Coin, 50);
    system.AddItem(ItemType::Life, 1);
    system.AddItem(ItemInfo(ItemType::Cash, 1234));
    system.AddItem(std::vector<ItemInfo>{{ItemType::Box, 2}, {ItemType::Coin, -20}});
    system.AddItem(std::map<ItemType, int32_t>{{ItemType::Card, 1}, {ItemType::Wheel, 3}});
    // Each change is reported as balance_change, and coins and cash get a second call of their
    // own, also for negative amounts. The map was written with Card first, yet Wheel is reported
    // first, because a std::map is walked in key order.
    const std::vector<Call> expected = {
        {"balance_change", "Coin", 50},   {"addCoin", "", 50},   {"balance_change", "Life", 1},
        {"balance_change", "Cash", 1234}, {"addCash", "", 1234}, {"balance_change", "Box", 2},
        {"balance_change", "Coin", -20},  {"addCoin", "", -20},  {"balance_change", "Wheel", 3},
        {"balance_change", "Card", 1},
    };
    EXPECT_EQ(reporter->Calls(), expected);
    // 50 from the first call minus 20 from the list.
    EXPECT_EQ(system.GetCoin(), 30);
    EXPECT_EQ(system.GetLife(), 1);
    EXPECT_EQ(system.GetCash(), 1234);
    EXPECT_EQ(system.GetBox(), 2);
    EXPECT_EQ(system.GetWheel(), 3);
    EXPECT_EQ(system.GetItem(ItemType::Card), 1);

    reporter->Clear();
    // Setting an amount replaces it and, unlike AddItem, reports nothing.
    system.SetBox(9);
    system.SetWheel(4);
    EXPECT_TRUE(reporter->Calls().empty());
    EXPECT_EQ(system.GetBox(), 9);
    EXPECT_EQ(system.GetWheel(), 4);
}

TEST_F(PlayerSystemTest, WalletSumsStopAtTheIntegerLimits) {
    PlayerSystem& system = PlayerSystem::Instance();
    system.AddItem(ItemType::Coin, 2'000'000'000);
    system.AddItem(ItemType::Coin, 2'000'000'000);
    // The true sum, 4,000,000,000, does not fit in 32 bits; the wallet stops at the largest value
    // instead of wrapping to a negative one.
    EXPECT_EQ(system.GetCoin(), 2'147'483'647);
    system.AddItem(ItemType::Cash, -2'000'000'000);
    system.AddItem(ItemType::Cash, -2'000'000'000);
    // Written as a subtraction because 2147483648 on its own does not fit in an int.
    EXPECT_EQ(system.GetCash(), -2'147'483'647 - 1);
}

TEST_F(PlayerSystemTest, RecordCountersAtTheLimitStayThere) {
    // A save may hold any 32-bit value; raising a counter from the limit must not wrap it.
    PlayerSystem& system = PlayerSystem::Instance();
    ::PlayerData& data = system.PlayerData();
    constexpr int32_t kMax = 2'147'483'647;
    data.GameCount = data.WinCount = data.openBoxCount = data.openWheelCount = kMax;
    data.LargeCount_all = data.LargeCount_today = data.Day = kMax;
    system.AddGameCount();
    system.AddWinCount();
    system.AddOpenBoxCount();
    system.AddOpenWheelCount();
    system.LargeCount_Add();
    // The system listens for this event and raises Day on it, which is the counter's way of being
    // tested at the limit. LargeCount_today goes back to 0 on the same event, so it is missing
    // from the list below.
    Framework::EventCenter::Broadcast<>(Framework::EventMsgType::NextDayNotify);
    for (int32_t counter : {data.GameCount, data.WinCount, data.openBoxCount, data.openWheelCount,
                            data.LargeCount_all, data.Day})
        EXPECT_EQ(counter, kMax);
    // Both counts are at the limit here, so the percentage must not be worked out in 32-bit
    // products, which would overflow.
    EXPECT_FLOAT_EQ(system.GetRateOfWinning(), 100.0f);
}

TEST_F(PlayerSystemTest, WalletWithoutAKindReadsZeroAndRefusesAdditions) {
    PlayerSystem& system = PlayerSystem::Instance();
    system.PlayerData().AllPropDic.erase(ItemType::Card);
    // Drops messages from the start-up so that the count below covers just the next two calls.
    logs.clear();
    EXPECT_EQ(system.GetItem(ItemType::Card), 0);
    system.AddItem(ItemType::Card, 1);
    EXPECT_TRUE(reporter->Calls().empty());
    EXPECT_FALSE(system.PlayerData().AllPropDic.contains(ItemType::Card));
    // One message from the read and one from the refused addition. The addition neither reports
    // nor creates the missing entry.
    EXPECT_EQ(CountLogs("The wallet holds no Card"), 2u);
}

TEST_F(PlayerSystemTest, LargeCountsAndTheDayChange) {
    PlayerSystem& system = PlayerSystem::Instance();
    system.LargeCount_Add();
    system.LargeCount_Add();
    EXPECT_EQ(system.PlayerData().LargeCount_today, 2);
    EXPECT_EQ(system.GetLargeCount(), 2);
    Framework::EventCenter::Broadcast<>(Framework::EventMsgType::NextDayNotify);
    EXPECT_EQ(system.PlayerData().LargeCount_today, 0);
    // GetLargeCount gives the running total, which the day change leaves alone while today's count
    // restarts.
    EXPECT_EQ(system.GetLargeCount(), 2);
    EXPECT_EQ(system.PlayerData().Day, 2);
}

TEST_F(PlayerSystemTest, CountersAndCups) {
    PlayerSystem& system = PlayerSystem::Instance();
    int cupEvents = 0;
    int owner = 0;
    // The callback refers to local variables, so it has to be removed before this test returns.
    Framework::EventCenter::AddListener(Framework::EventMsgType::CupChange,
                                        Framework::CallBack<>(&owner, [&] { ++cupEvents; }));
    system.AddOpenBoxCount();
    system.AddOpenWheelCount();
    system.AddOpenWheelCount();
    system.AddCupCount(30);
    system.SetAvatarIndex(7);
    EXPECT_EQ(system.GetOpenBoxCount(), 1);
    EXPECT_EQ(system.GetOpenWheelCount(), 2);
    EXPECT_EQ(system.GetCupCount(), 30);
    // One event for one call, however many cups it adds.
    EXPECT_EQ(cupEvents, 1);
    // An empty function with the same owner is enough to remove the listener, so the match is made
    // on the owner and not on the function.
    Framework::EventCenter::RemoveListener(Framework::EventMsgType::CupChange,
                                           Framework::CallBack<>(&owner, {}));
    EXPECT_EQ(system.GetAvatarIndex(), 7);
    clock->Advance(3LL * 24 * 3600 * 1000);
    // Exactly three days after the install gives 3, so the install day itself counts as 0.
    EXPECT_EQ(system.GetPlayDay(), 3);
}

TEST_F(PlayerSystemTest, RateOfWinningIsAPercentRoundedDownToOneDecimal) {
    struct Case {
        int wins, games;
        float rate;
    };
    // Digits past the first decimal are cut, not rounded: 2 of 3 is 66.66... and gives 66.6, 1 of
    // 7 is 14.28... and gives 14.2. 57 of 100 must stay 57.0, although 0.57 * 100 in doubles lands
    // just below 57 and would be cut to 56.9. With no games the rate is 0, even with 5 wins.
    const Case cases[] = {{0, 0, 0.0f},     {5, 0, 0.0f},   {1, 3, 33.3f}, {2, 3, 66.6f},
                          {57, 100, 57.0f}, {3, 3, 100.0f}, {1, 7, 14.2f}};
    PlayerSystem& system = PlayerSystem::Instance();
    for (const Case& c : cases) {
        system.PlayerData().WinCount = c.wins;
        system.PlayerData().GameCount = c.games;
        EXPECT_FLOAT_EQ(system.GetRateOfWinning(), c.rate) << c.wins << " of " << c.games;
    }
    system.PlayerData().WinCount = 0;
    system.PlayerData().GameCount = 0;
    system.AddGameCount();
    system.AddWinCount();
    EXPECT_FLOAT_EQ(system.GetRateOfWinning(), 100.0f);
}

TEST_F(PlayerSystemTest, RecordRoundTripsThroughItsSave) {
    PlayerSystem& system = PlayerSystem::Instance();
    system.AddItem(ItemType::Cash, 777);
    system.AddItem(ItemType::Coin, 55);
    system.LargeCount_Add();
    system.AddCupCount(4);
    system.PlayerData().isFristOpen = false;
    system.SaveOutlineTimeStamp();
    system.SavePlayerData();
    // A copy, not a reference, because Restart destroys the system that owns the record.
    PlayerData saved = system.PlayerData();

    PlayerSystem& later = Restart("another-device-id");
    // A start writes its own stamp, so that field is taken from the new record. The clock has not
    // moved since the save, hence 0 offline seconds; every other field must come back as saved,
    // the UUID included.
    saved.OnlineTimeStamp = later.PlayerData().OnlineTimeStamp;
    saved.curOutlineTime = 0;
    EXPECT_EQ(later.PlayerData(), saved);
}

TEST_F(PlayerSystemTest, WalletSavedWithFewerKindsGainsTheRestAtZero) {
    ASSERT_TRUE(DataStore::GetDataStore().Write(
        "PlayerData",
        R"({"UUID":"old-device-77777","UserName":"Old","AllPropDic":{"Cash":100,"Coin":20},"isFristOpen":false})"));
    PlayerSystem& system = Restart("38400000-8cf0-11bd-b23e-10b96e44f2a9");
    EXPECT_EQ(system.GetCash(), 100);
    EXPECT_EQ(system.GetCoin(), 20);
    // The four kinds absent from the saved wallet are added as real entries, which matters because
    // AddItem refuses a kind the wallet does not hold.
    for (ItemType type : {ItemType::Life, ItemType::Wheel, ItemType::Box, ItemType::Card}) {
        EXPECT_TRUE(system.PlayerData().AllPropDic.contains(type));
        EXPECT_EQ(system.GetItem(type), 0);
    }
}

TEST_F(PlayerSystemTest, UnreadableSaveStartsAFreshRecordAndKeepsTheOldFile) {
    PlayerSystem::Instance().AddItem(ItemType::Coin, 500);
    PlayerSystem::Instance().SavePlayerData();
    {
        // Append mode keeps the saved bytes and adds one at the end, which is enough to make the
        // save unreadable.
        std::ofstream damage(SaveFile("PlayerData"), std::ios::binary | std::ios::app);
        damage << "#";
    }
    PlayerSystem& system = Restart("38400000-8cf0-11bd-b23e-10b96e44f2a9");
    EXPECT_TRUE(system.PlayerData().isFristOpen);
    EXPECT_EQ(system.GetCoin(), 0);
    system.SavePlayerData();
    // The new save plus the damaged one, which was kept under another name and not overwritten.
    EXPECT_EQ(SaveDirFiles().size(), 2u);
}

}  // namespace

namespace {

TEST_F(PlayerSystemTest, FreshWalletFollowsTheItemTable) {
    VekConfig::TableConfig tables;
    for (ItemType type : {ItemType::Coin, ItemType::Cash, ItemType::Life})
        tables.Item.push_back(
            {type, std::string(ItemTypeName(type)), "Assets/AssetBundle/Atlas/Item.spriteatlas"});
    VekConfig::TableWriter body;
    VekConfig::TableConfig::Serialize(tables, body);
    // The table goes through its real file format, with the build id of the current layout,
    // instead of being handed over as objects.
    ConfigHelper::InitFromBytes(
        VekConfig::TableWriter::MakeFile(body.Data(), VekConfig::TableConfig::GetBuildID()));

    // This system is given no kinds source, so a new wallet takes its kinds from the item table:
    // the three listed above, not the six that Restart supplies.
    PlayerSystem::ResetInstance();
    const PlayerData& data = PlayerSystem::Instance().PlayerData();
    const std::map<ItemType, int32_t> wallet = {
        {ItemType::Cash, 0}, {ItemType::Coin, 0}, {ItemType::Life, 0}};
    EXPECT_EQ(data.AllPropDic, wallet);
    // The configuration is shared by the process, so the small table is cleared before other tests
    // can see it.
    ConfigHelper::Reset();
}

}  // namespace

namespace {

// Values no game could have produced come back inside their range, each with a log line.
TEST_F(PlayerSystemTest, OutOfRangeValuesAreClampedOnLoad) {
    ASSERT_TRUE(DataStore::GetDataStore().Write(
        "PlayerData", R"({"UUID":"38400000-8cf0-11bd-b23e-10b96e44f2a9","UserName":"Guest_4f2a9",)"
                      R"("AvatarIndex":42,"AllPropDic":{"Cash":-150,"Coin":-5,"Life":3},)"
                      R"("GameCount":4,"WinCount":9,"CupCount":-7,"Day":0,"isFristOpen":false})"));
    logs.clear();
    PlayerSystem& system = Restart("38400000-8cf0-11bd-b23e-10b96e44f2a9");
    EXPECT_EQ(system.GetCash(), 0);
    EXPECT_EQ(system.GetCoin(), 0);
    EXPECT_EQ(system.GetLife(), 3) << "a value in range is kept";
    EXPECT_EQ(system.GetAvatarIndex(), 1);
    EXPECT_EQ(system.PlayerData().WinCount, 4) << "no more wins than games";
    EXPECT_EQ(system.GetCupCount(), 0);
    EXPECT_EQ(system.PlayerData().Day, 1);
    for (const char* field : {"Cash -150", "Coin -5", "AvatarIndex 42", "WinCount 9", "CupCount -7", "Day 0"})
        EXPECT_EQ(CountLogs(std::string("PlayerData: ") + field + " is out of range"), 1u) << field;
    EXPECT_EQ(CountLogs("Life"), 0u);
}

// Every operation that changes the record marks it for the next frame's write, and one write
// clears the mark however many changes came before it.
TEST_F(PlayerSystemTest, ChangesMarkTheRecordForOneWrite) {
    PlayerSystem& system = PlayerSystem::Instance();
    system.SaveIfChanged();
    ASSERT_TRUE(DataStore::IsFileExist("PlayerData")) << "a fresh record is written at the first chance";
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"AddItem", [&] { system.AddItem(ItemType::Coin, 5); }},
        {"SetBox", [&] { system.SetBox(2); }},
        {"SetWheel", [&] { system.SetWheel(3); }},
        {"LargeCount_Add", [&] { system.LargeCount_Add(); }},
        {"ResetData", [&] { system.ResetData(); }},
        {"AddOpenBoxCount", [&] { system.AddOpenBoxCount(); }},
        {"AddOpenWheelCount", [&] { system.AddOpenWheelCount(); }},
        {"AddGameCount", [&] { system.AddGameCount(); }},
        {"AddWinCount", [&] { system.AddWinCount(); }},
        {"AddCupCount", [&] { system.AddCupCount(4); }},
        {"SetAvatarIndex", [&] { system.SetAvatarIndex(3); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(system.HasUnsavedChanges());
        change();
        EXPECT_TRUE(system.HasUnsavedChanges());
        const size_t writes = CountLogs("Write Json is Done key:PlayerData");
        system.SaveIfChanged();
        system.SaveIfChanged();
        EXPECT_EQ(CountLogs("Write Json is Done key:PlayerData"), writes + 1);
        EXPECT_EQ(DataStore::Read<PlayerData>("PlayerData"), system.PlayerData());
    }
}

}  // namespace
