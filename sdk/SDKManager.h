#pragma once

#include <functional>
#include <string>

#include "sdk/AdvertScene.h"
#include "shell/Singleton.h"

/// The game-facing advert facade. Every request ends in exactly one of its two actions. On failure
/// an organic player gets the caller's failure action and the "No Ads to fill." toast; a campaign
/// player gets the fallback interactive page instead, whose closing counts as success.
class SDKManager : public Framework::Singleton<SDKManager> {
public:
    using Action = std::function<void()>;
    using Toast = std::function<void(const std::string&)>;

    static constexpr const char* kNoFillMessage = "No Ads to fill.";

    /// Starts the SDK, places the interactive-advert icon and starts the advert mediation and the
    /// install attribution. Called once, first in start-up.
    void Init();
    void ShowAD(AdvertScene scene, Action successCallback, Action failCallback);
    /// An interstitial at once: no scene lookup, no cool-down, no replacement page.
    void ShowInterstitialAD(Action successCallback, Action failCallback);
    /// A rewarded advert at once, likewise.
    void ShowRewardAD(Action successCallback, Action failCallback);
    /// Opens an interactive advert page (mode 2, shown once); `successCallback` runs when it is closed.
    /// The page cannot fail, so `failCallback` never runs.
    void OpenURL(const std::string& url, Action successCallback, Action failCallback);

    /// Shows toasts. Until the tips manager takes this over, the default writes the text to the log.
    void SetToast(Toast toast);

    /// The fallback interactive page: the service's "/scene" with the replacement placement as `sk`
    /// and the literal "{gaid}" as `lzdid`, which the SDK fills in.
    const std::string url;

    /// The interactive-advert icon's side, top and left in pixels for a screen of the given size.
    struct IconPlacement {
        int side = 0;
        float top = 0;
        float left = 0;
    };
    static IconPlacement PlaceIcon(int screenWidth, int screenHeight);

private:
    friend class Framework::Singleton<SDKManager>;
    SDKManager();

    enum class Kind { Scene, Interstitial, Rewarded };
    void Request(Kind kind, AdvertScene scene, Action successCallback, Action failCallback);
    void ShowToast(const std::string& text) const;

    Toast _toast;
};
