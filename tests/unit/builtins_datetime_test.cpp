// DATE and TIME against a clock the tests set, never the wall clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activation_test_support.h"
#include "builtin_case_helper.h"
#include "fixed_clock.h"

namespace {

// Instants are seconds since 1970 in UTC. This one is midnight of that day, 1709596800, plus 50709
// seconds.
constexpr int64_t kTuesday5March2024At140509 = 1709647509;
constexpr int64_t kMonday1January2001At0030 = 978309000;

// Gives each test its own settable clock and installs it as the platform's clock for the length of
// the test.
class DateTimeTest : public ActivationFixture {
  protected:
    void SetUp() override {
        ActivationFixture::SetUp();
        platform::SetClock(&clock);
    }
    void TearDown() override {
        // The clock is a member of the fixture, so the platform must let go of its address before
        // the fixture is destroyed.
        platform::SetClock(nullptr);
        ActivationFixture::TearDown();
    }

    // The run loop's step before each clause: the clause clock takes the clock's second.
    void StartClause(TestActivation& activation) { activation.clauseClock = clock.Now().seconds; }

    // Calls a body directly and returns its text. The activation is not passed in: DATE and TIME
    // find the current one themselves, so a TestActivation has to be alive when this runs.
    static std::string Call(BuiltinBody body, const std::vector<std::string>& args) {
        ValueList list = MakeArguments(args);
        Value result;
        body(result, list);
        return result.str();
    }

    FixedClock clock;
};

// January and February of a leap year have 31 + 29 = 60 days, so 5 March is day 65.
TEST_F(DateTimeTest, DateAnswersEveryOptionForOneInstant) {
    TestActivation program;
    clock.seconds = kTuesday5March2024At140509;
    StartClause(program);
    ExpectResults({
        {"B", BuiltinDate, {"B"}, "738949"},
        {"D", BuiltinDate, {"D"}, "65"},
        {"E", BuiltinDate, {"E"}, "05/03/24"},
        {"M", BuiltinDate, {"M"}, "March"},
        {"N", BuiltinDate, {"N"}, "5 Mar 2024"},
        {"O", BuiltinDate, {"O"}, "24/03/05"},
        {"S", BuiltinDate, {"S"}, "20240305"},
        {"U", BuiltinDate, {"U"}, "03/05/24"},
        {"W", BuiltinDate, {"W"}, "Tuesday"},
        {"no option", BuiltinDate, {}, "5 Mar 2024"},
        {"omitted option", BuiltinDate, {kOmitted}, "5 Mar 2024"},
        {"empty option", BuiltinDate, {""}, "5 Mar 2024"},
        {"only the first letter counts", BuiltinDate, {"normal"}, "5 Mar 2024"},
        {"lower case", BuiltinDate, {"weekday"}, "Tuesday"},
    });
}

// D and N write the day number bare, while E and S keep two digits for it.
TEST_F(DateTimeTest, DateKeepsNoLeadingZeroForTheDayNumbers) {
    TestActivation program;
    clock.seconds = 1704445500;  // Friday 5 January 2024, 09:05
    StartClause(program);
    ExpectResults({
        {"D", BuiltinDate, {"D"}, "5"},
        {"N", BuiltinDate, {"N"}, "5 Jan 2024"},
        {"E", BuiltinDate, {"E"}, "05/01/24"},
        {"S", BuiltinDate, {"S"}, "20240105"},
    });
    // The last day of a leap year is the largest day number D can give.
    clock.seconds = 1735646400;  // 31 December 2024, a leap year
    StartClause(program);
    ExpectResults({{"D", BuiltinDate, {"D"}, "366"}, {"M", BuiltinDate, {"M"}, "December"}});
}

TEST_F(DateTimeTest, BaseDateOfTheFirstDayOf2001) {
    TestActivation program;
    clock.seconds = kMonday1January2001At0030;
    StartClause(program);
    // The base date counts whole days since 1 January of the year 1. The 2000 years before this
    // date hold 2000 * 365 days and 485 leap days, which makes 730485.
    EXPECT_EQ(Call(BuiltinDate, {"B"}), "730485");
    EXPECT_EQ(Call(BuiltinDate, {"W"}), "Monday");
}

TEST_F(DateTimeTest, BaseDateModuloSevenAgreesWithTheWeekday) {
    // The list starts with Monday because a base date divisible by seven is a Monday: 730485 is 7
    // * 104355.
    static const char* const kFromMonday[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                              "Friday", "Saturday", "Sunday"};
    TestActivation program;
    // Ten days around the turn of 1999 and a leap day, and a stretch of 2024.
    std::vector<int64_t> instants;
    // Runs from 26 December 1999 to 4 January 2000, each time one second before midnight.
    for (int day = 0; day < 10; ++day) instants.push_back(946684799 - 5 * 86400 + day * 86400);
    // Runs from 28 February to 1 March 2000, so the leap day lies in the middle.
    for (int day = 0; day < 3; ++day) instants.push_back(951786600 - 86400 + day * 86400);
    for (int day = 0; day < 9; ++day) instants.push_back(kTuesday5March2024At140509 + day * 86400);
    for (int64_t instant : instants) {
        clock.seconds = instant;
        // The weekday comes from the clause clock and the base date from the clock itself; without
        // this step the two would describe different days.
        StartClause(program);
        const int64_t base = std::stoll(Call(BuiltinDate, {"B"}));
        EXPECT_EQ(Call(BuiltinDate, {"W"}), kFromMonday[base % 7]) << instant;
    }
}

// Within a clause DATE and TIME keep giving the same answers although the clock moves on. The base
// date is the exception: it already counts 1 January 2000 while option S still gives the last day
// of 1999.
TEST_F(DateTimeTest, ClauseClockHoldsForEveryCallInAClause) {
    TestActivation program;
    clock.seconds = 946684799;  // 31 December 1999, 23:59:59
    StartClause(program);
    const std::string date = Call(BuiltinDate, {"S"});
    const std::string time = Call(BuiltinTime, {});
    clock.seconds += 2;  // midnight passes while the clause runs
    EXPECT_EQ(Call(BuiltinDate, {"S"}), date);
    EXPECT_EQ(Call(BuiltinTime, {}), time);
    EXPECT_EQ(time, "23:59:59");
    // The base date is read at the call.
    EXPECT_EQ(Call(BuiltinDate, {"B"}), "730119");
    StartClause(program);  // the next clause
    EXPECT_EQ(Call(BuiltinDate, {"S"}), "20000101");
    EXPECT_EQ(Call(BuiltinTime, {}), "00:00:01");
}

// M and S count from midnight: 14 * 60 + 5 = 845 minutes, and 845 * 60 + 9 = 50709 seconds. L
// writes the milliseconds with six decimals, so 123 becomes .123000.
TEST_F(DateTimeTest, TimeAnswersEveryOptionForOneInstant) {
    TestActivation program;
    clock.seconds = kTuesday5March2024At140509;
    clock.milliseconds = 123;
    StartClause(program);
    ExpectResults({
        {"no option", BuiltinTime, {}, "14:05:09"},
        {"N", BuiltinTime, {"N"}, "14:05:09"},
        {"empty option", BuiltinTime, {""}, "14:05:09"},
        {"C", BuiltinTime, {"c"}, "2:05pm"},
        {"H", BuiltinTime, {"H"}, "14"},
        {"L", BuiltinTime, {"L"}, "14:05:09.123000"},
        {"L by its word", BuiltinTime, {"Long"}, "14:05:09.123000"},
        {"M", BuiltinTime, {"M"}, "845"},
        {"S", BuiltinTime, {"S"}, "50709"},
    });
}

// Option C has no hour zero: half past midnight is 12:30am and noon is 12:00pm. It writes 9:05am
// without a leading zero, whereas H gives 09.
TEST_F(DateTimeTest, TimeFormatsHoursAndMinutesAsREXXDoes) {
    struct Case {
        int64_t instant;
        const char* option;
        const char* expected;
    };
    const int64_t midnight = 1709596800;  // 5 March 2024, 00:00:00
    const Case cases[] = {
        {midnight + 30 * 60, "C", "12:30am"},
        {midnight + 12 * 3600, "C", "12:00pm"},
        {midnight + 9 * 3600 + 5 * 60, "C", "9:05am"},
        {midnight + 23 * 3600 + 59 * 60, "C", "11:59pm"},
        {midnight + 9 * 3600 + 42 * 60, "H", "09"},
        {midnight + 70 * 60, "M", "70"},
        {midnight + 65, "S", "65"},
        {midnight, "N", "00:00:00"},
        {midnight + 65, "L", "00:01:05.007000"},
    };
    TestActivation program;
    // A small value checks the zeros in front: 7 milliseconds must be written .007000, not .7.
    clock.milliseconds = 7;
    for (const Case& c : cases) {
        clock.seconds = c.instant;
        StartClause(program);
        EXPECT_EQ(Call(BuiltinTime, {c.option}), c.expected) << c.option << " at " << c.instant;
    }
}

// Milliseconds returned as the tick count. The tick source is a plain function pointer that can
// carry no state, so the counter lives outside the fixture.
uint32_t fakeTicks = 0;
uint32_t FakeTicks() {
    return fakeTicks;
}

// E and R answer a bare 0 when no elapsed clock is running, and six decimals once one is, even if
// no time has passed. R gives the time so far and then starts again from zero.
TEST_F(DateTimeTest, ElapsedClockStartsResetsAndBelongsToItsActivation) {
    SetTickCountSource(&FakeTicks);
    // The count starts above zero, so an answer taken from the raw ticks instead of a difference
    // would be noticed.
    fakeTicks = 5000;
    {
        TestActivation program;
        EXPECT_EQ(Call(BuiltinTime, {"E"}), "0");  // starts the clock
        fakeTicks += 12345;
        EXPECT_EQ(Call(BuiltinTime, {"e"}), "12.345000");
        fakeTicks += 1000;
        // The first E started the clock and the second left it running, so 12345 + 1000
        // milliseconds have passed.
        EXPECT_EQ(Call(BuiltinTime, {"R"}), "13.345000");
        EXPECT_EQ(Call(BuiltinTime, {"E"}), "0.000000");
        fakeTicks += 250;
        {
            TestActivation routine;  // inherits the running clock
            EXPECT_EQ(Call(BuiltinTime, {"Reset"}), "0.250000");
            fakeTicks += 10;
            EXPECT_EQ(Call(BuiltinTime, {"E"}), "0.010000");
        }
        // The caller's clock was last reset before the 250 and the 10 milliseconds, so both count
        // here.
        EXPECT_EQ(Call(BuiltinTime, {"E"}), "0.260000");  // the routine's reset stayed its own
    }
    {
        // The earlier activation has ended and its clock with it, so R finds none running.
        TestActivation fresh;
        EXPECT_EQ(Call(BuiltinTime, {"R"}), "0");
    }
    // Takes the fake source away again, since it would otherwise stay in place for later tests.
    SetTickCountSource(nullptr);
}

TEST_F(DateTimeTest, RejectBadOptions) {
    TestActivation program;
    // Options are accepted in either case, but the message keeps the letter as it was passed, so x
    // is not shown as X.
    ExpectErrors({
        {"DATE X",
         BuiltinDate,
         {"X"},
         40,
         "DATE argument 1 is invalid. Invalid option setting.\nArgument value: X\n"},
        {"DATE two arguments",
         BuiltinDate,
         {"S", "x"},
         40,
         "Too many arguments for function DATE. 1 argument is expected."},
        {"TIME x",
         BuiltinTime,
         {"x"},
         40,
         "TIME argument 1 is invalid. Invalid option setting.\nArgument value: x\n"},
        {"TIME Z",
         BuiltinTime,
         {"Z"},
         40,
         "TIME argument 1 is invalid. Invalid option setting.\nArgument value: Z\n"},
        {"TIME two arguments",
         BuiltinTime,
         {"N", "N"},
         40,
         "Too many arguments for function TIME. 1 argument is expected."},
    });
}

// The instant is an argument here, so neither a clock nor an activation is needed.
TEST(UtcBreakdown, SplitsInstantsIntoCalendarDates) {
    struct Case {
        int64_t instant;
        // The day of the year counts from 1 and the weekday from Sunday as 0, so instant 0, a
        // Thursday, has 1 and 4.
        int year, month, day, hour, minute, second, dayOfYear, weekday;
    };
    // Negative instants must round down: -1 is the last second of 1969, not a time in 1970. 1
    // March 2100 is day 31 + 28 + 1 = 60, the number 29 February has in 2000.
    const Case cases[] = {
        {0, 1970, 1, 1, 0, 0, 0, 1, 4},
        {951786600, 2000, 2, 29, 1, 10, 0, 60, 2},
        {946684799, 1999, 12, 31, 23, 59, 59, 365, 5},
        {kTuesday5March2024At140509, 2024, 3, 5, 14, 5, 9, 65, 2},
        {-1, 1969, 12, 31, 23, 59, 59, 365, 3},
        {4107542400, 2100, 3, 1, 0, 0, 0, 60, 1},  // 2100 is no leap year
    };
    for (const Case& c : cases) {
        const platform::LocalTime t = platform::UtcBreakdown(c.instant);
        EXPECT_EQ(t.year, c.year) << c.instant;
        EXPECT_EQ(t.month, c.month) << c.instant;
        EXPECT_EQ(t.day, c.day) << c.instant;
        EXPECT_EQ(t.hour, c.hour) << c.instant;
        EXPECT_EQ(t.minute, c.minute) << c.instant;
        EXPECT_EQ(t.second, c.second) << c.instant;
        EXPECT_EQ(t.dayOfYear, c.dayOfYear) << c.instant;
        EXPECT_EQ(t.weekday, c.weekday) << c.instant;
    }
}

// Months are numbered from 1 and weekdays from 0. A month out of range gives an empty string and
// not a null pointer, which EXPECT_STREQ would tell apart.
TEST(ClockNames, AreEnglishWhateverTheLocale) {
    EXPECT_STREQ(platform::MonthName(9), "September");
    EXPECT_STREQ(platform::MonthAbbreviation(12), "Dec");
    EXPECT_STREQ(platform::WeekdayName(0), "Sunday");
    EXPECT_STREQ(platform::MonthName(13), "");
}

}  // namespace
