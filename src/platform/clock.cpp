/*
 * Supplies wall-clock time, local and UTC calendar breakdowns, a millisecond tick count and an
 * interruptible pause. Callers reach the clock through one shared pointer, which starts at the
 * built-in system clock and can be redirected to another. The local breakdown comes from the C
 * library and falls back to the UTC arithmetic when that fails. Month and weekday names need no
 * clock.
 */
#include "platform/clock.h"

#include <time.h>

#include <cerrno>
#include <chrono>

namespace platform {

namespace {

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kWeekdayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};

// Rounds towards minus infinity for a positive b, where C++ division truncates towards zero, so
// instants before 1970 leave a remainder that is not negative: -1 ms becomes second -1 and
// millisecond 999.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

bool IsLeapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

class SystemClock final : public Clock {
  public:
    ClockInstant Now() override {
        using namespace std::chrono;
        const int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        ClockInstant instant;
        instant.seconds = FloorDiv(ms, 1000);
        instant.milliseconds = static_cast<int>(ms - instant.seconds * 1000);
        return instant;
    }

    LocalTime ToLocalTime(int64_t seconds) override {
        const time_t t = static_cast<time_t>(seconds);
        struct tm parts {};
        // localtime_r returns null when the year does not fit tm_year; UTC then stands in for
        // local time.
        if (localtime_r(&t, &parts) == nullptr) return UtcBreakdown(seconds);
        LocalTime local;
        local.year = parts.tm_year + 1900;
        local.month = parts.tm_mon + 1;
        local.day = parts.tm_mday;
        local.hour = parts.tm_hour;
        local.minute = parts.tm_min;
        local.second = parts.tm_sec;
        local.dayOfYear = parts.tm_yday + 1;
        local.weekday = parts.tm_wday;
        return local;
    }

    uint32_t Ticks() override {
        using namespace std::chrono;
        // The cast keeps the low 32 bits; unsigned subtraction of two readings still gives the
        // elapsed time across a wrap.
        return static_cast<uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }

    bool Sleep(uint32_t milliseconds, const volatile std::sig_atomic_t* interrupt) override {
        // Short slices: a halt signal that lands just before a slice begins is still seen soon.
        constexpr uint32_t kSliceMs = 100;
        uint32_t left = milliseconds;
        while (left > 0) {
            if (interrupt && *interrupt) return false;
            const uint32_t slice = left < kSliceMs ? left : kSliceMs;
            struct timespec wanted {};
            wanted.tv_sec = 0;
            wanted.tv_nsec = static_cast<long>(slice) * 1000000L;
            struct timespec remaining {};
            // After a signal that left the flag at zero, the slice resumes for the time remaining;
            // another error ends the slice.
            while (nanosleep(&wanted, &remaining) != 0 && errno == EINTR) {
                if (interrupt && *interrupt) return false;
                wanted = remaining;
            }
            left -= slice;
        }
        // Catches a flag raised during the last slice, and gives the answer for a pause of zero.
        return !(interrupt && *interrupt);
    }
};

SystemClock systemClock;
Clock* current = &systemClock;

}  // namespace

Clock& CurrentClock() {
    return *current;
}

void SetClock(Clock* clock) {
    current = clock ? clock : &systemClock;
}

LocalTime UtcBreakdown(int64_t seconds) {
    const int64_t days = FloorDiv(seconds, 86400);
    const int64_t inDay = seconds - days * 86400;
    LocalTime t;
    t.hour = static_cast<int>(inDay / 3600);
    t.minute = static_cast<int>(inDay % 3600 / 60);
    t.second = static_cast<int>(inDay % 60);
    // 1 January 1970 was a Thursday.
    t.weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);
    // Days to a civil date, counted in 400-year eras from 1 March of year 0.
    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t dayOfEra = z - era * 146097;
    // Leap days are taken out before dividing by 365; the last term keeps day 146096, the end of
    // an era, in year 399 instead of 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfMarchYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0, so the leap day falls at the end of the year. 1 January 1970
    // has dayOfMarchYear 306, which gives mp 10, day 1 and month 1.
    const int64_t mp = (5 * dayOfMarchYear + 2) / 153;
    const int64_t day = dayOfMarchYear - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close a March-based year that began in the previous calendar year,
    // hence the 1.
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    t.year = static_cast<int>(year);
    t.month = static_cast<int>(month);
    t.day = static_cast<int>(day);
    static constexpr int kDaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // For 1 March 2024 this is 59 + 1 + 1 = 61.
    t.dayOfYear =
        kDaysBeforeMonth[month - 1] + static_cast<int>(day) + (month > 2 && IsLeapYear(year) ? 1 : 0);
    return t;
}

const char* MonthName(int month) {
    return month >= 1 && month <= 12 ? kMonthNames[month - 1] : "";
}

const char* MonthAbbreviation(int month) {
    return month >= 1 && month <= 12 ? kMonthAbbreviations[month - 1] : "";
}

const char* WeekdayName(int weekday) {
    return weekday >= 0 && weekday <= 6 ? kWeekdayNames[weekday] : "";
}

}  // namespace platform
