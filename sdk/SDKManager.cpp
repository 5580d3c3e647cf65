/*
 * Starts the SDK's services and turns the game's advert requests into KelmorAndroid calls. The
 * three Show methods funnel into Request, which wraps the caller's failure action before handing
 * it over: with the toast for an organic player, with the opening of the fallback page for a
 * campaign player.
 */
#include "sdk/SDKManager.h"

#include "engine/Platform.h"
#include "sdk/KelmorAndroid.h"
#include "sdk/SDKConst.h"
#include "shell/MyLog.h"

using Framework::MyLog;

namespace {

std::string FallbackUrl() {
    return SDKConst::interactiveAdHost() + "/scene?sk=" + SDKConst::ReplaceID() + "&lzdid={gaid}";
}

}  // namespace

// url is built once, here, so the build settings must be ready before the singleton is first used.
SDKManager::SDKManager() : url(FallbackUrl()), _toast([](const std::string& text) { MyLog::Log(text); }) {}

// The icon is centred horizontally, with its top one and a half sides above the bottom edge. On a
// 1080 by 1920 screen the side is 162, top is 1920 - 243 = 1677 and left is 540 - 81 = 459.
SDKManager::IconPlacement SDKManager::PlaceIcon(int screenWidth, int screenHeight) {
    // Single precision throughout, as the platform computes it; the side is truncated first and
    // top and left are derived from the whole-number side.
    IconPlacement p;
    p.side = static_cast<int>(static_cast<float>(screenWidth) * 0.15f);
    float side = static_cast<float>(p.side);
    p.top = static_cast<float>(screenHeight) - 1.5f * side;
    p.left = static_cast<float>(screenWidth) * 0.5f - side * 0.5f;
    return p;
}

void SDKManager::Init() {
    // The result is not used: faulty settings are logged and start-up goes on.
    SDKConst::Validate();
    KelmorAndroid& sdk = KelmorAndroid::Instance();
    sdk.init(false, 6);
    IconPlacement icon = PlaceIcon(engine::Platform::ScreenWidth(), engine::Platform::ScreenHeight());
    sdk.initAppLuck(SDKConst::placementId(), icon.side, icon.side, icon.top, icon.left);
    sdk.initMax(SDKConst::Max_int_id(), SDKConst::Max_rv_id(), false);
    sdk.initAppsFlyer(SDKConst::Af_id(), false);
}

void SDKManager::SetToast(Toast toast) {
    _toast = std::move(toast);
}

void SDKManager::ShowToast(const std::string& text) const {
    if (_toast) _toast(text);
}

void SDKManager::ShowAD(AdvertScene scene, Action successCallback, Action failCallback) {
    Request(Kind::Scene, scene, std::move(successCallback), std::move(failCallback));
}

void SDKManager::ShowInterstitialAD(Action successCallback, Action failCallback) {
    // The scene is a filler here, since Request reads it only for Kind::Scene.
    Request(Kind::Interstitial, AdvertScene::treasure, std::move(successCallback), std::move(failCallback));
}

void SDKManager::ShowRewardAD(Action successCallback, Action failCallback) {
    Request(Kind::Rewarded, AdvertScene::treasure, std::move(successCallback), std::move(failCallback));
}

void SDKManager::Request(Kind kind, AdvertScene scene, Action successCallback, Action failCallback) {
    KelmorAndroid& sdk = KelmorAndroid::Instance();
    Action failed = [failCallback = std::move(failCallback)] {
        if (failCallback) failCallback();
        // The toast handler is looked up when the advert fails, so one set after the request is
        // still used.
        SDKManager::Instance().ShowToast(kNoFillMessage);
    };
    // The player's kind is asked at request time, not at failure time. The new action captures the
    // old `failed` by value before the assignment, so it does not refer to itself, and it copies
    // successCallback because the switch below moves that away.
    if (sdk.isNotOrganicUser()) {
        // A campaign player's failed advert becomes the fallback page; closing it is a success.
        failed = [page = url, successCallback, failed] {
            SDKManager::Instance().OpenURL(page, successCallback, failed);
        };
    }
    switch (kind) {
        case Kind::Scene:
            sdk.showMaxAdvert(scene, std::move(successCallback), std::move(failed));
            break;
        case Kind::Interstitial:
            sdk.showMaxInterstitialAd(std::move(successCallback), std::move(failed));
            break;
        case Kind::Rewarded:
            sdk.showMaxRewardedAd(std::move(successCallback), std::move(failed));
            break;
    }
}

// The unnamed failure action is dropped, so the `failed` that Request passes in is not run.
void SDKManager::OpenURL(const std::string& pageUrl, Action successCallback, Action) {
    KelmorAndroid::Instance().openUrl(pageUrl, 2, 1, std::move(successCallback));
}
