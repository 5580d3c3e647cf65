/*
 * Reads the SDK's identifiers, addresses and class names from the build settings and checks their
 * form. The accessors return what they find unchecked; Validate alone judges the values, using the
 * small text predicates, and reports through the log without stopping anything.
 */
#include "sdk/SDKConst.h"

#include <cctype>
#include <string_view>

#include "shell/BuildSettings.h"
#include "shell/MyLog.h"

namespace {

std::string Setting(std::string_view path) {
    return Framework::BuildSettings::Instance().GetString(path);
}

// Empty text passes, so the callers pair this with a length test.
bool AllOf(std::string_view text, int (*accept)(int)) {
    for (char c : text) {
        // The character tests are undefined for negative values, which a plain char may hold,
        // hence the cast.
        if (!accept(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool IsHex16(std::string_view text) {
    return text.size() == 16 && AllOf(text, [](int c) { return std::isxdigit(c); });
}

bool IsPlacement(std::string_view text) {
    // The length test must come first: front() needs a non-empty view, and substr(1) then leaves
    // 16 characters for IsHex16.
    return text.size() == 17 && text.front() == 'q' && IsHex16(text.substr(1));
}

bool IsSecureAddress(std::string_view text, std::string_view path) {
    // The path may occur anywhere in the text; an empty path asks for the scheme alone.
    return text.starts_with("https://") && (path.empty() || text.find(path) != std::string_view::npos);
}

}  // namespace

std::string SDKConst::Af_id() {
    return Setting("sdk.Af_id");
}
std::string SDKConst::placementId() {
    return Setting("sdk.placementId");
}
std::string SDKConst::ReplaceID() {
    return Setting("sdk.ReplaceID");
}
std::string SDKConst::Max_int_id() {
    return Setting("sdk.Max_int_id");
}
std::string SDKConst::Max_rv_id() {
    return Setting("sdk.Max_rv_id");
}

std::string SDKConst::privacyURL() {
    // The value in the "sdk" section wins; an empty one falls back to the top-level setting of the
    // same name.
    std::string inSection = Setting("sdk.privacyURL");
    return inSection.empty() ? Setting("privacyURL") : inSection;
}

std::string SDKConst::termsURL() {
    std::string inSection = Setting("sdk.termsURL");
    return inSection.empty() ? Setting("termsURL") : inSection;
}

std::string SDKConst::interactiveAdHost() {
    // SDKManager appends "/scene" to the result, so all trailing slashes go: "host//" becomes
    // "host".
    std::string host = Setting("sdk.interactiveAdHost");
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

std::string SDKConst::Package() {
    return Setting("sdk.package");
}

std::string SDKConst::FacadeClassName() {
    return Package() + "." + Framework::BuildSettings::Instance().GetString("sdk.facadeClass", "KelmorSDK");
}

std::string SDKConst::LogClassName() {
    // With package "a.b" and no sdk.logClass this gives "a.b.log.KelmorLog".
    return Package() + ".log." + Framework::BuildSettings::Instance().GetString("sdk.logClass", "KelmorLog");
}

bool SDKConst::Validate() {
    bool sound = true;
    auto check = [&](const char* name, const std::string& value, bool wellFormed) {
        // An empty value is reported as missing whatever wellFormed says. The remaining checks
        // still run after a fault, so one run lists them all.
        if (value.empty() || !wellFormed) {
            Framework::MyLog::LogError(std::string("SDK build setting ") + name +
                                       (value.empty() ? " is missing" : " is malformed"));
            sound = false;
        }
    };
    std::string afId = Af_id();
    check("Af_id", afId, afId.size() == 22 && AllOf(afId, [](int c) { return std::isalnum(c); }));
    check("placementId", placementId(), IsPlacement(placementId()));
    check("ReplaceID", ReplaceID(), IsPlacement(ReplaceID()));
    check("Max_int_id", Max_int_id(), IsHex16(Max_int_id()));
    check("Max_rv_id", Max_rv_id(), IsHex16(Max_rv_id()));
    check("privacyURL", privacyURL(), IsSecureAddress(privacyURL(), "/privacy/"));
    check("termsURL", termsURL(), IsSecureAddress(termsURL(), "/termsofuse/"));
    check("interactiveAdHost", interactiveAdHost(), IsSecureAddress(interactiveAdHost(), ""));
    check("package", Package(), true);
    return sound;
}
