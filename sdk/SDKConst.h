#pragma once

#include <string>

/// The build settings the SDK start-up and the advert requests use, read from the build
/// settings file ("sdk" section) on each access; nothing of them is written in code.
class SDKConst {
public:
    /// The attribution service's developer key (22 letters and digits).
    static std::string Af_id();
    /// The interactive-advert icon placement ("q" and 16 hexadecimal digits).
    static std::string placementId();
    /// The interactive-advert placement of the fallback page ("q" and 16 hexadecimal digits).
    static std::string ReplaceID();
    /// The interstitial and rewarded ad units of the advert mediation (16 hexadecimal digits each).
    static std::string Max_int_id();
    static std::string Max_rv_id();
    /// The privacy policy and terms of use pages (secure addresses with the paths "/privacy/",
    /// "/termsofuse/").
    static std::string privacyURL();
    static std::string termsURL();
    /// The interactive-advert service's secure address, without a trailing slash.
    static std::string interactiveAdHost();

    /// The SDK's Java package and its facade and log classes in dotted form.
    static std::string Package();
    static std::string FacadeClassName();
    static std::string LogClassName();

    /// Logs every setting that is missing or not of its expected form; true when all are sound.
    static bool Validate();
};
