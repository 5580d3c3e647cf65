/*
 * Runs the SDK wrapper against Java code in a real JVM, so that argument packing, result types,
 * exceptions and thread hand-over are tested through JNI itself. Calls go from KelmorAndroid or
 * SDKManager through the bridge to a Java facade, which keeps a list of them that the tests fetch
 * and compare. Answers that arrive later travel the other way: Java threads post messages to a
 * queue, and the main thread delivers them when it runs a frame or dispatches. The JVM and its
 * static state are shared by the tests, so the fixture sets the facade's switches back and empties
 * its records before each one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "engine/bridge/JavaClass.h"
#include "engine/bridge/JniBackend.h"
#include "sdk/KelmorLog.h"
#include "sdk/SDKConst.h"
#include "tests/sdk/SdkTestSupport.h"

#if defined(QUADRACE_HAS_JNI) && defined(QUADRACE_JAVA_CLASSPATH)
// Both are needed: JNI support in the build and a class path that holds the Java side.
#define QUADRACE_JNI_READY 1
#endif

namespace {

/// The SDK world of the desktop tests, but reaching the Java stand-in of the SDK in a real JVM.
/// The JVM is started once per process and shared.
class JniWorld : public SdkWorld {
protected:
    static std::shared_ptr<engine::JniBackend> Jvm() {
#if defined(QUADRACE_JNI_READY)
        // A function-level static is built on first use and then kept, so the tests that run in
        // this process get the same backend. The -Xcheck:jni option makes the JVM check the
        // arguments of JNI calls.
        static auto jvm = std::make_shared<engine::JniBackend>(engine::JniOptions{QUADRACE_JAVA_CLASSPATH,
                                                                                  { "-Xcheck:jni" }});
        return jvm;
#else
        return nullptr;
#endif
    }

    void SetUp() override {
#if !defined(QUADRACE_JNI_READY)
        // The skip returns from SetUp at once, so nothing below it touches the null backend, and
        // the test body does not run either.
        GTEST_SKIP() << "This build has no JDK: the JVM tests are skipped";
#endif
        SdkWorld::SetUp();
        standIn.reset();
        engine::JavaBridge::UseBackend(Jvm());
        // This runs before each test on one shared backend, so Start also has to succeed when the
        // JVM is already up.
        ASSERT_TRUE(Jvm()->Start());
        KelmorAndroid::ResetInstance();
        SDKManager::ResetInstance();
        engine::SceneManager::Instance().Reset();
        SDKManager::Instance().SetToast([this](const std::string& text) { toasts.push_back(text); });
        // Java statics live as long as the JVM. Without these calls, the failed fill or the
        // replacement address set by one test would leak into the next.
        Facade().CallStatic("setFill", true);
        Facade().CallStatic("setCampaign", false);
        Facade().CallStatic("setInitSucceeds", true);
        Facade().CallStatic("setIntReplaceUrl", "");
        // Both reads are made only to empty the records, so a test sees its own calls and errors
        // and nothing from the set-up.
        TakeCalls();
        Jvm()->TakeLastError();
    }

    static engine::JavaClass Facade() {
        return engine::JavaClass(SDKConst::FacadeClassName(), Jvm());
    }

    /// The calls that reached the Java facade since the last take, one line each.
    static std::vector<std::string> TakeCalls() {
        // The calls come over as one text with a line per call. An empty text gives an empty list,
        // not a list with one empty line.
        std::istringstream all(Facade().CallStatic<std::string>("takeCalls"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(all, line);) lines.push_back(line);
        return lines;
    }

    /// Waits (in real time) until Java's threads have posted `count` messages.
    static bool WaitForMessages(size_t count) {
        // The deadline turns a lost message into a failed test instead of a hang. Waiting only
        // looks at the queue; nothing is delivered, so a test can still check that its callback
        // has not run yet.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (engine::JavaBridge::Messages().Pending() < count) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST_F(JniWorld, EveryArgumentKindReachesTheJavaSignatureItIsPackedFor) {
    KelmorAndroid& sdk = KelmorAndroid::Instance();
    KelmorLog record("e");
    record.level = 7;
    record.rewardNum = 50;
    record.userMaxCash = 12.5;
    struct Row {
        const char* kind;
        std::function<void()> call;
        std::string javaCall;
    };
    // JNI finds a method by its exact signature and does no boxing of its own, so boolean and
    // Boolean, or int and Long, are different cases. The long value does not fit in 32 bits, which
    // would expose a narrowed argument.
    const Row rows[] = {
        {"String", [&] { sdk.getCurrentDatetime("yyyy"); }, "getCurrentDatetime(String) yyyy"},
        {"String object", [&] { sdk.initTenjin("tk"); }, "initTenjin(String) tk"},
        {"boolean", [&] { sdk.initBranch(true); }, "initBranch(boolean) true"},
        {"Boolean object", [&] { sdk.initMax("a", "b", false); }, "initMax(String,String,Boolean) a b false"},
        {"int", [&] { sdk.addCoin(50); }, "addCoin(int) 50"},
        {"long", [&] { sdk.addCash(9000000000LL); }, "addCash(long) 9000000000"},
        {"float", [&] { sdk.initAppLuck("q", 162, 162, 1677, 459); },
         "initAppLuck(String,int,int,float,float) q 162 162 1677.0 459.0"},
        {"String and boolean", [&] { sdk.initAppsFlyer("af", false); },
         "initAppsFlyer(String,boolean) af false"},
        {"empty String", [&] { sdk.openUrl("https://p", 2, 1, nullptr); },
         "openUrl(String,int,String,int) https://p 2 '' 1"},
        {"Integer, Long and Double objects", [&] { sdk.log(&record); },
         "log(KelmorLog) setEventName(String) e;"},
    };
    for (const Row& row : rows) {
        row.call();
        std::vector<std::string> calls = TakeCalls();
        ASSERT_EQ(calls.size(), 1u) << row.kind;
        // Only the beginning is compared, because the line for the log record goes on with one
        // setter after another.
        EXPECT_TRUE(calls[0].starts_with(row.javaCall)) << row.kind << ": " << calls[0];
        EXPECT_EQ(Jvm()->TakeLastError(), "") << row.kind;
        if (std::string(row.kind).starts_with("Integer")) {
            // The three numbers must arrive boxed, each in the class its setter declares: the
            // level as Integer, the reward as Long and the cash as Double.
            EXPECT_TRUE(Contains(calls[0], "setLevel(Integer) 7")) << calls[0];
            EXPECT_TRUE(Contains(calls[0], "setRewardNum(Long) 50")) << calls[0];
            EXPECT_TRUE(Contains(calls[0], "setUserMaxCash(Double) 12.5")) << calls[0];
            // The test never sets these two counts, and they are still sent, as boxed zeros.
            EXPECT_TRUE(Contains(calls[0], "setAdIntLoadCount(Long) 0;setAdRvLoadCount(Long) 0")) << calls[0];
        }
    }
    Frames(2);  // the page opened above closes from a Java thread
}

TEST_F(JniWorld, StartUpReachesTheFacadeInOrderAndReadsItsConfiguration) {
    SDKManager::Instance().Init();
    // The whole list is compared, so an extra call, a missing one or a changed order fails the
    // test. The two configurations are fetched before the set-up calls that follow them.
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{
                  "init(String,String,boolean,int) com.quadrace.game 1.4.2 false 6",
                  "getAdvertConfig()",
                  "getAppLuckConfig()",
                  "initAppLuck(String,int,int,float,float) q3f9a1c7e5b2d8046 162 162 1677.0 459.0",
                  "initMax(String,String,Boolean) a1b2c3d4e5f60718 9f8e7d6c5b4a3921 false",
                  "initAppsFlyer(String,boolean) QdDev7kP2mX9sLw4Rt8Vn3 false",
              }));
    KelmorAndroid& sdk = KelmorAndroid::Instance();
    ASSERT_TRUE(sdk.GetAdvertConfig().has_value());
    EXPECT_EQ(sdk.GetAdvertConfig()->ToString(), "treasure: INT, lucky: RV, intCd: 30");
    EXPECT_EQ(sdk.GetAppLuckConfig()->appLuckAllOpen, 1);
    // A direct init sends just its own call; the configuration reads and the other set-up calls
    // seen above belong to the manager's start-up.
    EXPECT_TRUE(sdk.init(false, 6));
    EXPECT_EQ(TakeCalls(),
              std::vector<std::string>{"init(String,String,boolean,int) com.quadrace.game 1.4.2 false 6"});

    EXPECT_EQ(sdk.GetGaid(), "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_FALSE(sdk.isNotOrganicUser());
    std::optional<KelmorUser> user = sdk.getKelmorUser();
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->piece, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(user->uLev, 2);
    EXPECT_EQ(sdk.computeReward(true).getRewardPrizeDto().ToString(),
              "rewardType: Cash, value: 100, index: 0");
    EXPECT_EQ(sdk.computeReward(false).ToString(), "isDouble: False, isPaid: False");
    EXPECT_EQ(sdk.rewardPiece(true).rewardType, RewardType::Piece);
    sdk.write("f", "k", int64_t{5});
    EXPECT_EQ(sdk.readLong("f", "k", 0), 5);
    // The key holds a long, so reading it as an int finds nothing and returns the default of -1.
    EXPECT_EQ(sdk.readInt("f", "k", -1), -1);
    EXPECT_EQ(Jvm()->TakeLastError(), "");
}

TEST_F(JniWorld, TheJvmRefusesMismatchedTypesAndJavaExceptionsAreClearedAndLogged) {
    engine::JavaClass facade = Facade();
    facade.CallStatic("initMax", "a", "b", false);  // a primitive boolean where Boolean is declared
    EXPECT_TRUE(Contains(Jvm()->TakeLastError(), "NoSuchMethodError"));
    // The method exists but returns a String. The bridge reports the mismatch instead of reading
    // the result as a number.
    facade.CallStatic<int32_t>("getGaid");
    EXPECT_TRUE(Contains(Jvm()->TakeLastError(), "returns java.lang.String, not int"));
    // The pattern makes Java throw. The caller gets an empty string, and the exception is cleared
    // and kept as the last error; a pending one would spoil the JNI calls that follow.
    EXPECT_EQ(facade.CallStatic<std::string>("getCurrentDatetime", "qqq"), "");
    EXPECT_TRUE(Contains(Jvm()->TakeLastError(), "IllegalArgumentException"));
    // When a constructor throws there is no object to hold, so the result is a null JavaObject.
    EXPECT_TRUE(engine::JavaObject::New("java.lang.Integer", "12x").IsNull());
    EXPECT_TRUE(Contains(Jvm()->TakeLastError(), "NumberFormatException"));
    // The JVM carries on normally after each of them.
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"getCurrentDatetime(String) qqq"});
    // Quotes mark literal text in a date pattern, so the answer is the same at any time of day.
    EXPECT_EQ(facade.CallStatic<std::string>("getCurrentDatetime", "'ok'"), "ok");
}

// Each result kind comes back from a static call and from a call on an object, and a method is found
// only through the kind of call it was declared for.
TEST_F(JniWorld, EveryResultKindComesBackFromStaticAndObjectCalls) {
    auto cls = [](const char* name) { return engine::JavaClass(name, Jvm()); };
    EXPECT_TRUE(cls("java.lang.Boolean").CallStatic<bool>("parseBoolean", "true"));
    EXPECT_EQ(cls("java.lang.Integer").CallStatic<int32_t>("parseInt", "-42"), -42);
    EXPECT_EQ(cls("java.lang.Long").CallStatic<int64_t>("parseLong", "9000000000"), 9000000000LL);
    EXPECT_FLOAT_EQ(cls("java.lang.Float").CallStatic<float>("parseFloat", "1.5"), 1.5f);
    EXPECT_DOUBLE_EQ(cls("java.lang.Double").CallStatic<double>("parseDouble", "2.25"), 2.25);
    EXPECT_EQ(cls("java.lang.String").CallStatic<std::string>("valueOf", 7), "7");
    // The array goes out as an int[] and comes back as a new one cut to two elements, so arrays
    // are tested in both directions.
    EXPECT_EQ(
        cls("java.util.Arrays")
            .CallStatic<std::vector<int32_t>>("copyOf", engine::JavaValue(std::vector<int32_t>{4, 5, 6}), 2),
        (std::vector<int32_t>{4, 5}));
    cls("java.lang.Byte").CallStatic("parseByte", "5");  // a byte result, dropped
    const engine::JavaObject boxed = cls("java.lang.Integer").CallStatic<engine::JavaObject>("valueOf", 5);
    EXPECT_EQ(boxed.ClassName(), "java.lang.Integer");
    EXPECT_EQ(boxed.Call<int32_t>("intValue"), 5);
    EXPECT_EQ(Jvm()->TakeLastError(), "");

    // The explicit 64-bit type selects the constructor that takes a long.
    const engine::JavaObject number = engine::JavaObject::New("java.lang.Long", int64_t{9000000000LL});
    EXPECT_EQ(number.Call<int64_t>("longValue"), 9000000000LL);
    EXPECT_FLOAT_EQ(number.Call<float>("floatValue"), 9e9f);
    EXPECT_DOUBLE_EQ(number.Call<double>("doubleValue"), 9e9);
    EXPECT_EQ(number.Call<std::string>("toString"), "9000000000");
    const engine::JavaObject builder = engine::JavaObject::New("java.lang.StringBuilder", "abc");
    EXPECT_FALSE(builder.Call<bool>("isEmpty"));
    builder.Call("charAt", 1);  // a char result, dropped
    // Shortening "abc" to one character leaves "a", so the append below gives "az". That shows the
    // calls without a result did act on the same Java object.
    builder.Call("setLength", 1);
    EXPECT_EQ(builder.Call<engine::JavaObject>("append", "z").Call<std::string>("toString"), "az");
    EXPECT_EQ(Jvm()->TakeLastError(), "");

    // The method intValue exists, but only on objects, so the static lookup fails and the result
    // falls back to 0.
    EXPECT_EQ(cls("java.lang.Integer").CallStatic<int32_t>("intValue"), 0);
    EXPECT_TRUE(Contains(Jvm()->TakeLastError(), "NoSuchMethodError: static java.lang.Integer.intValue()"));
    // The reverse case: toString(int) is a static method of Integer, so looking it up on an object
    // must fail.
    EXPECT_EQ(boxed.Call<std::string>("toString", 3), "");
    EXPECT_TRUE(Contains(Jvm()->TakeLastError(), "NoSuchMethodError: java.lang.Integer.toString(int)"));
}

TEST_F(JniWorld, TextCrossesAsUtf16BothWays) {
    std::string text = "\xC3\xA9\xF0\x9F\x98\x80\xE4\xB8\xAD";  // é😀中
    // The text is quoted so that the date pattern returns it unchanged, which sends it to Java and
    // back.
    EXPECT_EQ(KelmorAndroid::Instance().getCurrentDatetime("'" + text + "'"), text);
    // Java counts UTF-16 units: one for the first character, two for the emoji as a surrogate pair
    // and one for the last, 4 in all. The UTF-8 form has 9 bytes.
    EXPECT_EQ(engine::JavaObject::New("java.lang.String", text).Call<int32_t>("length"), 4);
}

TEST_F(JniWorld, AMessageFromAJavaThreadReachesItsReceiverOnTheMainThread) {
    SDKManager::Instance().Init();
    TakeCalls();
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    // The callback notes the thread it runs on, which is compared with the main thread after the
    // frame.
    SDKManager::Instance().ShowAD(
        AdvertScene::lucky, [&] { ranOn.push_back(std::this_thread::get_id()); }, nullptr);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"isNotOrganicUser()", "showMaxRewardedAd()"}));
    ASSERT_TRUE(WaitForMessages(6));
    EXPECT_TRUE(ranOn.empty());  // queued until the main thread dispatches
    Frames(1);
    ASSERT_EQ(ranOn.size(), 1u);
    EXPECT_EQ(ranOn[0], mainThread);

    // A failed advert comes back the same way.
    Facade().CallStatic("setFill", false);
    // The success callback would add an entry if it ran, so the size staying at 1 shows that the
    // failed advert did not call it.
    SDKManager::Instance().ShowAD(
        AdvertScene::treasure, [&] { ranOn.push_back({}); }, nullptr);
    ASSERT_TRUE(WaitForMessages(2));
    Frames(1);
    EXPECT_EQ(ranOn.size(), 1u);
    EXPECT_EQ(toasts, std::vector<std::string>{"No Ads to fill."});

    // Any message sent from Java, with text outside the basic plane.
    Facade().CallStatic("sendFromJava", "KelMorAppLuckEvents", "onInteractiveAdsHidden", "\xF0\x9F\x98\x80");
    std::vector<engine::JavaMessage> seen;
    // The test takes over delivery to see the raw message. It was sent before this line, which
    // works because messages wait in the queue until they are dispatched.
    engine::JavaBridge::Messages().SetDeliver([&](const engine::JavaMessage& m) {
        seen.push_back(m);
        return true;
    });
    ASSERT_TRUE(WaitForMessages(1));
    engine::JavaBridge::DispatchMessages();
    // The lambda refers to a local list and the queue outlives this test, so normal delivery has
    // to be put back.
    engine::JavaBridge::Messages().SetDeliver(&engine::JavaMessageQueue::DeliverToSceneObject);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].receiver, "KelMorAppLuckEvents");
    EXPECT_EQ(seen[0].argument, "\xF0\x9F\x98\x80");
}

TEST_F(JniWorld, AReplacementPageComesFromTheSdksCurrentAnswer) {
    // Initialising comes first, and the address is set only afterwards, so the wrapper has to ask
    // for it when the advert is shown.
    KelmorAndroid::Instance().init(false, 6);
    Facade().CallStatic("setIntReplaceUrl", "https://replace.example.com/i");
    TakeCalls();
    int successes = 0;
    KelmorAndroid::Instance().showMaxAdvertByType(
        "INT", [&] { ++successes; }, nullptr);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{
                               "openUrl(String,int,String,int) https://replace.example.com/i 2 '' 1"});
    // Showing the page in place of the advert leaves the recorded time at 0.
    EXPECT_EQ(KelmorAndroid::Instance().GetLastIntTime(), 0);
    // Success is reported only after a message from Java has been waited for and delivered by a
    // frame.
    ASSERT_TRUE(WaitForMessages(1));
    Frames(1);
    EXPECT_EQ(successes, 1);
}

TEST_F(JniWorld, ReportsTheJvmStartTime) {
    EXPECT_TRUE(engine::JniBackend::ProcessHasJvm());
    std::printf("JVM start: %.1f ms (0 when this process joined a running JVM)\n",
                Jvm()->StartSeconds() * 1000);
    // The property goes into the test report as a whole number, so fractions of a millisecond are
    // cut off.
    RecordProperty("jvm_start_ms", static_cast<int>(Jvm()->StartSeconds() * 1000));
}
