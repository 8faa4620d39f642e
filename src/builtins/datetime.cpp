// DATE and TIME. Both read the clause clock of the current activation, so every call within
// one clause sees the same second; only DATE('B') and the fraction of TIME('L') read the clock
// afresh. The texts are built here from the clock's breakdown and fixed English names: no
// strftime, whose flags and names depend on the platform and the locale.
#include <cstdint>
#include <ctime>

#include "builtins/builtin_bodies.h"
#include "builtins/builtin_support.h"
#include "engine/activation.h"
#include "platform/clock.h"
#include "values/arguments.h"
#include "values/chars.h"

namespace {

char OptionLetter(const ValueList& args) {
    if (!IsGivenAt(args, 0) || args[0].empty()) return 0;
    return UpperByte(args[0][0]);
}

// The second of the clause being run, the same for every DATE and TIME in it: the first one
// reads the clock and keeps it in the activation (the run loop clears it for each clause).
// Outside every activation the clock is read now.
int64_t ClauseSeconds() {
    ActivationContext* activation = CurrentActivation;
    if (activation == nullptr) return platform::CurrentClock().Now().seconds;
    if (activation->clauseClock == 0)
        activation->clauseClock = static_cast<std::time_t>(platform::CurrentClock().Now().seconds);
    return static_cast<int64_t>(activation->clauseClock);
}

int TwoDigits(int n) {
    return n % 100;
}

}  // namespace

void BuiltinDate(Value& result, ValueList& args) {
    const char option = OptionLetter(args);
    platform::Clock& clock = platform::CurrentClock();
    if (option == 'B') {
        const platform::LocalTime today = clock.ToLocalTime(clock.Now().seconds);
        result = IntegerToValue(DayNumber(today.dayOfYear - 1, today.year));
        return;
    }
    const platform::LocalTime t = clock.ToLocalTime(ClauseSeconds());
    Value text;
    switch (option) {
        case 'D':
            FormatString(text, "%d", t.dayOfYear);
            break;
        case 'E':
            FormatString(text, "%02d/%02d/%02d", t.day, t.month, TwoDigits(t.year));
            break;
        case 'M':
            text = platform::MonthName(t.month);
            break;
        case 'O':
            FormatString(text, "%02d/%02d/%02d", TwoDigits(t.year), t.month, t.day);
            break;
        case 'S':
            FormatString(text, "%04d%02d%02d", t.year, t.month, t.day);
            break;
        case 'U':
            FormatString(text, "%02d/%02d/%02d", t.month, t.day, TwoDigits(t.year));
            break;
        case 'W':
            text = platform::WeekdayName(t.weekday);
            break;
        default:  // N, or no option
            FormatString(text, "%d %s %04d", t.day, platform::MonthAbbreviation(t.month), t.year);
            break;
    }
    result = std::move(text);
}

void BuiltinTime(Value& result, ValueList& args) {
    const char option = OptionLetter(args);
    if (option == 'E' || option == 'R') {
        Value elapsed;
        if (CurrentActivation == nullptr) {
            elapsed = "0";
        } else if (option == 'E') {
            CurrentActivation->ElapsedTimeText(elapsed);
        } else {
            CurrentActivation->ResetElapsedTime(elapsed);
        }
        result = std::move(elapsed);
        return;
    }
    platform::Clock& clock = platform::CurrentClock();
    const platform::LocalTime t = clock.ToLocalTime(ClauseSeconds());
    Value text;
    switch (option) {
        case 'C': {
            const int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
            FormatString(text, "%d:%02d%s", hour, t.minute, t.hour < 12 ? "am" : "pm");
            break;
        }
        case 'H':
            FormatString(text, "%02d", t.hour);
            break;
        case 'L':
            FormatString(text, "%02d:%02d:%02d.%03d000", t.hour, t.minute, t.second,
                         clock.Now().milliseconds);
            break;
        case 'M':
            FormatString(text, "%d", t.hour * 60 + t.minute);
            break;
        case 'S':
            FormatString(text, "%d", t.hour * 3600 + t.minute * 60 + t.second);
            break;
        default:  // N, or no option
            FormatString(text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
            break;
    }
    result = std::move(text);
}
