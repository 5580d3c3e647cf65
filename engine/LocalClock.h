#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// A calendar date and time in the device's local time zone.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 4;  // Sunday = 0 .. Saturday = 6
};

/// The device's wall clock and time zone. Injectable so tests can pin "now" and the zone.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    /// Milliseconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t NowUnixMillis() const = 0;
    /// Converts an instant to local calendar time.
    virtual LocalDateTime ToLocal(int64_t unixMillis) const = 0;
    /// Converts a local calendar time (milliseconds and weekday ignored) back to an instant.
    virtual int64_t FromLocal(const LocalDateTime& local) const = 0;

    int64_t NowUnixSeconds() const;
    LocalDateTime Now() const { return ToLocal(NowUnixMillis()); }
};

/// The process-wide local clock (the system clock unless a test installed another).
LocalClock& GetLocalClock();
void SetLocalClock(std::shared_ptr<LocalClock> clock);

/// Real time, in the zone the C library reports (honours TZ).
std::shared_ptr<LocalClock> MakeSystemLocalClock();
/// A clock that stands still at `unixMillis` until moved, in a zone with a fixed UTC offset.
class ManualLocalClock : public LocalClock {
public:
    ManualLocalClock(int64_t unixMillis, int utcOffsetMinutes) : _now(unixMillis), _offsetMinutes(utcOffsetMinutes) {}
    void SetUtcOffsetMinutes(int minutes) { _offsetMinutes = minutes; }
    void SetNow(int64_t unixMillis) { _now = unixMillis; }
    void Advance(int64_t millis) { _now += millis; }
    int64_t NowUnixMillis() const override { return _now; }
    LocalDateTime ToLocal(int64_t unixMillis) const override;
    int64_t FromLocal(const LocalDateTime& local) const override;

private:
    int64_t _now;
    int _offsetMinutes;
};

}  // namespace engine
