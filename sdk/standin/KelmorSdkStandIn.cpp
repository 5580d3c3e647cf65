#include "sdk/standin/KelmorSdkStandIn.h"

#include <charconv>
#include <cstdio>

#include "engine/LocalClock.h"
#include "engine/bridge/DesktopBoxedObject.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaSignature.h"
#include "sdk/SDKConst.h"
#include "sdk/standin/StandInObject.h"

using engine::JavaObject;
using engine::JavaSignature;
using engine::JavaValue;

namespace {

const std::string S = "Ljava/lang/String;";

// The presenter's callbacks are addressed by these names, so the game's receiver objects must
// carry exactly the same ones.
constexpr const char* kInterstitialReceiver = "KelMorMaxEvents";
constexpr const char* kRewardedReceiver = "KelMorMaxRewardedEvents";
constexpr const char* kInteractiveReceiver = "KelMorAppLuckEvents";

template <typename F>
std::string Shortest(F number) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// Renders one argument for the call record. Boxed values are unwrapped first, so a boxed 5 and a
// plain 5 read the same; an object that holds no such value is shown by its class name, and a null
// one as "null".
std::string ArgText(const JavaValue& arg) {
    std::optional<JavaValue> value = engine::DesktopBoxedObject::ValueOf(arg);
    if (!value) {
        const JavaObject* object = std::get_if<JavaObject>(&arg);
        return object && !object->IsNull() ? object->ClassName() : "null";
    }
    // std::visit needs a call that accepts each alternative of JavaValue, so a new alternative has
    // to be handled here too.
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(int64_t l) const { return std::to_string(l); }
        std::string operator()(float f) const { return Shortest(f); }
        std::string operator()(double d) const { return Shortest(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const JavaObject& o) const { return o.ClassName(); }
        std::string operator()(const std::vector<int32_t>& a) const {
            // Just the length of an array is recorded: six pieces read "int[6]".
            return "int[" + std::to_string(a.size()) + "]";
        }
    };
    return std::visit(Visitor{}, *value);
}

std::string Text(const JavaValue& arg) {
    return engine::DesktopBoxedObject::TextOf(arg);
}

}  // namespace

// The parameter has been moved from once _settings is built, so the seed and the auto-close value
// are read from the member.
KelmorSdkStandIn::KelmorSdkStandIn(KelmorStandInSettings settings,
                                   std::weak_ptr<engine::DesktopJavaBackend> backend)
    : _settings(std::move(settings)),
      _backend(std::move(backend)),
      _package(SDKConst::Package()),
      _presenter([](const std::string& receiver, const std::string& method, const std::string& arg) {
          engine::JavaBridge::Messages().Post({receiver, method, arg});
      }),
      _random(_settings.seed) {
    _presenter.SetAutoClose(_settings.autoClose);
}

std::shared_ptr<KelmorSdkStandIn> KelmorSdkStandIn::Create(
    const std::shared_ptr<engine::DesktopJavaBackend>& backend, KelmorStandInSettings settings) {
    // The definitions cannot move into the constructor: they call shared_from_this or
    // weak_from_this, which work only once a shared_ptr owns the object.
    auto standIn = std::make_shared<KelmorSdkStandIn>(std::move(settings), backend);
    standIn->DefineResultClasses();
    standIn->DefineLogClass();
    standIn->DefineFacade();
    return standIn;
}

std::shared_ptr<KelmorSdkStandIn> KelmorSdkStandIn::Install(KelmorStandInSettings settings) {
    auto backend = std::make_shared<engine::DesktopJavaBackend>();
    auto standIn = Create(backend, std::move(settings));
    engine::JavaBridge::UseBackend(backend);
    return standIn;
}

// With package "a.b", "RewardPrize" gives "a.b.RewardPrize". The package is the one read at
// construction.
std::string KelmorSdkStandIn::Class(const char* simpleName) const {
    return _package + "." + simpleName;
}

std::vector<std::string> KelmorSdkStandIn::CallNames() const {
    std::vector<std::string> names;
    for (const Call& call : _calls) names.push_back(call.method);
    return names;
}

// Empties the recorded calls and log events only; balances, counters and the key-value store keep
// their values.
void KelmorSdkStandIn::ClearCalls() {
    _calls.clear();
    _events.clear();
}

// Adds one call to the given list: _calls for facade methods, or a log object's own list for its
// setters. While _recording is off nothing is added, so a log object filled during that time
// yields an empty event.
void KelmorSdkStandIn::Record(std::vector<Call>& into, const std::string& method, Args args) {
    if (!_recording) return;
    Call call{method, JavaSignature::Readable(method, args), {}};
    for (const JavaValue& arg : args) call.args.push_back(ArgText(arg));
    into.push_back(std::move(call));
}

// Defines one facade method whose call is recorded before its body runs. The captured self is also
// what keeps the raw `this` in the bodies valid. Nothing is defined if the backend is already
// gone.
void KelmorSdkStandIn::Static(const char* method, const std::string& descriptor, Body body) {
    auto backend = _backend.lock();
    if (!backend) return;
    // The backend's closures own the stand-in, so it lives as long as the classes it defined.
    backend->DefineStatic(SDKConst::FacadeClassName(), method, descriptor,
                          [self = shared_from_this(), name = std::string(method), body](Args args) {
                              self->Record(self->_calls, name, args);
                              return body(args);
                          });
}

// Builds a result object whose values are keyed by Java method name. The getters from
// DefineResultClasses look them up by the same name, so a misspelt key reads as an empty value.
// Without a backend the result is a default JavaObject.
JavaObject KelmorSdkStandIn::Make(const std::string& className,
                                  std::map<std::string, JavaValue, std::less<>> values) {
    auto backend = _backend.lock();
    if (!backend) return {};
    auto object = std::make_shared<StandInObject>(className);
    object->values = std::move(values);
    return backend->Wrap(std::move(object));
}

// Takes a snapshot of the player's state in a new object, so later additions show only in the next
// one. The counters are keyed by facade method name, and one that was not raised yet reads as 0.
// The load counts repeat the show counts, since loads are not counted separately.
JavaObject KelmorSdkStandIn::User() {
    // substr(0, 8) accepts shorter text too: an empty gaid gives just "standin-".
    return Make(Class("KelmorUser"), {{"getId", std::string("standin-") + _settings.gaid.substr(0, 8)},
                                      {"getIt", std::string("0")},
                                      {"getLlt", std::string("0")},
                                      {"getIv", std::string("1")},
                                      {"getCash", _cash},
                                      {"getCoin", _coin},
                                      {"getPieceArray", std::vector<int32_t>{0, 0, 0, 0, 0, 0}},
                                      {"getLife", _life},
                                      {"getpLev", _counters["addPLev"]},
                                      {"getuLev", _counters["addULev"]},
                                      {"getCard", int32_t{0}},
                                      {"getAdIntCount", _counters["showMaxInterstitialAd"]},
                                      {"getAdRvCount", _counters["showMaxRewardedAd"]},
                                      {"getAdIntLoadCount", _counters["showMaxInterstitialAd"]},
                                      {"getAdRvLoadCount", _counters["showMaxRewardedAd"]},
                                      {"getPlayCount", _counters["addPlayCount"]},
                                      {"getOpenCount", _openCount},
                                      {"getGuideClickCount", _counters["addGuideClickCount"]},
                                      {"getCashStatus", int32_t{0}},
                                      {"getCashRvCount", int32_t{0}},
                                      {"getFreeActivityTimes", _counters["addFreeActivityTimes"]}});
}

// Holds the amount twice: as a plain int for getValue and as a boxed Integer for realValue, on
// which RewardResult calls intValue. The type is a nested object because callers ask it for its
// name. Prize("Coin", 10, 0) thus reads back as Coin, 10 and index 0 by either route.
JavaObject KelmorSdkStandIn::Prize(const char* type, int32_t value, int32_t index) {
    auto backend = _backend.lock();
    JavaValue number = value;
    JavaObject real = backend
                          ? backend->NewObject("java.lang.Integer", std::span<const JavaValue>(&number, 1))
                          : JavaObject();
    return Make(Class("RewardPrize"),
                {{"getRewardType", Make(Class("RewardType"), {{"name", std::string(type)}})},
                 {"realValue", real},
                 {"getValue", value},
                 {"getIndex", index}});
}

// The keys are the getters that ReplaceConfig::FromJava calls and DefineResultClasses defines, so
// a renamed one must change in all three places.
JavaObject KelmorSdkStandIn::Page(const StandInPage& page) {
    return Make(Class("ReplaceContent"),
                {{"getUrl", page.url}, {"getMode", page.mode}, {"getTimes", page.times}});
}

// Decides whether an advert request is filled. Rates of 1 and above or 0 and below are settled
// without drawing a number, so they leave the random sequence untouched. At a rate of 0.25 a draw
// of 0.2 fills and a draw of 0.3 does not.
bool KelmorSdkStandIn::Fills() {
    if (_settings.fillRate >= 1) return true;
    return _settings.fillRate > 0 && _random.Value() < _settings.fillRate;
}

// Walks the pattern one run of equal characters at a time; a numeric field is padded with zeros to
// the length of its run. At 21:07 the pattern "hh:mm a" gives "09:07 PM".
std::string KelmorSdkStandIn::FormatNow(const std::string& pattern) const {
    // The parts of Java's date patterns the game uses: y, M, d, H, h, m, s, S, a and 'quoted' text.
    engine::LocalDateTime now = engine::GetLocalClock().Now();
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '\'') {
            // Text up to the closing quote is copied as it stands, and two quotes in a row give
            // one quote mark. Without a closing quote the rest of the pattern is taken; i then
            // ends one past the size, which the loop condition accepts.
            size_t end = pattern.find('\'', i + 1);
            if (end == std::string::npos) end = pattern.size();
            out += end == i + 1 ? "'" : pattern.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        auto number = [&](int value, size_t width) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%0*d", static_cast<int>(width), value);
            out += buffer;
        };
        switch (c) {
            case 'y':
                // Only "yy" shortens the year, so 2031 gives 31. Other lengths print it whole,
                // because the width is a minimum and cuts nothing off.
                run == 2 ? number(now.year % 100, 2) : number(now.year, run);
                break;
            case 'M':
                number(now.month, run);
                break;
            case 'd':
                number(now.day, run);
                break;
            case 'H':
                number(now.hour, run);
                break;
            case 'h':
                // Hours 0 and 12 both leave remainder 0 and show as 12.
                number(now.hour % 12 == 0 ? 12 : now.hour % 12, run);
                break;
            case 'm':
                number(now.minute, run);
                break;
            case 's':
                number(now.second, run);
                break;
            case 'S':
                number(now.millisecond, run);
                break;
            case 'a':
                out += now.hour < 12 ? "AM" : "PM";
                break;
            default:
                // Separators, and letters not handled above, are copied through a whole run at a
                // time.
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

// Defines the reading side of the objects that Make builds: a getter returns the value stored
// under its own name, with the Java type declared here. A getter added here needs a matching entry
// where the object is made, and the stored value must be of the declared type.
void KelmorSdkStandIn::DefineResultClasses() {
    auto backend = _backend.lock();
    if (!backend) return;
    auto getter = [&](const std::string& className, const char* method, const std::string& result) {
        backend->DefineMethod(
            className, method, "()" + result,
            [name = std::string(method)](engine::DesktopJavaObject& self, Args) -> JavaValue {
                // The cast relies on objects of these classes being StandInObjects, which is what
                // Make creates.
                auto& object = static_cast<StandInObject&>(self);
                auto found = object.values.find(name);
                return found == object.values.end() ? JavaValue() : found->second;
            });
    };
    auto L = [&](const char* simpleName) { return JavaSignature::DescriptorOfClass(Class(simpleName)); };

    getter(Class("AdvertConfig"), "getTreasure", S);
    getter(Class("AdvertConfig"), "getLucky", S);
    getter(Class("AdvertConfig"), "getIntCd", "I");

    for (const char* flag : {"getAppLuckOpen", "getAppLuckAllOpen", "getIntAllReplace", "getRvAllReplace"}) {
        getter(Class("AppLuckConfig"), flag, "I");
    }
    // The replacement questions read the stand-in's settings at the time they are asked.
    std::weak_ptr<KelmorSdkStandIn> weak = weak_from_this();
    for (bool interstitial : {true, false}) {
        backend->DefineMethod(
            Class("AppLuckConfig"), interstitial ? "getIntReplaceContent" : "getRvReplaceContent",
            "()" + L("ReplaceContent"), [weak, interstitial](engine::DesktopJavaObject&, Args) {
                auto self = weak.lock();
                if (!self) return JavaValue();
                const std::optional<StandInPage>& page =
                    interstitial ? self->_settings.intReplace : self->_settings.rvReplace;
                // With no page set the answer is a null object rather than an empty value, since
                // the method is declared to return an object.
                return page ? JavaValue(self->Page(*page)) : JavaValue(JavaObject());
            });
    }

    getter(Class("ReplaceContent"), "getUrl", S);
    getter(Class("ReplaceContent"), "getMode", "I");
    getter(Class("ReplaceContent"), "getTimes", "I");

    for (const char* text : {"getId", "getIt", "getLlt", "getIv"}) getter(Class("KelmorUser"), text, S);
    getter(Class("KelmorUser"), "getCash", "J");
    getter(Class("KelmorUser"), "getCoin", "J");
    getter(Class("KelmorUser"), "getPieceArray", "[I");
    for (const char* number :
         {"getLife", "getpLev", "getuLev", "getCard", "getAdIntCount", "getAdRvCount", "getAdIntLoadCount",
          "getAdRvLoadCount", "getPlayCount", "getOpenCount", "getGuideClickCount", "getCashStatus",
          "getCashRvCount", "getFreeActivityTimes"}) {
        getter(Class("KelmorUser"), number, "I");
    }

    getter(Class("RewardResult"), "isDoubleReward", "Z");
    getter(Class("RewardResult"), "isPaid", "Z");
    getter(Class("RewardResult"), "getPrizeValue", L("RewardPrize"));
    getter(Class("RewardPrize"), "getRewardType", L("RewardType"));
    getter(Class("RewardPrize"), "realValue", "Ljava/lang/Number;");
    getter(Class("RewardPrize"), "getValue", "I");
    getter(Class("RewardPrize"), "getIndex", "I");
    getter(Class("RewardType"), "name", S);
}

void KelmorSdkStandIn::DefineLogClass() {
    auto backend = _backend.lock();
    if (!backend) return;
    const std::string logClass = SDKConst::LogClassName();
    class LogObject : public engine::DesktopJavaObject {
    public:
        using engine::DesktopJavaObject::DesktopJavaObject;
        std::vector<Call> setters;
    };
    backend->DefineConstructor(logClass, "()",
                               [logClass](Args) { return std::make_shared<LogObject>(logClass); });
    std::weak_ptr<KelmorSdkStandIn> weak = weak_from_this();
    auto setter = [&](const char* name, const std::string& parameter) {
        backend->DefineMethod(logClass, name, "(" + parameter + ")V",
                              [weak, method = std::string(name)](engine::DesktopJavaObject& self, Args args) {
                                  if (auto standIn = weak.lock()) {
                                      standIn->Record(static_cast<LogObject&>(self).setters, method, args);
                                  }
                                  return JavaValue();
                              });
    };
    for (const char* name : {"setEventName", "setEventTime", "setInstallTime", "setUserId", "setRewardType",
                             "setNetworkName", "setNetworkPlacement", "setRevenuePrecision",
                             "setFailedReason", "setMediaSource", "setBundleId", "setDevice", "setV"}) {
        setter(name, S);
    }
    for (const char* name : {"setUserMaxCash", "setRevenue"}) setter(name, "Ljava/lang/Double;");
    setter("setLevel", "Ljava/lang/Integer;");
    for (const char* name : {"setUserMaxCoin", "setRewardNum", "setAdIntCount", "setAdRvCount",
                             "setPlayCount", "setGuideClickCount", "setAdRvLoadCount", "setAdIntLoadCount"}) {
        setter(name, "Ljava/lang/Long;");
    }

    Static("log", "(" + JavaSignature::DescriptorOfClass(logClass) + ")V", [this](Args args) {
        const JavaObject* record = std::get_if<JavaObject>(&args[0]);
        auto* object = record ? dynamic_cast<LogObject*>(record->Ref().get()) : nullptr;
        // Like the other records, kept only while recording: a long run would otherwise only grow.
        if (object && _recording) _events.push_back(object->setters);
        return JavaValue();
    });
}

// Binds the facade's static methods by name and JNI descriptor. The descriptor fixes the number
// and types of the arguments, which is what lets the bodies index args and use std::get without
// checks. Methods bound to `none` have no effect but still appear among the recorded calls.
void KelmorSdkStandIn::DefineFacade() {
    auto L = [&](const char* simpleName) { return JavaSignature::DescriptorOfClass(Class(simpleName)); };
    auto none = [](Args) { return JavaValue(); };
    const std::string stringObject = "Ljava/lang/String;";

    Static("init", "(" + S + S + "ZI)" + L("KelmorUser"), [this](Args) {
        // A start set to fail returns a null user and is not counted as an opening. Otherwise the
        // count goes up first, so the returned user already includes this opening.
        if (!_settings.initSucceeds) return JavaValue(JavaObject());
        ++_openCount;
        return JavaValue(User());
    });
    Static("getAdvertConfig", "()" + L("AdvertConfig"), [this](Args) {
        return JavaValue(Make(Class("AdvertConfig"), {{"getTreasure", _settings.treasure},
                                                      {"getLucky", _settings.lucky},
                                                      {"getIntCd", _settings.intCd}}));
    });
    Static("getAppLuckConfig", "()" + L("AppLuckConfig"), [this](Args) {
        if (!_settings.interactiveConfig) return JavaValue(JavaObject());
        // These flags follow from whether a page is set and stay fixed in the returned object,
        // whereas the page itself is looked up in the settings when asked for.
        int32_t intAll = _settings.intReplace ? 1 : 0, rvAll = _settings.rvReplace ? 1 : 0;
        return JavaValue(Make(Class("AppLuckConfig"), {{"getAppLuckOpen", int32_t{1}},
                                                       {"getAppLuckAllOpen", int32_t{1}},
                                                       {"getIntAllReplace", intAll},
                                                       {"getRvAllReplace", rvAll}}));
    });
    Static("getGaid", "()" + S, [this](Args) { return JavaValue(_settings.gaid); });
    Static("isNotOrganicUser", "()Z", [this](Args) { return JavaValue(_settings.campaign); });
    Static("initAppLuck", "(" + S + "IIFF)V", none);
    // The last parameter is a java.lang.Boolean object, unlike the primitive Z that init and
    // initAppsFlyer take.
    Static("initMax", "(" + stringObject + stringObject + "Ljava/lang/Boolean;)V", none);
    Static("initAppsFlyer", "(" + stringObject + "Z)V", none);
    Static("initTenjin", "(" + stringObject + ")V", none);
    Static("sendTenjinEvent", "(" + stringObject + ")V", none);
    Static("initBranch", "(Z)V", none);
    Static("getKelmorUser", "()" + L("KelmorUser"), [this](Args) { return JavaValue(User()); });

    Static("showMaxInterstitialAd", "()V", [this](Args) {
        // Raised before the fill decision, so a request that ends in failure also counts in the
        // user's advert numbers.
        ++_counters["showMaxInterstitialAd"];
        if (Fills()) {
            _presenter.ShowAdvert(StandInAdvertView::Kind::Interstitial, kInterstitialReceiver,
                                  _settings.advertSeconds);
        } else {
            _presenter.FailAdvert(kInterstitialReceiver);
        }
        return JavaValue();
    });
    Static("showMaxRewardedAd", "()V", [this](Args) {
        ++_counters["showMaxRewardedAd"];
        if (Fills()) {
            _presenter.ShowAdvert(StandInAdvertView::Kind::Rewarded, kRewardedReceiver,
                                  _settings.advertSeconds);
        } else {
            _presenter.FailAdvert(kRewardedReceiver);
        }
        return JavaValue();
    });
    Static("openUrl", "(" + S + "I" + S + "I)V", [this](Args args) {
        // The presenter gets just the page address; the mode, the second string and the last
        // number are only recorded.
        _presenter.ShowPage(kInteractiveReceiver, Text(args[0]));
        return JavaValue();
    });
    Static("openCashPage", "()V", none);
    Static("openActivityPage", "()V", none);
    Static("openGM", "()V", none);

    for (const char* method : {"computeRewardLarge", "computeRewardSmall",
                               "computeRewardLargeWithoutDayConfig", "computeRewardSmallWithoutDayConfig"}) {
        // The prefix also covers the WithoutDayConfig variants. Large methods give Cash 100 with
        // isDoubleReward true, small ones Coin 10 with it false.
        bool large = std::string_view(method).starts_with("computeRewardLarge");
        Static(method, "()" + L("RewardResult"), [this, large](Args) {
            return JavaValue(Make(Class("RewardResult"),
                                  {{"isDoubleReward", large},
                                   {"isPaid", false},
                                   {"getPrizeValue", Prize(large ? "Cash" : "Coin", large ? 100 : 10, 0)}}));
        });
    }
    Static("reward", "()" + L("RewardPrize"), [this](Args) { return JavaValue(Prize("Coin", 10, 0)); });
    // The flag picks the larger amount: here true gives 2 pieces and false gives 1. The piece,
    // coin and cash prizes carry the fixed indexes 1, 2 and 3.
    Static("rewardPiece", "(Z)" + L("RewardPrize"),
           [this](Args a) { return JavaValue(Prize("Piece", std::get<bool>(a[0]) ? 2 : 1, 1)); });
    Static("rewardCoin", "(Z)" + L("RewardPrize"),
           [this](Args a) { return JavaValue(Prize("Coin", std::get<bool>(a[0]) ? 100 : 10, 2)); });
    Static("rewardCash", "(Z)" + L("RewardPrize"),
           [this](Args a) { return JavaValue(Prize("Cash", std::get<bool>(a[0]) ? 1000 : 100, 3)); });

    // The amount is added as given, with no range check, so a negative one lowers the balance.
    Static("addCoin", "(I)V", [this](Args a) {
        _coin += std::get<int32_t>(a[0]);
        return JavaValue();
    });
    Static("addCash", "(J)V", [this](Args a) {
        _cash += std::get<int64_t>(a[0]);
        return JavaValue();
    });
    Static("addLife", "(I)V", [this](Args a) {
        _life += std::get<int32_t>(a[0]);
        return JavaValue();
    });
    for (const char* counter :
         {"addPLev", "addULev", "addPlayCount", "addGuideClickCount", "addFreeActivityTimes"}) {
        // The method name doubles as the counter's key, and User reads the counters by these same
        // names, so a rename must be made in both places.
        Static(counter, "()V", [this, name = std::string(counter)](Args) {
            ++_counters[name];
            return JavaValue();
        });
    }
    Static("coinLimited", "()Z", [](Args) { return JavaValue(false); });
    Static("cashLimited", "()Z", [](Args) { return JavaValue(false); });
    Static("getCurrentDatetime", "(" + S + ")" + S,
           [this](Args a) { return JavaValue(FormatNow(Text(a[0]))); });

    // The key-value store keeps one value per file and key; a read of another type gives the default.
    for (const std::string& value :
         {S, std::string("Z"), std::string("I"), std::string("F"), std::string("J")}) {
        // The five overloads differ only in the type of the value and share one body; the stored
        // JavaValue keeps the type it was written with.
        Static("write", "(" + S + S + value + ")V", [this](Args a) {
            _store[Text(a[0]) + "/" + Text(a[1])] = a[2];
            return JavaValue();
        });
    }
    const std::pair<const char*, std::string> reads[] = {
        {"readString", S}, {"readInt", "I"}, {"readBoolean", "Z"}, {"readLong", "J"}, {"readFloat", "F"}};
    for (const auto& [method, type] : reads) {
        Static(method, "(" + S + S + type + ")" + type, [this](Args a) {
            auto found = _store.find(Text(a[0]) + "/" + Text(a[1]));
            // index() tells which type each variant holds. After an int 5 is written, readInt
            // gives 5, but readLong with default 0 gives 0, so a reader gets either its own type
            // or its own default.
            if (found == _store.end() || found->second.index() != a[2].index()) return a[2];
            return found->second;
        });
    }
}
