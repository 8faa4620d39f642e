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
    if (!IsWholeNumber(value.view()))
        Fail(kInvalidWholeNumberError, Format("'%s' value is not a whole number", which));
    if (NumberCompare(value.view(), "0") == 0) return false;
    if (NumberCompare(value.view(), "1") == 0) return true;
    Fail(kLogicalValueError, Format("'%s' value is not zero or one", which));
}

Value NumericLimit(Clause& clause, TokenQueue& expression, const char* which) {
    Value value;
    Evaluate(value, clause, expression);
    if (!IsNumber(value.view())) Fail(kInvalidDoSyntaxError, Format(kNotNumericFormat, which, value.c_str()));
    return Normalized(value);
}

void RegisterStartedLoop(Clause& clause) {
    auto* activation = AsProcedure(CurrentActivation);
    if (!activation) return;
    std::vector<Clause*>& started = activation->body.startedLoops;
    if (std::find(started.begin(), started.end(), &clause) == started.end()) started.push_back(&clause);
}

bool Test(LoopControl& loop) {
    ActivationContext& activation = *CurrentActivation;
    if (!StoreThroughCache(activation, loop.controlSlot, loop.controlName, loop.controlValue))
        activation.AssignVariable(loop.controlName, loop.controlValue);
    if (!loop.forValue.empty()) {
        const int left = loop.forCountdown--;
        if (left < 1) return false;
    }
    if (loop.toValue.empty()) return true;
    // Whole numbers within DIGITS compare exactly, as the subtraction at DIGITS would.
    int64_t wholeControl = 0;
    int64_t wholeTo = 0;
    int64_t wholeBy = 0;
    if (NumericFuzz == 0 && ReadWholeNumber(loop.controlValue.view(), wholeControl) &&
        ReadWholeNumber(loop.toValue.view(), wholeTo) && ReadWholeNumber(loop.byValue.view(), wholeBy)) {
        return wholeBy < 0 ? wholeControl >= wholeTo : wholeControl <= wholeTo;
    }
    const PlainNumber* control = loop.controlNumber.Read(loop.controlValue);
    const PlainNumber* to = loop.toNumber.Read(loop.toValue);
    int order = 0;
    if (!control || !to || !FastOrder(*control, *to, order))
        order = NumberCompare(loop.controlValue.view(), loop.toValue.view());
    const PlainNumber* by = loop.byNumber.Read(loop.byValue);
    const bool down = by ? by->negative && by->digits != 0 : NumberIsNegative(loop.byValue.view());
    return down ? order >= 0 : order <= 0;
}

bool Start(Clause& clause, LoopControl& loop) {
    RegisterStartedLoop(clause);
    loop.controlName = clause.name;
    loop.controlValue = NumericLimit(clause, loop.initialExpression, "Initial");
    loop.toValue = loop.toExpression.empty() ? Value() : NumericLimit(clause, loop.toExpression, "To");
    loop.byValue = loop.byExpression.empty() ? Value("1") : NumericLimit(clause, loop.byExpression, "By");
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
    return Test(loop);
}

bool Iterate(Clause& clause, LoopControl& loop) {
    if (!loop.untilExpression.empty() && TruthOf(clause, loop.untilExpression, "Until")) return false;
    Value current;
    ActivationContext& activation = *CurrentActivation;
    if (!FetchThroughCache(activation, loop.controlSlot, loop.controlName, current))
        activation.FetchVariable(current, loop.controlName);
    // Unless the body gave the variable a new value, it still holds the text this step made
    // last time, whose reading is kept.
    const PlainNumber* control = nullptr;
    const PlainNumber* by = nullptr;
    const bool stepped =
        TryWholeNumberBinary(loop.controlValue, static_cast<int>(OperatorCode::Add), current, loop.byValue) ||
        ((control = loop.controlNumber.Read(current)) && (by = loop.byNumber.Read(loop.byValue)) &&
         FastSum(loop.controlValue, *control, *by, false));
    if (!stepped) {
        // An empty value is refused like any other non-number: the arithmetic never sees it.
        if (!IsNumber(current.view())) {
            Fail(kInvalidDoSyntaxError,
                 Format(kIterationNotNumericFormat, loop.controlName.c_str(), current.c_str()));
        }
        NumberAdd(loop.controlValue, current.view(), loop.byValue.view());
    }
    clause.result = loop.controlValue;
    return Test(loop);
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
    if (!controlled) clause.result = go ? "1" : "0";
    if (go) {
        if (!loop.whileExpression.empty()) {
            go = TruthOf(clause, loop.whileExpression, "While");
            if (!controlled) clause.result = go ? "1" : "0";
        } else if (!loop.untilExpression.empty() && !controlled) {
            if (pass > 0) {
                go = !TruthOf(clause, loop.untilExpression, "Until");
                clause.result = go ? "1" : "0";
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
