#include "engine/execute_loops.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/activation.h"
#include "engine/execute_handlers.h"
#include "engine/execute_support.h"
#include "engine/variable_cache.h"
#include "values/decimal.h"
#include "values/decimal_fast.h"
#include "values/exception.h"
#include "values/numeric.h"
#include "values/whole_numbers.h"

namespace {

// The digits a 64-bit counter holds, with room for the sum of two such.
constexpr int kMostCountedDigits = 18;

const Value kOne("1");
const Value kZero("0");

constexpr const char* kNotNumericFormat = "'%s' value is not a valid numeric value. The value is: '%s'";
constexpr const char* kIterationNotNumericFormat =
    "The value of iteration variable '%s' is non-numeric.\nThe bracketed iteration value is: [%s]";

[[noreturn]] void Fail(int error, const Value& text) {
    throw ExecutorException(kConditionSyntax, error, text);
}

void Evaluate(Value& result, Clause& clause, TokenQueue& expression) {
    result = EvaluateClauseList(clause, expression);
}

// value + 0: the number in its normal form under the current NUMERIC settings.
Value Normalized(const Value& number) {
    Value result;
    NumberAdd(result, number.view(), "0");
    return result;
}

// A whole number the caller has checked, as a machine integer; one beyond the int range (or
// shown in exponential form because it has more digits than NUMERIC DIGITS) saturates.
int WholeNumberToInt(const Value& number) {
    Value normal = Normalized(number);
    const std::string_view text = normal.view();
    if (text.find_first_of("eE") != std::string_view::npos) return NumberIsNegative(text) ? INT_MIN : INT_MAX;
    return TextToInt32(text);
}

// The truth value of a WHILE or UNTIL expression: 0 or 1, else errors 26 and 34 named after it.
bool TruthOf(Clause& clause, TokenQueue& expression, const char* which) {
    Value value;
    Evaluate(value, clause, expression);
    // The comparisons and logical operators give "1" and "0" themselves.
    if (value.view() == "1") return true;
    if (value.view() == "0") return false;
    if (!IsWholeNumber(value.view()))
        Fail(kErrorInvalidWholeNumber, Format("'%s' value is not a whole number", which));
    if (NumberCompare(value.view(), "0") == 0) return false;
    if (NumberCompare(value.view(), "1") == 0) return true;
    Fail(kErrorLogicalValue, Format("'%s' value is not zero or one", which));
}

bool IsPlainText(const Value& value) {
    return value.instanceId == 0 && value.byteStringMark == 0;
}

// A whole number in the form the arithmetic writes (no leading zero, no "-0"), in a Value that
// carries nothing but its text.
bool IsWrittenWholeNumber(const Value& value) {
    const std::string_view text = value.view();
    const size_t first = text[0] == '-' ? 1 : 0;
    return IsPlainText(value) && (text[first] != '0' || text == "0");
}

// value + 0 by the fast arithmetic, in place; false where the general arithmetic must decide
// (the text is then unchanged). A whole number within DIGITS is its own normal form.
bool NormalizeQuickly(Value& value) {
    int64_t whole = 0;
    if (ReadWholeNumber(value, whole)) {
        if (!IsWrittenWholeNumber(value)) AssignWholeNumber(value, whole);
        return true;
    }
    static const PlainNumber zero = [] {
        PlainNumber number;
        ReadPlainNumber(std::string_view("0"), number);
        return number;
    }();
    PlainNumber number;
    return ReadPlainNumber(value, number) && FastSum(value, number, zero, false);
}

// Whether the expression is one constant symbol (a number such as 0 or 0.25) whose own text
// the kept normal form was found from: evaluating it would give that text again and do nothing
// else, unless intermediate results are traced.
bool KeptConstant(const TokenQueue& expression, const NormalizedLimit& kept) {
    if (expression.size() != 1 || kept.digits != NumericDigits || kept.form != NumericForm) return false;
    const Value& text = expression[0].text;
    const char first = text.empty() ? '\0' : text[0];
    return ((first >= '0' && first <= '9') || first == '.') && kept.written.data() == text.data() &&
           !TracesVariableLines(*CurrentActivation);
}

// The limit's text in normal form where the expression is no kept constant; given the same text
// as last time, the normal form found then.
[[gnu::noinline]] Value EvaluatedLimit(Clause& clause, TokenQueue& expression, NormalizedLimit& kept,
                                       const char* which) {
    Value value;
    Evaluate(value, clause, expression);
    if (value.data() == kept.written.data() && value.size() == kept.written.size() && IsPlainText(value) &&
        kept.digits == NumericDigits && kept.form == NumericForm) {
        return kept.normal;
    }
    Value written = value;
    if (!NormalizeQuickly(value)) {
        if (!IsNumber(value.view()))
            Fail(kErrorInvalidDoSyntax, Format(kNotNumericFormat, which, value.c_str()));
        value = Normalized(value);
    }
    // A value naming an instance is not kept: the share would keep the instance alive.
    if (IsPlainText(written)) {
        kept.written = std::move(written);
        kept.normal = value;
        kept.digits = NumericDigits;
        kept.form = NumericForm;
    }
    return value;
}

// Gives `limit` the initial, TO or BY value in normal form: a kept constant's without a call.
[[gnu::always_inline]] inline void TakeLimit(Value& limit, Clause& clause, TokenQueue& expression,
                                             NormalizedLimit& kept, const char* which) {
    if (KeptConstant(expression, kept)) {
        limit = kept.normal;
    } else {
        limit = EvaluatedLimit(clause, expression, kept, which);
    }
}

void RegisterStartedLoop(Clause& clause) {
    auto* activation = AsProcedure(CurrentActivation);
    if (!activation) return;
    std::vector<Clause*>& started = activation->body.startedLoops;
    // A loop started again most often was the last one registered.
    if (!started.empty() && started.back() == &clause) return;
    if (std::find(started.begin(), started.end(), &clause) == started.end()) started.push_back(&clause);
}

// Whether a BY value steps downwards; read from the reading its text keeps.
bool GoesDown(const Value& by) {
    const Value::NumberReading& reading = ReadingOf(by);
    if (reading.state != Value::kNumber) return NumberIsNegative(by.view());
    return (reading.flags & kReadingNegative) != 0 && reading.coefficient != 0;
}

void StoreControl(LoopControl& loop) {
    ActivationContext& activation = *CurrentActivation;
    if (!StoreThroughCache(activation, loop.controlSlot, loop.controlName, loop.controlValue))
        activation.AssignVariable(loop.controlName, loop.controlValue);
}

// Whether the FOR count lets the body run once more; counts the pass down.
bool ForCountLeft(LoopControl& loop) {
    if (loop.forValue.empty()) return true;
    const int left = loop.forCountdown--;
    return left >= 1;
}

// Whether the FOR count and the TO limit let the body run once more.
bool WithinLimits(LoopControl& loop) {
    if (!ForCountLeft(loop)) return false;
    if (loop.toValue.empty()) return true;
    const bool down = GoesDown(loop.byValue);
    // Whole numbers within DIGITS compare exactly, as the subtraction at DIGITS would.
    int64_t control = 0;
    int64_t to = 0;
    if (NumericFuzz == 0 && ReadWholeNumber(loop.controlValue, control) && ReadWholeNumber(loop.toValue, to))
        return down ? control >= to : control <= to;
    PlainNumber controlNumber, toNumber;
    int order = 0;
    if (!ReadPlainNumber(loop.controlValue, controlNumber) || !ReadPlainNumber(loop.toValue, toNumber) ||
        !FastOrder(controlNumber, toNumber, order))
        order = NumberCompare(loop.controlValue.view(), loop.toValue.view());
    return down ? order >= 0 : order <= 0;
}

// --- Counted steps ---
// A controlled loop whose counter, BY and TO are plain decimals of at most DIGITS digits (whole
// numbers, or fixed-point ones such as 0.25) is stepped in machine integers, in units of the
// counter's last decimal place. Such a sum is exact, so no rounding is due and its text is the
// one the arithmetic writes; the TO test of two exact numbers is their integer comparison.
//
// A sum depends only on the numbers its operands stand for (sign, digits and the place of the
// last one), which the reading kept with a text tells without looking at the text. So the kept
// counter holds while the control variable's reading is that number, whatever the body did; the
// step and the limit hold while the loop's BY and TO values are the texts they were taken from
// (a text the loop still holds is the only one at its address); and all of them hold under the
// DIGITS they were taken under and FUZZ 0. Anything else (the body giving the variable another
// number, a setting changed, the counter outgrowing DIGITS) steps the general way, after which
// the numbers are taken afresh. While the kept numbers step the loop, controlValue holds no
// share of the variable's text, which is most often rewritten where it lies.

// The number in units of 10**-places, where that is exact and below `bound` in magnitude.
bool InUnits(const PlainNumber& number, int places, int64_t bound, int64_t& out) {
    const int64_t shift = number.exponent + places;
    if (shift < 0 || shift > kMostCountedDigits) return false;
    uint64_t magnitude = 0;
    if (__builtin_mul_overflow(number.coefficient, static_cast<uint64_t>(kPowersOfTen[shift]), &magnitude) ||
        magnitude >= static_cast<uint64_t>(bound)) {
        return false;
    }
    out = number.negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

// The reading's fields after the coefficient, as one word.
uint64_t ReadingRest(const Value::NumberReading& reading) {
    uint64_t rest = 0;
    std::memcpy(&rest, reinterpret_cast<const char*>(&reading) + offsetof(Value::NumberReading, exponent),
                sizeof rest);
    return rest;
}

// Sets the counter and, for one above zero, the hundred around it whose texts (as WriteCounter
// writes them) differ from its own in the last two digits alone, with the reading they keep.
void SetCounter(CountedSteps& counted, int64_t value) {
    counted.counter = value;
    if (value >= counted.low && value < counted.high) return;  // the same hundred
    counted.low = 0;
    counted.high = 0;
    if (value <= 0) return;
    const size_t digits = DecimalDigitCount(static_cast<uint64_t>(value));
    const size_t places = static_cast<size_t>(counted.places);
    counted.base = value - value % 100;
    counted.low = std::max(counted.base, digits == 1 ? 1 : kPowersOfTen[digits - 1]);
    counted.high = std::min(counted.base + 100, kPowersOfTen[digits]);
    Value::NumberReading reading{};
    reading.state = Value::kNumber;
    reading.digits = static_cast<uint8_t>(digits);
    if (places == 0) {
        reading.flags = static_cast<uint8_t>(kReadingWholeForm | (digits < 9 ? kReadingShortMagnitude : 0));
        counted.size = static_cast<uint32_t>(digits);
        counted.tensAt = digits == 1 ? 0 : 2;
    } else {
        reading.exponent = -counted.places;
        reading.laidOut = 1;
        counted.size = static_cast<uint32_t>((digits > places ? digits - places : 1) + 1 + places);
        counted.tensAt = places == 1 ? 3 : 2;  // over the point after one place
    }
    counted.readingRest = ReadingRest(reading);
}

// Takes the loop's numbers, the counter from `control` (the control variable's value), and
// answers whether they are kept.
bool TakeCountedSteps(LoopControl& loop, const Value& control) {
    CountedSteps& counted = loop.counted;
    counted.active = false;
    counted.quick = false;
    const int digits = NumericDigits;
    if (NumericFuzz != 0 || digits < 1 || !IsPlainText(control)) return false;
    PlainNumber start, by, to;
    counted.hasLimit = !loop.toValue.empty();
    if (!ReadPlainNumber(control, start) || !ReadPlainNumber(loop.byValue, by) ||
        (counted.hasLimit && !ReadPlainNumber(loop.toValue, to))) {
        return false;
    }
    // A zero written other than as "0" is left to the arithmetic.
    if (start.coefficient == 0 && (start.exponent != 0 || start.negative)) return false;
    // A sum has the places of the operand with more of them, and a zero counter none; within
    // DIGITS places the text has no exponent.
    const int64_t places = std::max<int64_t>({0, -start.exponent, -by.exponent});
    if (places > digits || places > kMostCountedDigits) return false;
    counted.places = static_cast<int>(places);
    counted.bound = kPowersOfTen[std::min(digits, kMostCountedDigits)];
    int64_t counter = 0;
    if (!InUnits(start, counted.places, counted.bound, counter) ||
        !InUnits(by, counted.places, counted.bound, counted.step) ||
        (counted.hasLimit && !InUnits(to, counted.places, counted.bound, counted.limit))) {
        return false;
    }
    counted.low = counted.high = 0;  // the hundred is found afresh
    SetCounter(counted, counter);
    counted.hasFor = !loop.forExpression.empty();
    counted.byPlaces = static_cast<int>(std::max<int64_t>(0, -by.exponent));
    counted.byText = loop.byValue.TextIdentity();
    counted.toText = loop.toValue.TextIdentity();
    counted.digits = digits;
    counted.active = true;
    counted.quick = loop.untilExpression.empty() && loop.whileExpression.empty();
    return true;
}

// Whether the text's reading is the kept counter: zero as "0" reads, any other number with the
// counter's places and a sign written only where it is negative.
bool ReadsAsCounter(const Value& text, const CountedSteps& counted) {
    const Value::NumberReading& reading = text.KeptReading();
    const int64_t counter = counted.counter;
    const bool negative = counter < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(counter) : static_cast<uint64_t>(counter);
    const uint8_t signs = negative ? kReadingNegative | kReadingSignWritten : 0;
    return reading.state == Value::kNumber && reading.coefficient == magnitude &&
           reading.exponent == (counter == 0 ? 0 : -counted.places) &&
           (reading.flags & (kReadingNegative | kReadingSignWritten)) == signs;
}

// The text of value × 10**-places as the arithmetic writes a sum, with the reading
// ReadAndKeepNumber would make of it: zero is "0"; otherwise the digits, with `places` of them
// after a point and a "0" before a point that would lead.
void WriteCounter(Value& variable, int64_t value, int places) {
    if (places == 0 || value == 0) {
        AssignWholeNumber(variable, value);
        return;
    }
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    WriteFixedPoint(variable, negative, magnitude, DecimalDigitCount(magnitude), static_cast<size_t>(places));
}

// Whether the kept numbers still hold but for the counter (StepCounted says when).
[[gnu::always_inline]] inline bool KeptNumbersHold(const LoopControl& loop) {
    const CountedSteps& counted = loop.counted;
    return ((counted.digits ^ NumericDigits) | NumericFuzz) == 0 &&
           loop.byValue.TextIdentity() == counted.byText && loop.toValue.TextIdentity() == counted.toText;
}

// Whether the kept numbers step the variable: they hold, and its text reads as the counter.
[[gnu::always_inline]] inline bool CountedStepHolds(const LoopControl& loop, const Value& variable) {
    return loop.counted.active && KeptNumbersHold(loop) && IsPlainText(variable) &&
           ReadsAsCounter(variable, loop.counted);
}

// The step through the kept numbers; false, with nothing changed, where they do not hold.
[[gnu::always_inline]] inline bool StepCounted(LoopControl& loop, Value& variable) {
    CountedSteps& counted = loop.counted;
    if (!CountedStepHolds(loop, variable)) return false;
    const int64_t next = counted.counter + counted.step;
    if (next >= counted.bound || next <= -counted.bound) return false;
    // A whole count keeping its number of digits changes only its last digits, where they lie.
    if (counted.places != 0 || !RewriteWholeNumber(variable, counted.counter, next))
        WriteCounter(variable, next, counted.places);
    SetCounter(counted, next);
    // The next sum of a zero has the places of BY alone.
    if (next == 0 && counted.places != counted.byPlaces) TakeCountedSteps(loop, variable);
    return true;
}

// WithinLimits for a loop stepped through its kept numbers.
[[gnu::always_inline]] inline bool WithinCountedLimits(LoopControl& loop) {
    const CountedSteps& counted = loop.counted;
    if (counted.hasFor && loop.forCountdown-- < 1) return false;
    if (!counted.hasLimit) return true;
    return counted.step < 0 ? counted.counter >= counted.limit : counted.counter <= counted.limit;
}

// Takes the numbers after a general step or the start; the loop's share of the variable's text
// goes with them, so that the next step may rewrite it where it lies.
void TakeCountedStepsAfterStep(LoopControl& loop) {
    if (TakeCountedSteps(loop, loop.controlValue)) loop.controlValue = Value();
}

// The numbers the last start took, where this start is from the same texts under the same
// settings; false, with nothing changed, otherwise.
bool TakeStartedSteps(LoopControl& loop) {
    const StartedSteps& started = loop.started;
    if (!started.kept || started.start.TextIdentity() != loop.controlValue.TextIdentity() ||
        started.by.TextIdentity() != loop.byValue.TextIdentity() ||
        started.to.TextIdentity() != loop.toValue.TextIdentity() || started.taken.digits != NumericDigits ||
        NumericFuzz != 0 || !IsPlainText(loop.controlValue)) {
        return false;
    }
    loop.counted = started.taken;
    loop.controlValue = Value();
    return true;
}

// StoreControl for the start value: where the variable has a text of its own, the start value's
// text is copied into it, so that the first step rewrites it where it lies rather than making a
// text of its own.
void StoreStart(LoopControl& loop) {
    ActivationContext& activation = *CurrentActivation;
    const Value& start = loop.controlValue;
    Value* variable = TracesVariableLines(activation)
                          ? nullptr
                          : CachedSimpleSlot(activation, loop.controlSlot, loop.controlName);
    if (!variable || !variable->OwnTextBytes() || !IsPlainText(start) || start.empty()) {
        StoreControl(loop);
        return;
    }
    variable->AssignText(start.view());
    variable->KeepReading(start.KeptReading());
}

// Gives the variable a number text the loop keeps (never the variable's own), with its reading:
// written into the variable's own text where it has room.
void CopyKeptNumber(Value& variable, const Value& kept) {
    const size_t size = kept.size();
    std::memcpy(variable.AssignLength(size), kept.data(), size);
    variable.KeepReading(kept.KeptReading());
}

// Whether every limit of the loop is a constant symbol its kept form was found from, with no
// FOR, WHILE or UNTIL: each start then finds what the last one found (StartAgain).
bool HasConstantLimits(LoopControl& loop) {
    return loop.forExpression.empty() && loop.whileExpression.empty() && loop.untilExpression.empty() &&
           KeptConstant(loop.initialExpression, loop.initialLimit) &&
           (loop.toExpression.empty() || KeptConstant(loop.toExpression, loop.toLimit)) &&
           (loop.byExpression.empty() || KeptConstant(loop.byExpression, loop.byLimit));
}

bool Start(Clause& clause, LoopControl& loop) {
    RegisterStartedLoop(clause);
    loop.controlName = clause.name;
    TakeLimit(loop.controlValue, clause, loop.initialExpression, loop.initialLimit, "Initial");
    if (loop.toExpression.empty()) {
        loop.toValue = Value();
    } else {
        TakeLimit(loop.toValue, clause, loop.toExpression, loop.toLimit, "To");
    }
    if (loop.byExpression.empty()) {
        loop.byValue = kOne;
    } else {
        TakeLimit(loop.byValue, clause, loop.byExpression, loop.byLimit, "By");
    }
    loop.forValue.Clear();
    loop.forCountdown = -1;
    if (!loop.forExpression.empty()) {
        Value count;
        Evaluate(count, clause, loop.forExpression);
        if (!IsNonNegativeWholeNumber(count.view())) {
            Fail(kErrorInvalidDoSyntax, Format(kNotNumericFormat, "For", count.c_str()));
        }
        loop.forValue = count;
        loop.forCountdown = WholeNumberToInt(count);
    }
    StoreStart(loop);
    if (!TakeStartedSteps(loop)) {
        StartedSteps& started = loop.started;
        started.kept = false;
        started.constant = false;
        started.firstKept = false;
        const Value start = loop.controlValue;
        TakeCountedStepsAfterStep(loop);
        if (loop.counted.active) {
            started.start = start;
            started.by = loop.byValue;
            started.to = loop.toValue;
            started.taken = loop.counted;
            started.form = NumericForm;
            started.kept = true;
            started.constant = HasConstantLimits(loop);
        }
    }
    return loop.counted.active ? WithinCountedLimits(loop) : WithinLimits(loop);
}

// The step where the variable still holds the text the last step made: once the loop lets go of
// its share, the variable's text is rewritten where it lies. False, with nothing changed, where
// the general step must decide.
bool StepInPlace(LoopControl& loop, Value& variable) {
    if (variable.data() != loop.controlValue.data() || !IsPlainText(variable)) return false;
    int64_t control = 0;
    int64_t by = 0;
    if (ReadWholeNumber(loop.controlValue, control) && ReadWholeNumber(loop.byValue, by)) {
        const int64_t next = control + by;
        if (!FitsNumericDigits(next)) return false;
        loop.controlValue = Value();
        if (!RewriteWholeNumber(variable, control, next)) AssignWholeNumber(variable, next);
        loop.controlValue = variable;
        return true;
    }
    PlainNumber x, y;
    if (!ReadPlainNumber(loop.controlValue, x) || !ReadPlainNumber(loop.byValue, y)) return false;
    loop.controlValue = Value();
    const bool stepped = FastSum(variable, x, y, false);
    loop.controlValue = variable;
    return stepped;
}

// The step from whatever the variable holds now, through the general arithmetic where the
// fast paths cannot tell the sum.
void StepGenerally(LoopControl& loop, const Value* variable) {
    Value current;
    if (variable) {
        current = *variable;
    } else {
        CurrentActivation->FetchVariable(current, loop.controlName);
    }
    const bool stepped =
        TryWholeNumberBinary(loop.controlValue, static_cast<int>(OperatorCode::Add), current, loop.byValue) ||
        TryFastSum(loop.controlValue, current, loop.byValue, false);
    if (!stepped) {
        // An empty value is refused like any other non-number: the arithmetic never sees it.
        if (!IsNumber(current.view())) {
            Fail(kErrorInvalidDoSyntax,
                 Format(kIterationNotNumericFormat, loop.controlName.c_str(), current.c_str()));
        }
        NumberAdd(loop.controlValue, current.view(), loop.byValue.view());
    }
    StoreControl(loop);
}

bool Iterate(Clause& clause, LoopControl& loop) {
    if (!loop.untilExpression.empty() && TruthOf(clause, loop.untilExpression, "Until")) return false;
    ActivationContext& activation = *CurrentActivation;
    Value* variable = TracesVariableLines(activation)
                          ? nullptr
                          : CachedSimpleSlot(activation, loop.controlSlot, loop.controlName);
    if (variable && StepCounted(loop, *variable)) {
        // Numbers kept from before a call that kept the loop's state serve LoopStep again.
        loop.counted.quick =
            loop.counted.active && loop.untilExpression.empty() && loop.whileExpression.empty();
        if (ClauseResultShown(activation)) clause.result = *variable;
        return WithinCountedLimits(loop);
    }
    if (!variable || !StepInPlace(loop, *variable)) StepGenerally(loop, variable);
    if (ClauseResultShown(activation)) clause.result = loop.controlValue;
    const bool within = WithinLimits(loop);
    TakeCountedStepsAfterStep(loop);
    return within;
}

// Whether the variable's text is the kept counter above zero as WriteCounter writes it: the
// reading says so (a whole number's digits alone, or a fixed-point text the arithmetic laid
// out), and its length leaves room for nothing else.
[[gnu::always_inline]] inline bool IsCounterText(const Value& variable, const CountedSteps& counted) {
    size_t size = 0;
    const Value::NumberReading* reading = variable.KeptReadingAndLength(size);
    return reading && size == counted.size &&
           reading->coefficient == static_cast<uint64_t>(counted.counter) &&
           ReadingRest(*reading) == counted.readingRest && variable.byteStringMark == 0;
}

// One pass of a counted loop with no WHILE or UNTIL through its kept numbers: 1 when the body
// runs again, 0 when the loop ends, -1, with nothing done, where LoopStep must decide.
int CountedPass(LoopControl& loop) {
    ActivationContext& activation = *CurrentActivation;
    // A result to be shown (and the trace lines of TRACE I with it) is the general pass's.
    if (ClauseResultShown(activation)) return -1;
    Value* variable = CachedSimpleSlot(activation, loop.controlSlot, loop.controlName);
    if (!variable || !StepCounted(loop, *variable)) return -1;
    ++loop.passCount;
    if (WithinCountedLimits(loop)) return 1;
    loop.Reset();
    return 0;
}

// A value item of the state text: its length, ":", its bytes and a blank. The length makes an
// empty TO or FOR value (and any byte) survive the round trip, which blank-separated words
// cannot.
void AppendItem(Value& text, std::string_view item) {
    text.Append(Int64ToString(static_cast<int64_t>(item.size())));
    text.Append(':');
    text.Append(item);
    text.Append(' ');
}

bool ReadItem(std::string_view& text, Value& item) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    const int64_t length = TextToInt64(text.substr(0, colon));
    if (length < 0 || static_cast<size_t>(length) > text.size() - colon - 1) return false;
    item = Value(text.substr(colon + 1, static_cast<size_t>(length)));
    text.remove_prefix(colon + 1 + static_cast<size_t>(length));
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return true;
}

// LoopStep for every pass the kept numbers do not make.
[[gnu::noinline]] bool PassGenerally(Clause& clause) {
    LoopControl& loop = *clause.loopControl;
    const int pass = loop.passCount;
    loop.passCount = pass + 1;

    if (pass == 0 && !loop.repeatExpression.empty()) {
        Value count;
        Evaluate(count, clause, loop.repeatExpression);
        if (!count.empty() && !IsNonNegativeWholeNumber(count.view())) {
            Fail(kErrorInvalidWholeNumber, Value("'Repeat' value is not a non-negative whole number"));
        }
        loop.repeatCountdown = count.empty() ? -1 : WholeNumberToInt(count);
    }

    bool go;
    if (loop.forever) {
        go = true;
    } else if (!loop.repeatExpression.empty()) {
        go = loop.repeatCountdown >= 1;
        if (loop.repeatCountdown > INT_MIN) --loop.repeatCountdown;
    } else if (pass == 0 && !clause.name.empty()) {
        go = Start(clause, loop);
    } else {
        go = loop.controlName.empty() ? true : Iterate(clause, loop);
    }

    const bool controlled = !loop.controlName.empty();
    if (!controlled) clause.result = go ? kOne : kZero;
    if (go) {
        if (!loop.whileExpression.empty()) {
            go = TruthOf(clause, loop.whileExpression, "While");
            if (!controlled) clause.result = go ? kOne : kZero;
        } else if (!loop.untilExpression.empty() && !controlled) {
            if (pass > 0) {
                go = !TruthOf(clause, loop.untilExpression, "Until");
                clause.result = go ? kOne : kZero;
            }
        }
        if (go) return true;
    }
    loop.Reset();
    return false;
}

}  // namespace

namespace {

[[gnu::noinline]] bool EndLoop(LoopControl& loop) {
    loop.Reset();
    return false;
}

// Start for a loop whose limits are the constants of its last start (HasConstantLimits), under
// the same settings: nothing is evaluated, as each would give the text it gave then, so the
// start text and the numbers taken then serve again. -1, with nothing done, where Start must
// decide.
int StartAgain(Clause& clause, LoopControl& loop) {
    const StartedSteps& started = loop.started;
    ActivationContext& activation = *CurrentActivation;
    if (started.taken.digits != NumericDigits || started.form != NumericForm || NumericFuzz != 0 ||
        loop.byValue.TextIdentity() != started.by.TextIdentity() ||
        loop.toValue.TextIdentity() != started.to.TextIdentity() || !loop.forValue.empty() ||
        TracesVariableLines(activation) || ClauseResultShown(activation)) {
        return -1;
    }
    // As StoreStart writes it: into the variable's own text, where it has one.
    Value* variable = CachedSimpleSlot(activation, loop.controlSlot, clause.name);
    if (!variable || !variable->OwnTextBytes()) return -1;
    RegisterStartedLoop(clause);
    if (loop.controlName.data() != clause.name.data()) loop.controlName = clause.name;
    loop.passCount = 1;
    loop.forCountdown = -1;
    CopyKeptNumber(*variable, started.start);
    if (!loop.controlValue.empty()) loop.controlValue.Clear();
    loop.counted = started.taken;
    return WithinCountedLimits(loop) ? 1 : 0;
}

// LoopStep for every pass but a counter's step within its hundred.
[[gnu::noinline]] bool StepSlowly(Clause& clause) {
    LoopControl& loop = *clause.loopControl;
    if (loop.counted.quick) {
        const int counted = CountedPass(loop);
        if (counted >= 0) return counted != 0;
    } else if (loop.passCount == 0 && loop.started.constant) {
        const int started = StartAgain(clause, loop);
        if (started >= 0) return started != 0 || EndLoop(loop);
    }
    return PassGenerally(clause);
}

// The first step from the numbers a start took, where an earlier first step from them was kept:
// it gives the same text and numbers again (the step depends on nothing else), so they are
// copied rather than worked out. False, with nothing changed, where it cannot be.
bool StepFirstAgain(LoopControl& loop, Value& variable) {
    const StartedSteps& started = loop.started;
    if (loop.passCount != 1 || !started.firstKept || !CountedStepHolds(loop, variable)) return false;
    CopyKeptNumber(variable, started.firstText);
    loop.counted = started.first;
    return true;
}

// Keeps the first step from the numbers a start took, for StepFirstAgain.
void KeepFirstStep(LoopControl& loop, const Value& variable) {
    StartedSteps& started = loop.started;
    if (loop.passCount != 1 || !started.kept || started.firstKept) return;
    started.first = loop.counted;
    started.firstText = Value(variable.view());
    started.firstText.KeepReading(variable.KeptReading());
    started.firstKept = true;
}

// LoopStep's pass from a counter that leaves its hundred (or is zero, or below): the kept
// numbers step it, the text written afresh.
[[gnu::noinline]] bool StepAcross(Clause& clause) {
    LoopControl& loop = *clause.loopControl;
    Value* variable = RememberedSimpleSlot(*CurrentActivation, loop.controlSlot);
    if (!variable) return StepSlowly(clause);
    if (!StepFirstAgain(loop, *variable)) {
        if (!StepCounted(loop, *variable)) return StepSlowly(clause);
        KeepFirstStep(loop, *variable);
    }
    ++loop.passCount;
    return WithinCountedLimits(loop) || EndLoop(loop);
}

// LoopStep's pass where another holder (m.r = r) shares the counter's text, which it keeps: the
// variable gets a text of its own.
[[gnu::noinline]] bool StepSharedCounter(LoopControl& loop, Value& variable, int64_t next) {
    WriteCounter(variable, next, loop.counted.places);
    loop.counted.counter = next;
    ++loop.passCount;
    return WithinCountedLimits(loop) || EndLoop(loop);
}

}  // namespace

// The commonest pass of all comes first, with nothing out of line: a counter above zero whose
// step keeps it within its hundred (and its number of digits) changes its last two digits alone.
bool LoopStep(Clause& clause) {
    LoopControl& loop = *clause.loopControl;
    // Kept numbers are taken by a controlled loop's first pass and let go of at its end (or when
    // a call keeps the loop's state), after which the next pass is a first one again.
    if (!loop.counted.quick) return StepSlowly(clause);
    ActivationContext& activation = *CurrentActivation;
    // A result to be shown (and the trace lines of TRACE I with it) is the general pass's.
    if (ClauseResultShown(activation)) return StepSlowly(clause);
    CountedSteps& counted = loop.counted;
    const int64_t next = counted.counter + counted.step;
    if (next < counted.low || next >= counted.high) return StepAcross(clause);
    if (!KeptNumbersHold(loop)) return StepSlowly(clause);
    Value* variable = RememberedSimpleSlot(activation, loop.controlSlot);
    if (!variable || !IsCounterText(*variable, counted)) return StepSlowly(clause);
    char* const bytes = variable->OwnTextBytes();
    if (!bytes) return StepSharedCounter(loop, *variable, next);
    const char* const pair = kDigitPairs + 2 * (next - counted.base);
    char* const end = bytes + counted.size;
    if (counted.tensAt == 2) {
        std::memcpy(end - 2, pair, 2);
    } else {
        end[-1] = pair[1];
        if (counted.tensAt != 0) end[-static_cast<ptrdiff_t>(counted.tensAt)] = pair[0];
    }
    variable->KeepCoefficient(static_cast<uint64_t>(next));
    counted.counter = next;
    ++loop.passCount;
    return WithinCountedLimits(loop) || EndLoop(loop);
}

bool LoopStepOver(Clause& clause) {
    LoopControl& loop = *clause.loopControl;
    loop.controlName = clause.name;
    if (loop.passCount == 0) {
        // The target is evaluated so that its own errors come first; iterating over it needs the
        // SET class (the indices of a collection or the tails of a stem), which this build lacks.
        Value target;
        if (!loop.initialExpression.empty()) {
            Evaluate(target, clause, loop.initialExpression);
        } else {
            CurrentActivation->FetchVariable(target, clause.secondName);
        }
        Fail(kErrorInterpretation,
             Value("LOOP OVER is not available: it needs the SET class, which is not built yet"));
    }
    loop.Reset();
    return false;
}

Value LoopSaveStateText(const LoopControl& loop) {
    Value text;
    text.Append(loop.forever ? "1 " : "0 ");
    text.Append(Int64ToString(loop.passCount));
    text.Append(' ');
    text.Append(Int64ToString(loop.repeatCountdown));
    text.Append(' ');
    AppendItem(text, loop.toValue.view());
    AppendItem(text, loop.byValue.view());
    AppendItem(text, loop.forValue.view());
    text.Append(Int64ToString(loop.forCountdown));
    text.Append(' ');
    AppendItem(text, loop.controlName.view());
    return text;
}

void LoopRestoreStateText(LoopControl& loop, const Value& saved) {
    std::string_view text = saved.view();
    auto number = [&text](int64_t& out) {
        const size_t blank = text.find(' ');
        if (blank == std::string_view::npos || blank == 0) return false;
        const std::string_view word = text.substr(0, blank);
        for (size_t i = 0; i < word.size(); ++i) {
            if (!((word[i] >= '0' && word[i] <= '9') || (i == 0 && word[i] == '-' && word.size() > 1)))
                return false;
        }
        out = TextToInt64(word);
        text.remove_prefix(blank + 1);
        return true;
    };
    int64_t forever = 0, passCount = 0, repeatCountdown = 0, forCountdown = 0;
    Value toValue, byValue, forValue, controlName;
    if (!number(forever) || !number(passCount) || !number(repeatCountdown) || !ReadItem(text, toValue) ||
        !ReadItem(text, byValue) || !ReadItem(text, forValue) || !number(forCountdown) ||
        !ReadItem(text, controlName)) {
        return;
    }
    loop.forever = forever != 0 ? 1 : 0;
    loop.passCount = static_cast<int>(passCount);
    loop.repeatCountdown = static_cast<int>(repeatCountdown);
    loop.toValue = toValue;
    loop.byValue = byValue;
    loop.forValue = forValue;
    loop.forCountdown = static_cast<int>(forCountdown);
    loop.controlName = controlName;
    // The BY and TO texts are new ones, which may lie where the kept numbers' texts lay.
    loop.counted.active = false;
    loop.counted.quick = false;
}

bool ExecuteDo(Clause& clause) {
    return clause.loopControl ? LoopStep(clause) : true;
}

bool ExecuteLoop(Clause& clause) {
    return clause.loopControl ? LoopStepOver(clause) : true;
}
