#include "engine/execute_loops.h"

#include <algorithm>
#include <climits>
#include <cstdint>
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

constexpr int kInvalidWholeNumberError = 26;
constexpr int kInvalidDoSyntaxError = 27;
constexpr int kLogicalValueError = 34;
constexpr int kInterpretationError = 49;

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
        Fail(kInvalidWholeNumberError, Format("'%s' value is not a whole number", which));
    if (NumberCompare(value.view(), "0") == 0) return false;
    if (NumberCompare(value.view(), "1") == 0) return true;
    Fail(kLogicalValueError, Format("'%s' value is not zero or one", which));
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

// The limit's text in normal form; given the same text as last time, the normal form found then.
Value NumericLimit(Clause& clause, TokenQueue& expression, NormalizedLimit& kept, const char* which) {
    Value value;
    Evaluate(value, clause, expression);
    if (value.data() == kept.written.data() && value.size() == kept.written.size() && IsPlainText(value) &&
        kept.digits == NumericDigits && kept.form == NumericForm) {
        return kept.normal;
    }
    Value written = value;
    if (!NormalizeQuickly(value)) {
        if (!IsNumber(value.view()))
            Fail(kInvalidDoSyntaxError, Format(kNotNumericFormat, which, value.c_str()));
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

void RegisterStartedLoop(Clause& clause) {
    auto* activation = AsProcedure(CurrentActivation);
    if (!activation) return;
    std::vector<Clause*>& started = activation->body.startedLoops;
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

// Whether the FOR count and the TO limit let the body run once more.
bool WithinLimits(LoopControl& loop) {
    if (!loop.forValue.empty()) {
        const int left = loop.forCountdown--;
        if (left < 1) return false;
    }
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

bool Start(Clause& clause, LoopControl& loop) {
    RegisterStartedLoop(clause);
    loop.controlName = clause.name;
    loop.controlValue = NumericLimit(clause, loop.initialExpression, loop.initialLimit, "Initial");
    loop.toValue =
        loop.toExpression.empty() ? Value() : NumericLimit(clause, loop.toExpression, loop.toLimit, "To");
    loop.byValue =
        loop.byExpression.empty() ? kOne : NumericLimit(clause, loop.byExpression, loop.byLimit, "By");
    loop.forValue.Clear();
    loop.forCountdown = -1;
    if (!loop.forExpression.empty()) {
        Value count;
        Evaluate(count, clause, loop.forExpression);
        if (!IsNonNegativeWholeNumber(count.view())) {
            Fail(kInvalidDoSyntaxError, Format(kNotNumericFormat, "For", count.c_str()));
        }
        loop.forValue = count;
        loop.forCountdown = WholeNumberToInt(count);
    }
    StoreControl(loop);
    return WithinLimits(loop);
}

// The commonest step, a count going up by one to nine that keeps its number of digits: the
// digits of the text are raised where they lie, the carry taken leftwards, so that most steps
// write one byte. The text must be written as the arithmetic writes it (no leading zero).
bool CountUpInPlace(Value& variable, int64_t control, int64_t by, int64_t next) {
    const size_t size = variable.size();
    if (control < 0 || by < 1 || by > 9 || size > 18 || next >= kPowersOfTen[size] || variable[0] == '-' ||
        (variable[0] == '0' && size > 1)) {
        return false;
    }
    // Writing forgets the text's reading; with the digit count and the sign unchanged, only the
    // coefficient of a reading of a number other than zero differs.
    Value::NumberReading reading = variable.KeptReading();
    char* text = variable.MutableData();
    int carry = static_cast<int>(by);
    for (size_t i = size; carry != 0;) {
        const int digit = text[--i] - '0' + carry;
        text[i] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    if (reading.state == Value::kNumber && reading.coefficient != 0) {
        reading.coefficient = static_cast<uint64_t>(next);
        variable.KeepReading(reading);
    } else {
        KeepWholeNumberReading(variable, next);
    }
    return true;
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
        if (!CountUpInPlace(variable, control, by, next)) AssignWholeNumber(variable, next);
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
            Fail(kInvalidDoSyntaxError,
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
    if (!variable || !StepInPlace(loop, *variable)) StepGenerally(loop, variable);
    if (ClauseResultShown(activation)) clause.result = loop.controlValue;
    return WithinLimits(loop);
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

}  // namespace

bool LoopStep(Clause& clause) {
    LoopControl& loop = *clause.loopControl;
    const int pass = loop.passCount;
    loop.passCount = pass + 1;

    if (pass == 0 && !loop.repeatExpression.empty()) {
        Value count;
        Evaluate(count, clause, loop.repeatExpression);
        if (!count.empty() && !IsNonNegativeWholeNumber(count.view())) {
            Fail(kInvalidWholeNumberError, Value("'Repeat' value is not a non-negative whole number"));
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
        Fail(kInterpretationError,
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
}

bool ExecuteDo(Clause& clause) {
    return clause.loopControl ? LoopStep(clause) : true;
}

bool ExecuteLoop(Clause& clause) {
    return clause.loopControl ? LoopStepOver(clause) : true;
}
