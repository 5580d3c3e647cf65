#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "engine/bridge/JavaClass.h"
#include "sdk/AdvertConfig.h"
#include "sdk/AdvertScene.h"
#include "sdk/AppLuckConfig.h"
#include "sdk/InteractiveAdSlots.h"
#include "sdk/KelmorUser.h"
#include "sdk/MaxAdvertSlots.h"
#include "sdk/RewardPrizeDto.h"
#include "sdk/RewardResult.h"
#include "sdk/RewardedAdvertSlots.h"
#include "shell/Singleton.h"

class KelmorLog;

/// The game's only door to the host SDK: each operation calls the static method of the SDK's facade
/// class of the same name through the Java bridge, with the Java argument types its signature expects.
/// The SDK's callbacks arrive as messages to four receiver objects that the constructor creates.
/// Main thread only.
class KelmorAndroid : public Framework::Singleton<KelmorAndroid> {
public:
    using Action = std::function<void()>;

    /// Starts the SDK. True when it answered with an object; the first success also fetches the
    /// advert and interactive-advert configurations, which later calls keep.
    bool init(bool needLife, int32_t piece);
    std::string GetGaid();
    /// True for an install attributed to a campaign.
    bool isNotOrganicUser();
    void initAppLuck(const std::string& placementId, int32_t width, int32_t height, float top, float left);
    void initMax(const std::string& int_id, const std::string& rv_id, bool debug);
    void initAppsFlyer(const std::string& key, bool debug);
    void initTenjin(const std::string& tenjinKey);
    void sendTenjinEvent(const std::string& eventName);
    void initBranch(bool test);
    /// The SDK's player profile; nullopt when the SDK has none.
    std::optional<KelmorUser> getKelmorUser();
    /// Records one analytics event; no record means no call.
    void log(const KelmorLog* record);

    /// The configured advert type of a scene ("INT" or a rewarded type); empty before init.
    std::string getAdvertTypeByScene(AdvertScene scene);
    /// Shows the scene's advert. Exactly one of the two actions runs later; before a successful
    /// init the request fails at once.
    void showMaxAdvert(AdvertScene scene, Action successed, Action failed);
    /// "INT": the SDK's interstitial replacement page if any, else an interstitial, or a rewarded
    /// advert while the interstitial cools down. Other types: the rewarded replacement page if any,
    /// else a rewarded advert. A replacement page drops `failed`.
    void showMaxAdvertByType(const std::string& type, Action successed, Action failed);
    void showMaxInterstitialAd(Action successed, Action failed);
    void showMaxRewardedAd(Action successed, Action failed);
    /// Opens an interactive advert page; `successed` runs when it is closed.
    void openUrl(const std::string& url, int32_t mode, int32_t times, Action successed);
    void openCashPage();
    void openActivityPage();
    void openGM();

    RewardResult computeReward(bool isLarge);
    RewardResult computeRewardWithoutDayConfig(bool isLarge);
    RewardPrizeDto reward();
    RewardPrizeDto rewardPiece(bool isLarge);
    RewardPrizeDto rewardCoin(bool isLarge);
    RewardPrizeDto rewardCash(bool isLarge);

    void addCoin(int32_t coin);
    void addCash(int64_t cash);
    void addLife(int32_t life);
    void addPLev();
    void addULev();
    void addPlayCount();
    void addGuideClickCount();
    void addFreeActivityTimes();
    bool coinLimited();
    bool cashLimited();

    /// The current local date and time written with a Java date pattern such as "MM/dd/yyyy HH:mm:ss".
    std::string getCurrentDatetime(const std::string& format);

    void write(const std::string& filename, const std::string& key, const std::string& value);
    void write(const std::string& filename, const std::string& key, const char* value);
    void write(const std::string& filename, const std::string& key, bool value);
    void write(const std::string& filename, const std::string& key, int32_t value);
    void write(const std::string& filename, const std::string& key, float value);
    void write(const std::string& filename, const std::string& key, int64_t value);
    std::string readString(const std::string& filename, const std::string& key,
                           const std::string& defaultValue);
    int32_t readInt(const std::string& filename, const std::string& key, int32_t defaultValue);
    bool readBoolean(const std::string& filename, const std::string& key, bool defaultValue);
    int64_t readLong(const std::string& filename, const std::string& key, int64_t defaultValue);
    float readFloat(const std::string& filename, const std::string& key, float defaultValue);

    /// Whole seconds since 1970-01-01 UTC on the local clock, rounded to the nearest (halves to even).
    static int64_t GetTimeStampSecond();

    const std::optional<AdvertConfig>& GetAdvertConfig() const { return advertConfig; }
    const std::optional<AppLuckConfig>& GetAppLuckConfig() const { return appLuckConfig; }
    /// When the last interstitial was requested (0 before the first).
    int64_t GetLastIntTime() const { return lastIntTime; }
    const engine::JavaClass& FacadeClass() const { return kelmorAndroid; }

    /// The receivers' pending actions (KelMorMaxEvents, KelMorMaxRewardedEvents, KelMorAppLuckEvents).
    MaxAdvertSlots& InterstitialSlots() { return *_interstitialSlots; }
    RewardedAdvertSlots& RewardedSlots() { return *_rewardedSlots; }
    InteractiveAdSlots& InteractiveSlots() { return *_interactiveSlots; }
    /// Creates again any receiver object that has been destroyed (a whole-scene reset).
    void EnsureReceivers();

private:
    friend class Framework::Singleton<KelmorAndroid>;
    KelmorAndroid();

    void OpenReplacement(const ReplaceConfig& page, Action successed);
    RewardPrizeDto PrizeFrom(const char* method, std::optional<bool> isLarge);
    /// Runs a request's failure at once (the SDK will never call back for it).
    static void FailNow(const Action& failed, const char* why);

    engine::JavaClass kelmorAndroid;
    std::optional<AdvertConfig> advertConfig;
    std::optional<AppLuckConfig> appLuckConfig;
    int64_t lastIntTime = 0;

    std::shared_ptr<MaxAdvertSlots> _interstitialSlots;
    std::shared_ptr<RewardedAdvertSlots> _rewardedSlots;
    std::shared_ptr<InteractiveAdSlots> _interactiveSlots;
    std::array<engine::Ref<engine::GameObject>, 4> _receivers;
};
