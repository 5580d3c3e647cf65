/*
 * Converts between Unix milliseconds and local calendar time, either through the C library's time
 * zone or with pure arithmetic and a fixed offset. The system clock uses localtime_r and mktime,
 * while the manual clock shifts the instant by its offset and runs the civil-date functions below,
 * so its results do not depend on the device's zone. One process-wide clock, guarded by a mutex,
 * is created on first use and can be replaced. Instants before 1970 are negative, so divisions
 * round down rather than toward zero.
 */
#include "engine/LocalClock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

constexpr int64_t kMillisPerDay = 86'400'000;

// Days since 1970-01-01 for a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of a year that starts on 1 March: 1 January gives (153 * 10 + 2) / 5 + 0 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01, so the
    // epoch date yields 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

LocalDateTime CivilFromMillis(int64_t millis) {
    // Rounds down so the remainder is never negative: -1 ms gives day -1 and remainder 86399999,
    // which is 23:59:59.999.
    int64_t days = millis >= 0 ? millis / kMillisPerDay : -((-millis + kMillisPerDay - 1) / kMillisPerDay);
    int64_t rem = millis - days * kMillisPerDay;
    LocalDateTime t;
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March: 0 is March, 11 is February.
    const unsigned mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(rem / 3'600'000);
    t.minute = static_cast<int>(rem / 60'000 % 60);
    t.second = static_cast<int>(rem / 1000 % 60);
    t.millisecond = static_cast<int>(rem % 1000);
    // The remainder lies in -6..6, and adding 11 (Thursday's 4 plus 7) keeps it positive: day -1
    // gives 10 % 7 = 3, Wednesday.
    t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return t;
}

int64_t MillisFromCivil(const LocalDateTime& t) {
    return DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) * kMillisPerDay +
           (t.hour * 3600LL + t.minute * 60LL + t.second) * 1000LL;
}

class SystemLocalClock final : public LocalClock {
public:
    int64_t NowUnixMillis() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    LocalDateTime ToLocal(int64_t unixMillis) const override {
        // Rounding down keeps the millisecond field in 0..999: -1 ms becomes second -1 and 999 ms.
        std::time_t secs = static_cast<std::time_t>(unixMillis >= 0 ? unixMillis / 1000 : (unixMillis - 999) / 1000);
        std::tm tm{};
        localtime_r(&secs, &tm);
        LocalDateTime t;
        t.year = tm.tm_year + 1900;
        t.month = tm.tm_mon + 1;
        t.day = tm.tm_mday;
        t.hour = tm.tm_hour;
        t.minute = tm.tm_min;
        t.second = tm.tm_sec;
        t.millisecond = static_cast<int>(unixMillis - static_cast<int64_t>(secs) * 1000);
        t.dayOfWeek = tm.tm_wday;
        return t;
    }
    int64_t FromLocal(const LocalDateTime& local) const override {
        std::tm tm{};
        tm.tm_year = local.year - 1900;
        tm.tm_mon = local.month - 1;
        tm.tm_mday = local.day;
        tm.tm_hour = local.hour;
        tm.tm_min = local.minute;
        tm.tm_sec = local.second;
        // A negative value makes mktime work out itself whether daylight saving time applies on
        // that date.
        tm.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&tm)) * 1000;
    }
};

std::mutex gClockLock;
std::shared_ptr<LocalClock> gClock;

}  // namespace

int64_t LocalClock::NowUnixSeconds() const {
    int64_t ms = NowUnixMillis();
    return ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
}

LocalDateTime ManualLocalClock::ToLocal(int64_t unixMillis) const {
    return CivilFromMillis(unixMillis + _offsetMinutes * 60'000LL);
}

int64_t ManualLocalClock::FromLocal(const LocalDateTime& local) const {
    return MillisFromCivil(local) - _offsetMinutes * 60'000LL;
}

std::shared_ptr<LocalClock> MakeSystemLocalClock() { return std::make_shared<SystemLocalClock>(); }

LocalClock& GetLocalClock() {
    std::lock_guard<std::mutex> guard(gClockLock);
    // Creation happens under the lock, so two threads asking first still share one clock.
    if (!gClock) gClock = MakeSystemLocalClock();
    return *gClock;
}

void SetLocalClock(std::shared_ptr<LocalClock> clock) {
    std::lock_guard<std::mutex> guard(gClockLock);
    // Null reinstalls a system clock, so the pointer is never left empty here.
    gClock = clock ? std::move(clock) : MakeSystemLocalClock();
}

}  // namespace engine
