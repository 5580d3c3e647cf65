#include <algorithm>

#include "SdkTestSupport.h"
#include "sdk/KelmorDeviceIdentity.h"
#include "sdk/KelmorEvent.h"
#include "sdk/KelmorLog.h"
#include "sdk/KelmorWalletReporter.h"

namespace {

using Call = KelmorSdkStandIn::Call;

// Flattens each call into its signature followed by its arguments, separated by spaces, so that
// overload, value and order are compared in one string, as in "addCoin(int) 50".
std::vector<std::string> Lines(const std::vector<Call>& calls) {
    std::vector<std::string> out;
    for (const Call& c : calls) {
        std::string line = c.signature;
        for (const std::string& a : c.args) line += " " + a;
        out.push_back(line);
    }
    return out;
}

class KelmorLogTest : public SdkWorld {};

}  // namespace

TEST_F(KelmorLogTest, AGameEnterRecordCallsTheNumericSettersAndOnlyTheFilledStringSetters) {
    // 2024-03-07 08:05:03 UTC seen one hour east of it: five past nine and three seconds.
    wallClock->SetNow(1709798703000);
    wallClock->SetUtcOffsetMinutes(60);
    KelmorLog record(KelmorEvent::GameEnter);
    // The time is taken when the record is constructed, in local time: 08:05:03 UTC plus 60
    // minutes is 09:05:03. Both clock values must therefore be set before the constructor runs.
    EXPECT_EQ(record.eventTime, "2024-03-07 09:05:03");
    KelmorAndroid::Instance().log(&record);

    ASSERT_EQ(standIn->Events().size(), 1u);
    // Numbers are sent even when they are 0, while string fields left empty, such as the user id,
    // get no setter call. The bundle id and version were not set on the record; they are the
    // values the fixture gave to Platform.
    EXPECT_EQ(Lines(standIn->Events()[0]), (std::vector<std::string>{
                                               "setEventName(java.lang.String) GameEnter",
                                               "setEventTime(java.lang.String) 2024-03-07 09:05:03",
                                               "setUserMaxCash(java.lang.Double) 0",
                                               "setUserMaxCoin(java.lang.Long) 0",
                                               "setLevel(java.lang.Integer) 0",
                                               "setRewardNum(java.lang.Long) 0",
                                               "setAdIntCount(java.lang.Long) 0",
                                               "setAdRvCount(java.lang.Long) 0",
                                               "setRevenue(java.lang.Double) 0",
                                               "setBundleId(java.lang.String) com.quadrace.game",
                                               "setV(java.lang.String) 1.4.2",
                                               "setPlayCount(java.lang.Long) 0",
                                               "setGuideClickCount(java.lang.Long) 0",
                                               "setAdIntLoadCount(java.lang.Long) 0",
                                               "setAdRvLoadCount(java.lang.Long) 0",
                                           }));
    EXPECT_EQ(standIn->CallNames(), std::vector<std::string>{"log"});
}

TEST_F(KelmorLogTest, EveryFieldReachesItsSetterWithItsJavaType) {
    KelmorLog record;
    record.setEventName("e").setInstallTime("i").setUserId("u").setUserMaxCash(12.5).setUserMaxCoin(-7);
    record.setLevel(3).setRewardType("Cash").setRewardNum(9000000000LL).setAdIntCount(1).setAdRvCount(2);
    record.setNetworkName("n").setNetworkPlacement("p").setRevenue(0.25).setRevenuePrecision("exact");
    record.setFailedReason("f").setMediaSource("m").setDevice("d").setPlayCount(4).setGuideClickCount(5);
    record.setAdRvLoadCount(6).setAdIntLoadCount(7);
    KelmorAndroid::Instance().log(&record);
    ASSERT_EQ(standIn->Events().size(), 1u);
    std::vector<std::string> lines = Lines(standIn->Events()[0]);
    // The test sets 21 fields, and the event time, bundle id and version are added without being
    // asked for, which makes 24.
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[2], "setInstallTime(java.lang.String) i");
    EXPECT_EQ(lines[4], "setUserMaxCash(java.lang.Double) 12.5");
    EXPECT_EQ(lines[5], "setUserMaxCoin(java.lang.Long) -7");
    // Nine thousand million exceeds 32 bits, so this line also shows that the reward count stays a
    // 64-bit number all the way.
    EXPECT_EQ(lines[8], "setRewardNum(java.lang.Long) 9000000000");
    EXPECT_EQ(lines[13], "setRevenue(java.lang.Double) 0.25");
    EXPECT_EQ(lines[19], "setV(java.lang.String) 1.4.2");
    // The order of the lines belongs to log, not to the caller: the Rv load count was set before
    // the Int one above but comes out after it.
    EXPECT_EQ(lines[22], "setAdIntLoadCount(java.lang.Long) 7");
    EXPECT_EQ(lines[23], "setAdRvLoadCount(java.lang.Long) 6");
}

TEST_F(KelmorLogTest, NoRecordMeansNoCall) {
    // A null record is dropped before the SDK is reached, so not even an empty event is sent.
    KelmorAndroid::Instance().log(nullptr);
    EXPECT_TRUE(standIn->Calls().empty());
}

// With recording off (long runs) the stand-in keeps nothing of the calls or events it answers,
// while its profile still follows the wallet.
TEST_F(KelmorLogTest, RecordingOffKeepsNoEvents) {
    standIn->SetRecording(false);
    KelmorWalletReporter reporter;
    for (int i = 0; i < 100; ++i) {
        reporter.LogBalanceChange("Coin", 1);
        reporter.AddCoin(1);
    }
    EXPECT_TRUE(standIn->Events().empty());
    EXPECT_TRUE(standIn->Calls().empty());
    EXPECT_EQ(standIn->Coin(), 100);
    standIn->SetRecording(true);
    reporter.LogBalanceChange("Coin", 1);
    EXPECT_EQ(standIn->Events().size(), 1u);
}

TEST_F(KelmorLogTest, TheWalletReporterSendsBalanceChangesAndMirrorsCoinAndCash) {
    KelmorWalletReporter reporter;
    reporter.LogBalanceChange("Coin", 50);
    reporter.AddCoin(50);
    reporter.AddCash(1234);

    // One event for three reporter calls: LogBalanceChange sends a record, while AddCoin and
    // AddCash change the SDK's balance and log nothing.
    ASSERT_EQ(standIn->Events().size(), 1u);
    std::vector<std::string> lines = Lines(standIn->Events()[0]);
    EXPECT_EQ(lines[0], "setEventName(java.lang.String) balance_change");
    // These two lines are searched for instead of indexed, so the test does not depend on which
    // other fields the record carries.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "setRewardType(java.lang.String) Coin"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "setRewardNum(java.lang.Long) 50"), lines.end());
    std::vector<std::string> calls = Lines(standIn->Calls());
    // Index 0 is the "log" call. Coins go out as an int and cash as a long, so the two must not be
    // swapped.
    EXPECT_EQ(calls[1], "addCoin(int) 50");
    EXPECT_EQ(calls[2], "addCash(long) 1234");
    // The balance is 50 and not 100, because reporting a change does not itself add coins.
    EXPECT_EQ(standIn->Coin(), 50);
    EXPECT_EQ(standIn->Cash(), 1234);
}

TEST_F(KelmorLogTest, TheDeviceIdentityAsksTheSdk) {
    wallClock->SetNow(1709798703000);
    KelmorDeviceIdentity identity;
    EXPECT_EQ(identity.GetGaid(), Settings().gaid);
    // The pattern reaches the SDK unchanged and keeps its case: MM is the month and mm the
    // minutes. The clock has no offset here, so the hour is that of UTC.
    EXPECT_EQ(identity.GetCurrentDatetime("MM/dd/yyyy HH:mm:ss"), "03/07/2024 08:05:03");
    EXPECT_EQ(Lines(standIn->Calls())[1], "getCurrentDatetime(java.lang.String) MM/dd/yyyy HH:mm:ss");
}
