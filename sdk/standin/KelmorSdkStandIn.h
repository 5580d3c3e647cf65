#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/bridge/DesktopJavaBackend.h"
#include "sdk/standin/KelmorStandInSettings.h"
#include "sdk/standin/StandInAdvertPresenter.h"

/// A desktop stand-in of the host SDK: the facade class and the log class (with the result classes
/// they hand out) implemented in C++ on a desktop Java backend, under the package named by the build
/// settings. It answers every method of the SDK's call surface with the same Java signature, and
/// simulates the SDK: an advertising id, the advert configuration, organic or campaign attribution,
/// replacement pages, and adverts shown by a presenter whose callbacks go to the game's receivers.
/// The backend's methods keep the stand-in alive. Main thread only.
class KelmorSdkStandIn : public std::enable_shared_from_this<KelmorSdkStandIn> {
public:
    /// One call that reached the stand-in, as the JVM would have matched it.
    struct Call {
        std::string method;
        /// "initMax(java.lang.String, java.lang.String, java.lang.Boolean)".
        std::string signature;
        std::vector<std::string> args;
    };

    /// Defines the SDK's classes on `backend`.
    static std::shared_ptr<KelmorSdkStandIn> Create(
        const std::shared_ptr<engine::DesktopJavaBackend>& backend, KelmorStandInSettings settings);
    /// A stand-in on a fresh desktop backend, which becomes the Java bridge's backend.
    static std::shared_ptr<KelmorSdkStandIn> Install(KelmorStandInSettings settings);

    KelmorStandInSettings& Settings() { return _settings; }
    StandInAdvertPresenter& Presenter() { return _presenter; }

    /// Every facade call, in order.
    const std::vector<Call>& Calls() const { return _calls; }
    std::vector<std::string> CallNames() const;
    /// The setter calls of every recorded analytics event, one list per "log" call.
    const std::vector<std::vector<Call>>& Events() const { return _events; }
    void ClearCalls();
    /// Off for long runs such as benchmarks, where the record would only grow: neither calls nor
    /// analytics events are then kept.
    void SetRecording(bool on) { _recording = on; }

    /// The profile the stand-in keeps (what addCoin/addCash and the counters changed).
    int64_t Coin() const { return _coin; }
    int64_t Cash() const { return _cash; }

    KelmorSdkStandIn(KelmorStandInSettings settings, std::weak_ptr<engine::DesktopJavaBackend> backend);

private:
    using Args = std::span<const engine::JavaValue>;
    using Body = std::function<engine::JavaValue(Args)>;

    void DefineFacade();
    void DefineLogClass();
    void DefineResultClasses();
    void Static(const char* method, const std::string& descriptor, Body body);
    void Record(std::vector<Call>& into, const std::string& method, Args args);

    engine::JavaObject Make(const std::string& className,
                            std::map<std::string, engine::JavaValue, std::less<>> values);
    engine::JavaObject User();
    engine::JavaObject Prize(const char* type, int32_t value, int32_t index);
    engine::JavaObject Page(const StandInPage& page);
    bool Fills();
    std::string FormatNow(const std::string& pattern) const;

    std::string Class(const char* simpleName) const;

    KelmorStandInSettings _settings;
    std::weak_ptr<engine::DesktopJavaBackend> _backend;
    std::string _package;
    StandInAdvertPresenter _presenter;
    engine::Random _random;
    std::vector<Call> _calls;
    std::vector<std::vector<Call>> _events;
    std::map<std::string, engine::JavaValue> _store;
    bool _recording = true;
    int64_t _coin = 0;
    int64_t _cash = 0;
    int32_t _life = 0;
    int32_t _openCount = 0;
    std::map<std::string, int32_t> _counters;
};
