// The clock the interpreter reads: the current instant, its local date and time, a millisecond
// tick count and a pause that a halt request cuts short. Tests put a clock of their own in place
// of the system's, so that nothing that formats dates and times depends on the wall clock.
#pragma once

#include <csignal>
#include <cstdint>

namespace platform {

struct ClockInstant {
    int64_t seconds = 0;   // since 1 January 1970, UTC
    int milliseconds = 0;  // 0 to 999 within that second
};

// A broken-down calendar time. Names come from the fixed English tables below, never from the
// locale.
struct LocalTime {
    int year = 1970;
    int month = 1;      // 1 to 12
    int day = 1;        // 1 to 31
    int hour = 0;       // 0 to 23
    int minute = 0;     // 0 to 59
    int second = 0;     // 0 to 60 (a leap second)
    int dayOfYear = 1;  // 1 to 366
    int weekday = 4;    // 0 Sunday to 6 Saturday
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual ClockInstant Now() = 0;
    // The local date and time of an instant in whole seconds.
    virtual LocalTime ToLocalTime(int64_t seconds) = 0;
    // Milliseconds from an arbitrary start; wraps after 2^32.
    virtual uint32_t Ticks() = 0;
    // Pauses for the milliseconds given. Returns false, early, once *interrupt is non-zero
    // (it is looked at before the pause and at least every tenth of a second during it);
    // null means the pause cannot be interrupted.
    virtual bool Sleep(uint32_t milliseconds, const volatile std::sig_atomic_t* interrupt) = 0;
};

// The clock in use: the system's unless a test set another.
Clock& CurrentClock();
// Null puts the system's clock back. The clock is not owned.
void SetClock(Clock* clock);

// The calendar breakdown of an instant in UTC, by arithmetic alone (proleptic Gregorian).
LocalTime UtcBreakdown(int64_t seconds);

// "January" ... "December", "Jan" ... "Dec" (month 1 to 12), "Sunday" ... "Saturday"
// (weekday 0 to 6); "" outside the range.
const char* MonthName(int month);
const char* MonthAbbreviation(int month);
const char* WeekdayName(int weekday);

}  // namespace platform
