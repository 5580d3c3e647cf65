/*
 * Passes the game's requests to the SDK's Java facade class and routes the SDK's later callbacks
 * to the actions given with those requests. The constructor settles the bridge, creates the slot
 * objects and then the receivers that share them. init has to obtain an advert configuration
 * before showMaxAdvert or showMaxAdvertByType can reach the SDK; until then they fail at once. An
 * advert request stores its actions in slots before calling Java, and a receiver component passes
 * the SDK's message on to those slots. Rewards, counters and stored values are forwarded directly.
 */
#include "sdk/KelmorAndroid.h"

#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/Platform.h"
#include "engine/bridge/JavaBackend.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaMessagePump.h"
#include "sdk/KelMorAppLuckEvents.h"
#include "sdk/KelMorMaxEvents.h"
#include "sdk/KelMorMaxRewardedEvents.h"
#include "sdk/KelmorEvents.h"
#include "sdk/KelmorLog.h"
#include "sdk/SDKConst.h"
#include "sdk/SdkBridgeSetup.h"
#include "shell/MyLog.h"

using engine::JavaObject;
using Framework::MyLog;

namespace {

// Names the object after the receiver's kObjectName, the name the SDK sends to, and hands the
// remaining arguments to the component's constructor.
template <typename Receiver, typename... Args>
engine::GameObject* CreateReceiver(Args&&... args) {
    engine::GameObject* object = engine::GameObject::Create(Receiver::kObjectName);
    object->AddComponent<Receiver>(std::forward<Args>(args)...);
    return object;
}

// Start-up chooses the bridge; a run that did not (a tool, a test) gets the desktop stand-in.
std::string FacadeClassOnAChosenBridge() {
    // A bridge already chosen is left alone, so constructing this singleton does not replace the
    // one picked at start-up.
    if (!engine::JavaBridge::HasChosenBackend()) SdkBridgeSetup::Install({});
    return SDKConst::FacadeClassName();
}

}  // namespace

// kelmorAndroid is the first member, so the bridge is settled before the Java class is bound to
// it. The slots must exist before EnsureReceivers, which gives them to the receivers.
KelmorAndroid::KelmorAndroid()
    : kelmorAndroid(FacadeClassOnAChosenBridge()),
      _interstitialSlots(std::make_shared<MaxAdvertSlots>()),
      _rewardedSlots(std::make_shared<RewardedAdvertSlots>()),
      _interactiveSlots(std::make_shared<InteractiveAdSlots>()) {
    EnsureReceivers();
}

// Can be called repeatedly: only an empty or destroyed entry is filled. The new receiver gets the
// same slots as the old one, so actions registered before a reset are kept.
void KelmorAndroid::EnsureReceivers() {
    // The SDK addresses its callbacks to these names, created in this order.
    if (!_receivers[0]) _receivers[0] = CreateReceiver<KelMorMaxEvents>(_interstitialSlots);
    if (!_receivers[1]) _receivers[1] = CreateReceiver<KelMorAppLuckEvents>(_interactiveSlots);
    if (!_receivers[2]) _receivers[2] = CreateReceiver<KelmorEvents>();
    if (!_receivers[3]) _receivers[3] = CreateReceiver<KelMorMaxRewardedEvents>(_rewardedSlots);
    engine::JavaMessagePump::Ensure();
}

// The two configurations are fetched independently, and a missing one only logs a warning. If the
// first call gets the advert settings but not the interactive ones, it still returns true, and the
// next call asks again for the interactive ones alone.
bool KelmorAndroid::init(bool needLife, int32_t piece) {
    JavaObject answer =
        kelmorAndroid.CallStatic<JavaObject>("init", engine::Platform::ApplicationIdentifier(),
                                             engine::Platform::ApplicationVersion(), needLife, piece);
    if (answer.IsNull()) {
        MyLog::LogWarning("KelmorSDK init answered nothing");
        return false;
    }
    if (!advertConfig) {
        JavaObject config = kelmorAndroid.CallStatic<JavaObject>("getAdvertConfig");
        if (config) {
            advertConfig = AdvertConfig::FromJava(config);
            MyLog::Log("AdvertConfig " + advertConfig->ToString());
        } else {
            MyLog::LogWarning("KelmorSDK has no advert configuration");
        }
    }
    if (!appLuckConfig) {
        JavaObject config = kelmorAndroid.CallStatic<JavaObject>("getAppLuckConfig");
        if (config) {
            // The Java object itself moves into the config, which goes on asking it for
            // replacement pages.
            appLuckConfig.emplace(std::move(config));
        } else {
            MyLog::LogWarning(
                "KelmorSDK has no interactive advert configuration; adverts show without replacement pages");
        }
    }
    return true;
}

std::string KelmorAndroid::GetGaid() {
    return kelmorAndroid.CallStatic<std::string>("getGaid");
}

bool KelmorAndroid::isNotOrganicUser() {
    return kelmorAndroid.CallStatic<bool>("isNotOrganicUser");
}

void KelmorAndroid::initAppLuck(const std::string& placementId, int32_t width, int32_t height, float top,
                                float left) {
    kelmorAndroid.CallStatic("initAppLuck", placementId, width, height, top, left);
}

void KelmorAndroid::initMax(const std::string& int_id, const std::string& rv_id, bool debug) {
    // The arguments are built as Java objects rather than passed as plain values. Java's Boolean
    // reads its text without regard to case, so "True" gives true.
    kelmorAndroid.CallStatic("initMax", JavaObject::New("java.lang.String", int_id),
                             JavaObject::New("java.lang.String", rv_id),
                             JavaObject::New("java.lang.Boolean", debug ? "True" : "False"));
}

void KelmorAndroid::initAppsFlyer(const std::string& key, bool debug) {
    kelmorAndroid.CallStatic("initAppsFlyer", JavaObject::New("java.lang.String", key), debug);
}

void KelmorAndroid::initTenjin(const std::string& tenjinKey) {
    kelmorAndroid.CallStatic("initTenjin", JavaObject::New("java.lang.String", tenjinKey));
}

void KelmorAndroid::sendTenjinEvent(const std::string& eventName) {
    kelmorAndroid.CallStatic("sendTenjinEvent", JavaObject::New("java.lang.String", eventName));
}

void KelmorAndroid::initBranch(bool test) {
    kelmorAndroid.CallStatic("initBranch", test);
}

std::optional<KelmorUser> KelmorAndroid::getKelmorUser() {
    JavaObject user = kelmorAndroid.CallStatic<JavaObject>("getKelmorUser");
    if (user.IsNull()) return std::nullopt;
    return KelmorUser::FromJava(user);
}

void KelmorAndroid::log(const KelmorLog* record) {
    if (!record) return;
    // The record is built on the backend that the facade class uses, so the object and the call
    // that receives it belong to the same bridge.
    JavaObject event = record->toJavaObject(*kelmorAndroid.Backend());
    if (event.IsNull()) {
        MyLog::LogError("Analytics event " + record->eventName + " could not be converted; not sent");
        return;
    }
    kelmorAndroid.CallStatic("log", event);
}

std::string KelmorAndroid::getAdvertTypeByScene(AdvertScene scene) {
    if (!advertConfig) return {};
    // Any scene other than lucky gets the treasure type; showMaxAdvert lets only these two scenes
    // through.
    return scene == AdvertScene::lucky ? advertConfig->lucky : advertConfig->treasure;
}

void KelmorAndroid::FailNow(const Action& failed, const char* why) {
    MyLog::LogWarning(std::string("Advert request failed: ") + why);
    // The action may be empty, and calling an empty std::function throws.
    if (failed) failed();
}

void KelmorAndroid::showMaxAdvert(AdvertScene scene, Action successed, Action failed) {
    if (scene != AdvertScene::treasure && scene != AdvertScene::lucky) return;
    if (!advertConfig) {
        FailNow(failed, "the SDK has not started");
        return;
    }
    showMaxAdvertByType(getAdvertTypeByScene(scene), std::move(successed), std::move(failed));
}

void KelmorAndroid::showMaxAdvertByType(const std::string& type, Action successed, Action failed) {
    if (!advertConfig) {
        FailNow(failed, "the SDK has not started");
        return;
    }
    // Without the interactive-advert configuration there is no replacement page to offer; the
    // adverts themselves still show.
    if (type == AdvertConfig::kInterstitial) {
        // A replacement page is asked for before the cooldown is looked at. When there is one, no
        // advert is requested and lastIntTime stays as it was.
        if (std::optional<ReplaceConfig> page =
                appLuckConfig ? appLuckConfig->getIntReplaceContent() : std::nullopt) {
            OpenReplacement(*page, std::move(successed));
            return;
        }
        int64_t now = GetTimeStampSecond();
        // Both sides are in seconds. With lastIntTime 1000 and intCd 30, a request at 1029 shows a
        // rewarded advert instead, and one at 1030 shows an interstitial.
        if (now < lastIntTime + advertConfig->intCd) {
            showMaxRewardedAd(std::move(successed), std::move(failed));
        } else {
            showMaxInterstitialAd(std::move(successed), std::move(failed));
            // Only an interstitial request restarts the cooldown; a rewarded advert shown in its
            // place does not prolong it.
            lastIntTime = now;
        }
        return;
    }
    // Every type other than kInterstitial ends here, an unknown or empty one included.
    if (std::optional<ReplaceConfig> page =
            appLuckConfig ? appLuckConfig->getRvReplaceContent() : std::nullopt) {
        OpenReplacement(*page, std::move(successed));
        return;
    }
    showMaxRewardedAd(std::move(successed), std::move(failed));
}

// The action waits in the interactive slot, not in an advert's slots, because what ends a page is
// its closing message.
void KelmorAndroid::OpenReplacement(const ReplaceConfig& page, Action successed) {
    openUrl(page.url, page.mode, page.times, std::move(successed));
}

void KelmorAndroid::showMaxInterstitialAd(Action successed, Action failed) {
    // The receivers come first: a scene reset may have destroyed the object to which the callback
    // is addressed.
    EnsureReceivers();
    // Registered before the Java call, so that a callback arriving early already finds its
    // actions.
    _interstitialSlots->RegisterAdvert(std::move(successed), std::move(failed));
    // Discards an error left by an earlier call; otherwise the check below would blame this
    // request for it.
    kelmorAndroid.Backend()->TakeLastError();
    kelmorAndroid.CallStatic("showMaxInterstitialAd");
    // An SDK that refused the call will never call back: that is a display failure.
    std::string error = kelmorAndroid.Backend()->TakeLastError();
    if (!error.empty()) _interstitialSlots->FireDisplayFailed();
}

// Follows the same order as showMaxInterstitialAd, on the rewarded slots: receivers, registration,
// clearing the old error, the call, then the check.
void KelmorAndroid::showMaxRewardedAd(Action successed, Action failed) {
    EnsureReceivers();
    _rewardedSlots->RegisterAdvert(std::move(successed), std::move(failed));
    kelmorAndroid.Backend()->TakeLastError();
    kelmorAndroid.CallStatic("showMaxRewardedAd");
    std::string error = kelmorAndroid.Backend()->TakeLastError();
    if (!error.empty()) _rewardedSlots->FireDisplayFailed();
}

void KelmorAndroid::openUrl(const std::string& url, int32_t mode, int32_t times, Action successed) {
    EnsureReceivers();
    // Subscribed before the page opens, so that its closing cannot come ahead of the action.
    _interactiveSlots->onInteractiveAdsHiddenEvent.Subscribe(std::move(successed));
    kelmorAndroid.CallStatic("openUrl", url, mode, std::string(), times);
}

void KelmorAndroid::openCashPage() {
    kelmorAndroid.CallStatic("openCashPage");
}
void KelmorAndroid::openActivityPage() {
    kelmorAndroid.CallStatic("openActivityPage");
}
void KelmorAndroid::openGM() {
    kelmorAndroid.CallStatic("openGM");
}

// The size is chosen by the Java method's name, not by an argument. The answer goes to
// RewardResult without the null test that PrizeFrom makes.
RewardResult KelmorAndroid::computeReward(bool isLarge) {
    return RewardResult(
        kelmorAndroid.CallStatic<JavaObject>(isLarge ? "computeRewardLarge" : "computeRewardSmall"));
}

RewardResult KelmorAndroid::computeRewardWithoutDayConfig(bool isLarge) {
    return RewardResult(kelmorAndroid.CallStatic<JavaObject>(isLarge ? "computeRewardLargeWithoutDayConfig"
                                                                     : "computeRewardSmallWithoutDayConfig"));
}

RewardPrizeDto KelmorAndroid::PrizeFrom(const char* method, std::optional<bool> isLarge) {
    // Tests whether a size was given, not its value: rewardCoin(false) still passes false, while
    // reward() calls Java with no argument. Java tells methods apart by their parameters, so the
    // two forms are not interchangeable.
    JavaObject prize = isLarge ? kelmorAndroid.CallStatic<JavaObject>(method, *isLarge)
                               : kelmorAndroid.CallStatic<JavaObject>(method);
    if (prize.IsNull()) {
        MyLog::LogWarning(std::string("KelmorSDK ") + method + " gave no prize");
        // Callers get a default prize rather than an error, and the warning names the Java method
        // that gave none.
        return {};
    }
    return RewardPrizeDto::FromJava(prize);
}

RewardPrizeDto KelmorAndroid::reward() {
    return PrizeFrom("reward", std::nullopt);
}
RewardPrizeDto KelmorAndroid::rewardPiece(bool isLarge) {
    return PrizeFrom("rewardPiece", isLarge);
}
RewardPrizeDto KelmorAndroid::rewardCoin(bool isLarge) {
    return PrizeFrom("rewardCoin", isLarge);
}
RewardPrizeDto KelmorAndroid::rewardCash(bool isLarge) {
    return PrizeFrom("rewardCash", isLarge);
}

void KelmorAndroid::addCoin(int32_t coin) {
    kelmorAndroid.CallStatic("addCoin", coin);
}
// Takes 64 bits where addCoin takes 32. The C++ type determines the Java argument type, so
// changing it would look for another signature.
void KelmorAndroid::addCash(int64_t cash) {
    kelmorAndroid.CallStatic("addCash", cash);
}
void KelmorAndroid::addLife(int32_t life) {
    kelmorAndroid.CallStatic("addLife", life);
}
void KelmorAndroid::addPLev() {
    kelmorAndroid.CallStatic("addPLev");
}
void KelmorAndroid::addULev() {
    kelmorAndroid.CallStatic("addULev");
}
void KelmorAndroid::addPlayCount() {
    kelmorAndroid.CallStatic("addPlayCount");
}
void KelmorAndroid::addGuideClickCount() {
    kelmorAndroid.CallStatic("addGuideClickCount");
}
void KelmorAndroid::addFreeActivityTimes() {
    kelmorAndroid.CallStatic("addFreeActivityTimes");
}
bool KelmorAndroid::coinLimited() {
    return kelmorAndroid.CallStatic<bool>("coinLimited");
}
bool KelmorAndroid::cashLimited() {
    return kelmorAndroid.CallStatic<bool>("cashLimited");
}

std::string KelmorAndroid::getCurrentDatetime(const std::string& format) {
    return kelmorAndroid.CallStatic<std::string>("getCurrentDatetime", format);
}

void KelmorAndroid::write(const std::string& filename, const std::string& key, const std::string& value) {
    kelmorAndroid.CallStatic("write", filename, key, value);
}
// Without this overload a string literal would go to the bool version, because C++ prefers
// pointer-to-bool over building a std::string.
void KelmorAndroid::write(const std::string& filename, const std::string& key, const char* value) {
    // A null pointer is stored as empty text, since std::string cannot be built from null.
    write(filename, key, std::string(value ? value : ""));
}
void KelmorAndroid::write(const std::string& filename, const std::string& key, bool value) {
    kelmorAndroid.CallStatic("write", filename, key, value);
}
void KelmorAndroid::write(const std::string& filename, const std::string& key, int32_t value) {
    kelmorAndroid.CallStatic("write", filename, key, value);
}
void KelmorAndroid::write(const std::string& filename, const std::string& key, float value) {
    kelmorAndroid.CallStatic("write", filename, key, value);
}
void KelmorAndroid::write(const std::string& filename, const std::string& key, int64_t value) {
    kelmorAndroid.CallStatic("write", filename, key, value);
}

// The default travels with the call, so the choice between it and a stored value is made on the
// Java side. The other read methods do the same.
std::string KelmorAndroid::readString(const std::string& filename, const std::string& key,
                                      const std::string& defaultValue) {
    return kelmorAndroid.CallStatic<std::string>("readString", filename, key, defaultValue);
}
int32_t KelmorAndroid::readInt(const std::string& filename, const std::string& key, int32_t defaultValue) {
    return kelmorAndroid.CallStatic<int32_t>("readInt", filename, key, defaultValue);
}
bool KelmorAndroid::readBoolean(const std::string& filename, const std::string& key, bool defaultValue) {
    return kelmorAndroid.CallStatic<bool>("readBoolean", filename, key, defaultValue);
}
int64_t KelmorAndroid::readLong(const std::string& filename, const std::string& key, int64_t defaultValue) {
    return kelmorAndroid.CallStatic<int64_t>("readLong", filename, key, defaultValue);
}
float KelmorAndroid::readFloat(const std::string& filename, const std::string& key, float defaultValue) {
    return kelmorAndroid.CallStatic<float>("readFloat", filename, key, defaultValue);
}

int64_t KelmorAndroid::GetTimeStampSecond() {
    int64_t millis = engine::GetLocalClock().NowUnixMillis();
    int64_t seconds = millis / 1000;
    int64_t rest = millis % 1000;
    // C++ division truncates toward zero, so times before 1970 leave a negative rest. Here -1500
    // ms gives -1 and -500, corrected to -2 and 500, which puts rest in 0 to 999 for the rounding
    // below.
    if (rest < 0) {
        rest += 1000;
        seconds -= 1;
    }
    // Examples: 2500 ms stays 2 and 3500 ms becomes 4, both even, while 2501 ms becomes 3.
    // Comparing with != 0 also catches negative odd seconds, whose remainder is -1.
    if (rest > 500 || (rest == 500 && seconds % 2 != 0)) ++seconds;
    return seconds;
}
