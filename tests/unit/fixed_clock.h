// A clock that stands still until a test moves it, for what reads the date, the time or the tick
// count. Local time is UTC, so answers do not depend on the machine's time zone.
#pragma once

#include "platform/clock.h"

class FixedClock : public platform::Clock {
  public:
    platform::ClockInstant Now() override { return {seconds, milliseconds}; }
    platform::LocalTime ToLocalTime(int64_t s) override { return platform::UtcBreakdown(s); }
    uint32_t Ticks() override { return ticks; }
    bool Sleep(uint32_t ms, const volatile std::sig_atomic_t*) override {
        ticks += ms;
        return true;
    }

    int64_t seconds = 0;
    int milliseconds = 0;
    uint32_t ticks = 0;
};
