/*
 * Checks the desktop side of the Java bridge without a JVM: method lookup by signature, the
 * java.lang wrapper objects, UTF-8 and UTF-16 conversion, and the queue that carries messages to
 * the main thread. The lookup tests call a static method through JavaClass; its handler in the
 * fixture leaves a trace when it runs, so a refused call is told apart from one that ran. The
 * queue test posts from a second thread and then dispatches on the main one, in that order.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Debug.h"
#include "engine/bridge/DesktopBoxedObject.h"
#include "engine/bridge/DesktopJavaBackend.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaClass.h"
#include "engine/bridge/JavaMessageQueue.h"
#include "engine/bridge/JavaSignature.h"
#include "engine/bridge/Utf16.h"

using namespace engine;

namespace {

class DesktopBridge : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        backend = std::make_shared<DesktopJavaBackend>();
        // The handler stores the signature of the arguments it was given in `seen`, without the
        // result type, and returns text built from the first two. For "abc", a true Boolean, 1 and
        // 2 the result is "abc/T" and `seen` is "(Ljava/lang/String;Ljava/lang/Boolean;IJ)".
        backend->DefineStatic("demo.Facade", "take",
                              "(Ljava/lang/String;Ljava/lang/Boolean;IJ)Ljava/lang/String;",
                              [this](std::span<const JavaValue> args) -> JavaValue {
                                  seen = JavaSignature::Parameters(args);
                                  return DesktopBoxedObject::TextOf(args[0]) + "/" +
                                         (std::get<bool>(*DesktopBoxedObject::ValueOf(args[1])) ? "T" : "F");
                              });
    }
    void TearDown() override { Debug::SetEcho(true); }

    std::shared_ptr<DesktopJavaBackend> backend;
    std::string seen;
};

}  // namespace

TEST_F(DesktopBridge, FindsAMethodOnlyByItsExactJavaParameterTypes) {
    JavaClass facade("demo.Facade", backend);
    // The second parameter is the object type java.lang.Boolean, so it needs a wrapper object; a
    // C++ bool stands for the primitive and finds no match.
    JavaObject yes =
        JavaObject::NewWith(*backend, "java.lang.Boolean", std::vector<JavaValue>{std::string("True")});
    EXPECT_EQ(facade.CallStatic<std::string>("take", "abc", yes, 1, int64_t{2}), "abc/T");
    EXPECT_EQ(seen, "(Ljava/lang/String;Ljava/lang/Boolean;IJ)");
    EXPECT_EQ(backend->TakeLastError(), "");

    // A String object is a java.lang.String too, and matches the same parameter.
    JavaObject text =
        JavaObject::NewWith(*backend, "java.lang.String", std::vector<JavaValue>{std::string("x")});
    EXPECT_EQ(facade.CallStatic<std::string>("take", text, yes, 1, int64_t{2}), "x/T");

    // The first five rows each change one thing in the accepted call: an argument's type, the
    // argument count or the result type. The last row asks for a class that was not defined.
    struct Refused {
        const char* why;
        std::function<void()> call;
    };
    const Refused refused[] = {
        {"primitive boolean for a Boolean object",
         [&] { facade.CallStatic<std::string>("take", "a", true, 1, int64_t{2}); }},
        {"int for a long", [&] { facade.CallStatic<std::string>("take", "a", yes, 1, 2); }},
        {"long for an int",
         [&] { facade.CallStatic<std::string>("take", "a", yes, int64_t{1}, int64_t{2}); }},
        {"a missing argument", [&] { facade.CallStatic<std::string>("take", "a", yes, 1); }},
        {"an int result from a String method",
         [&] { facade.CallStatic<int32_t>("take", "a", yes, 1, int64_t{2}); }},
        {"an unknown class", [&] { JavaClass("demo.Missing", backend).CallStatic("take"); }},
    };
    for (const Refused& r : refused) {
        // Clearing `seen` first makes an empty string proof that the handler did not run for this
        // row. A wrong result type must therefore be refused before the call, not after it.
        seen.clear();
        r.call();
        EXPECT_EQ(seen, "") << r.why;
        EXPECT_NE(backend->TakeLastError(), "") << r.why;
    }
}

TEST_F(DesktopBridge, BuildsTheJavaLangWrappersAsJavaDoes) {
    // The span covers the lambda's own copy of the argument, which lives until NewWith has
    // returned.
    auto make = [&](const char* cls, JavaValue arg) {
        return JavaObject::NewWith(*backend, cls, std::span<const JavaValue>(&arg, 1));
    };
    EXPECT_TRUE(make("java.lang.Boolean", std::string("True")).Call<bool>("booleanValue"));
    EXPECT_FALSE(make("java.lang.Boolean", std::string("False")).Call<bool>("booleanValue"));
    EXPECT_EQ(make("java.lang.Integer", std::string("-42")).Call<int32_t>("intValue"), -42);
    EXPECT_EQ(make("java.lang.Long", std::string("9000000000")).Call<int64_t>("longValue"), 9000000000LL);
    EXPECT_EQ(make("java.lang.Double", 2.5).Call<double>("doubleValue"), 2.5);
    EXPECT_EQ(make("java.lang.Double", 0.0).Call<std::string>("toString"), "0.0");
    EXPECT_EQ(backend->TakeLastError(), "");

    // Integer("12x") throws in Java: the object is null and the failure is kept.
    EXPECT_TRUE(make("java.lang.Integer", std::string("12x")).IsNull());
    EXPECT_NE(backend->TakeLastError().find("NumberFormatException"), std::string::npos);
    // 2147483648 is one more than the largest int, 2147483647, so a number that is well formed but
    // out of range fails like a malformed one.
    EXPECT_TRUE(make("java.lang.Integer", std::string("2147483648")).IsNull());
    EXPECT_NE(backend->TakeLastError(), "");
}

TEST(Utf16, RoundTripsTextOutsideTheBasicPlaneAndReplacesMalformedBytes) {
    std::string text = "Quadrace \xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80";  // é, 中, 😀
    std::u16string units = Utf8ToUtf16(text);
    // "Quadrace " takes units 0 to 8, é, a space, 中 and a space take 9 to 12, and the pair for the
    // emoji fills 13 and 14, which makes 15.
    EXPECT_EQ(units.size(), 15u);  // the emoji is a surrogate pair
    EXPECT_EQ(units[13], 0xD83D);
    EXPECT_EQ(Utf16ToUtf8(units), text);

    // The literal is split because a hex escape takes in as many hex digits as follow, and "b" is
    // one of them.
    EXPECT_EQ(Utf8ToUtf16("a\xFF"
                          "b"),
              u"a\uFFFDb");
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD");          // overlong "/"
    EXPECT_EQ(Utf8ToUtf16("\xE4\xB8"), u"\uFFFD");          // cut short
    EXPECT_EQ(Utf16ToUtf8(u"x\xD800y"), "x\xEF\xBF\xBDy");  // lone surrogate
}

TEST(JavaMessages, ArePostedFromAnyThreadAndDeliveredInOrderOnTheMainThread) {
    // Dispatch depends on which thread is marked as main, so the test's own thread is marked
    // before anything is posted.
    Debug::MarkMainThread();
    JavaMessageQueue queue;
    std::vector<std::string> delivered;
    std::vector<bool> onMain;
    queue.SetDeliver([&](const JavaMessage& m) {
        delivered.push_back(m.receiver + "." + m.method + "(" + m.argument + ")");
        onMain.push_back(Debug::IsMainThread());
        // A message posted while dispatching waits for the next dispatch.
        if (m.method == "first") queue.Post({"R", "later", ""});
        return true;
    });
    std::thread java([&] {
        queue.Post({"R", "first", "1"});
        queue.Post({"R", "second", "2"});
        // The refused dispatch must leave both messages queued: the main thread's dispatch below
        // still finds two.
        EXPECT_EQ(queue.Dispatch(), 0u);  // refused off the main thread
    });
    java.join();
    EXPECT_EQ(queue.Dispatch(), 2u);
    EXPECT_EQ(delivered, (std::vector<std::string>{"R.first(1)", "R.second(2)"}));
    EXPECT_EQ(onMain, (std::vector<bool>{true, true}));
    EXPECT_EQ(queue.Pending(), 1u);
    // The second round delivers "later", whose method is not "first", so nothing more is posted
    // and the chain ends.
    EXPECT_EQ(queue.Dispatch(), 1u);
}
