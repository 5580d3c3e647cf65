/*
 * Keeps a stored payout total and a ticker line going through two self-renewing timers. Show loads
 * the total and starts both; afterwards Grow raises, animates and saves the total and queues its
 * own next run, while UpdateTicker queues the next line only as long as the growth wait runs.
 * StopAll ends both chains and the count animation.
 */
#include "economy/PayOutsInfo.h"

#include <algorithm>
#include <limits>

#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/Scheduler.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace {

constexpr double kTickerSeconds = 30;

}  // namespace

void PayOutsInfo::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<PayOutsInfo>("PayOutsInfo")
        .Bind("AllCashText", &PayOutsInfo::AllCashText)
        .Bind("MessageText", &PayOutsInfo::MessageText);
}

// Job handles, the tween and the ticker line are left out: they belong to the source object, and
// the copy starts its own waits when Show runs on it.
PayOutsInfo::PayOutsInfo(const PayOutsInfo& other)
    : engine::Cloneable<PayOutsInfo>(other),
      AllCashText(other.AllCashText),
      MessageText(other.MessageText),
      AllCashNum(other.AllCashNum),
      _preferences(other._preferences),
      _random(other._random) {}

PayOutsInfo::~PayOutsInfo() {
    // The waits call back into this object, so none may outlive it.
    StopAll();
}

void PayOutsInfo::RemapReferences(const engine::CloneMap& map) {
    AllCashText = map.Remap(AllCashText);
    MessageText = map.Remap(MessageText);
}

engine::Preferences& PayOutsInfo::Prefs() const {
    return _preferences ? *_preferences : engine::Preferences::Instance();
}

void PayOutsInfo::Show() {
    engine::Preferences& prefs = Prefs();
    AllCashNum = prefs.HasKey(kPreferenceKey) ? prefs.GetInt(kPreferenceKey, 0) : _random->Range(8000, 40000);
    prefs.SetInt(kPreferenceKey, AllCashNum);
    // A count still running from Grow would go on writing its intermediate values over the total
    // shown next.
    _countTween.Kill();
    ShowTotal(AllCashNum);
    // Without this check each return to the screen would restart the wait and put off the growth.
    // It also has to come before UpdateTicker, which tests the same handle.
    if (!c.IsRunning()) StartWait();
    UpdateTicker();
}

void PayOutsInfo::StartWait() {
    const int seconds = _random->Range(3000, 4000);
    c = engine::Scheduler::Instance().DelayAction(this, seconds, [this] { Grow(); });
}

void PayOutsInfo::Grow() {
    const int32_t oldNum = AllCashNum;
    // The sum is taken in 64 bits and then capped, so a total near the int32 limit stops there
    // instead of wrapping to a negative number.
    const int64_t grown = static_cast<int64_t>(AllCashNum) + _random->Range(100, 500);
    AllCashNum = static_cast<int32_t>(std::min<int64_t>(grown, std::numeric_limits<int32_t>::max()));
    _countTween.Kill();
    // The animation starts from the captured old value because AllCashNum already holds the new
    // one.
    _countTween = engine::Tween::To<int>([oldNum] { return static_cast<int>(oldNum); },
                                         [this](int value) { ShowTotal(value); }, AllCashNum, 1.0f)
                      .SetOwner(this);
    // The new total is saved at once, so closing the game during the one-second count loses
    // nothing.
    Prefs().SetInt(kPreferenceKey, AllCashNum);
    StartWait();
}

void PayOutsInfo::UpdateTicker() {
    _message = MakeTickerMessage(*_random);
    if (MessageText) MessageText->SetText(_message);
    // One ticker at a time: showing the screen again replaces the pending renewal.
    _tickerJob.Stop();
    if (c.IsRunning())
        _tickerJob =
            engine::Scheduler::Instance().DelayAction(this, kTickerSeconds, [this] { UpdateTicker(); });
}

void PayOutsInfo::ShowTotal(int64_t allCashNum) {
    if (AllCashText) AllCashText->SetText(AllCashTextOf(allCashNum));
}

void PayOutsInfo::StopAll() {
    c.Stop();
    c = engine::JobHandle();
    _tickerJob.Stop();
    _countTween.Kill();
}

std::string PayOutsInfo::AllCashTextOf(int64_t allCashNum) {
    // The product is 64-bit, since a large int32 total times 100 would not fit in 32 bits; a total
    // of 8,000 reads "$800,000".
    return "$" + engine::Platform::FormatNumber(static_cast<double>(allCashNum * 100), "N0");
}

std::string PayOutsInfo::MakeTickerMessage(engine::Random& random) {
    const int user = random.Range(10, 999);
    const int tail = random.Range(10, 9999);
    const int amount = random.Range(1, 3) * 1000;
    return "USER" + std::to_string(user) + "****" + std::to_string(tail) + " HAS JUST WITHRAWN $" +
           engine::Platform::FormatNumber(amount, "N0");
}
