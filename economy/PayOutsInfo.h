#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/JobHandle.h"
#include "engine/Random.h"
#include "engine/Tween.h"

namespace engine {
class Preferences;
namespace ui {
class Text;
}
}  // namespace engine

/// The cash-out screen's total of all payouts, which grows on its own every 3,000 to 4,000
/// seconds and survives restarts in the preference "AllCashText", and its ticker of made-up
/// withdrawals, renewed every 30 seconds. Both keep running while the screen is hidden.
class PayOutsInfo : public engine::Cloneable<PayOutsInfo> {
public:
    static constexpr const char* kPreferenceKey = "AllCashText";

    /// Shows the total; may be null.
    engine::ui::Text* AllCashText = nullptr;
    /// Shows the ticker line; may be null.
    engine::ui::Text* MessageText = nullptr;
    /// The total in hundreds of cash units.
    int32_t AllCashNum = 0;
    /// The running growth wait; none when no wait runs.
    engine::JobHandle c;

    /// Registers the type and its two labels for prefab layouts.
    static void RegisterType();

    PayOutsInfo() = default;
    PayOutsInfo(const PayOutsInfo& other);
    ~PayOutsInfo() override;

    /// What becoming visible does: reads (or first draws and stores) the total, shows it, starts
    /// the growth wait unless one runs, and renews the ticker.
    void Show();
    /// The last ticker line.
    const std::string& Message() const { return _message; }

    /// "$" and `allCashNum` × 100, grouped.
    static std::string AllCashTextOf(int64_t allCashNum);
    /// "USER{0}****{1} HAS JUST WITHRAWN ${2}" with random digits and 1,000 or 2,000.
    static std::string MakeTickerMessage(engine::Random& random);

    /// Where the total is kept (the game's preferences unless a test installs others).
    void SetPreferences(engine::Preferences* preferences) { _preferences = preferences; }
    void SetRandom(engine::Random* random) { _random = random ? random : &engine::Random::Global(); }

protected:
    void OnEnable() override { Show(); }
    void OnDestroy() override { StopAll(); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Preferences& Prefs() const;
    void StartWait();
    void Grow();
    void UpdateTicker();
    void ShowTotal(int64_t allCashNum);
    void StopAll();

    engine::Preferences* _preferences = nullptr;
    engine::Random* _random = &engine::Random::Global();
    engine::JobHandle _tickerJob;
    engine::Tween _countTween;
    std::string _message;
};
