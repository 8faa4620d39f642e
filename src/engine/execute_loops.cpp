
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "classes/builtin_methods.h"
#include "classes/instance.h"
#include "collections/ordered_families.h"
#include "engine/activation.h"
#include "engine/execute_handlers.h"
#include "engine/execute_support.h"
#include "engine/variable_cache.h"
#include "source/loop_control.h"
#include "values/arguments.h"
#include "values/decimal.h"
#include "values/decimal_fast.h"
#include "values/exception.h"
#include "values/numeric.h"
#include "values/whole_numbers.h"

namespace {

const Value kOne("1");
const Value kZero("0");

constexpr const char* kNotNumericFormat = "'%s' value is not a valid numeric value. The value is: '%s'";
constexpr const char* kIterationNotNumericFormat =
    "The value of iteration variable '%s' is non-numeric.\nThe bracketed iteration value is: [%s]";

// One loop of one run: the clause, its parsed header (shared by every activation that runs the
// clause) and the running state the activation keeps for it.
struct RunningLoop {
    Clause& clause;
    LoopControl& header;
    LoopState& state;
};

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
    if (expression[0].form != TokenForm::kConstant) return false;
    const Value& text = expression[0].value;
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

// Whether a BY value steps downwards; read from the reading its text keeps.
bool GoesDown(const Value& by) {
    const Value::NumberReading& reading = ReadingOf(by);
    if (reading.state != Value::kNumber) return NumberIsNegative(by.view());
    return (reading.flags & kReadingNegative) != 0 && reading.coefficient != 0;
}

void StoreControl(RunningLoop& loop) {
    ActivationContext& activation = *CurrentActivation;
    LoopState& state = loop.state;
    if (!StoreThroughCache(activation, loop.header.controlSlot, state.controlName, state.controlValue))
        activation.AssignVariable(state.controlName, state.controlValue);
}

// Whether the FOR count lets the body run once more; counts the pass down.
bool ForCountLeft(LoopState& state) {
    if (state.forValue.empty()) return true;
    const int left = state.forCountdown--;
    return left >= 1;
}

// Whether the FOR count and the TO limit let the body run once more.
bool WithinLimits(LoopState& state) {
    if (!ForCountLeft(state)) return false;
    if (state.toValue.empty()) return true;
    const bool down = GoesDown(state.byValue);
    // Whole numbers within DIGITS compare exactly, as the subtraction at DIGITS would.
    int64_t control = 0;
    int64_t to = 0;
    if (NumericFuzz == 0 && ReadWholeNumber(state.controlValue, control) &&
        ReadWholeNumber(state.toValue, to))
        return down ? control >= to : control <= to;
    PlainNumber controlNumber, toNumber;
    int order = 0;
    if (!ReadPlainNumber(state.controlValue, controlNumber) || !ReadPlainNumber(state.toValue, toNumber) ||
        !FastOrder(controlNumber, toNumber, order))
        order = NumberCompare(state.controlValue.view(), state.toValue.view());
    return down ? order >= 0 : order <= 0;
}

// --- Counted steps ---
// While the loop's counter holds (values/do_counter.h), the control variable is stepped through
// it, and controlValue holds no share of the variable's text, which is most often rewritten
// where it lies.

// WithinLimits for a loop stepped through its counter.
[[gnu::always_inline]] inline bool WithinCountedLimits(LoopState& state) {
    if (state.hasFor && state.forCountdown-- < 1) return false;
    return state.counter.WithinLimit();
}

// The counter is taken at a start or after a general step, from controlValue, where the loop's
// numbers allow; the loop's share of the variable's text goes with it, so that the next step may
// rewrite it where it lies.
void TakeCounter(RunningLoop& loop) {
    LoopState& state = loop.state;
    state.quick = false;
    if (!state.counter.Take(state.controlValue, state.byValue, state.toValue)) return;
    state.quick = loop.header.untilExpression.empty() && loop.header.whileExpression.empty();
    state.controlValue = Value();
}

// The counter the last start took, where this start is from the same texts under the same
// settings; false, with nothing changed, otherwise.
bool TakeStartedCounter(RunningLoop& loop) {
    const StartedSteps& started = loop.header.started;
    LoopState& state = loop.state;
    if (!started.kept || started.start.TextIdentity() != state.controlValue.TextIdentity() ||
        started.by.TextIdentity() != state.byValue.TextIdentity() ||
        started.to.TextIdentity() != state.toValue.TextIdentity() ||
        started.taken.digits() != NumericDigits || NumericFuzz != 0 || !IsPlainText(state.controlValue)) {
        return false;
    }
    state.counter = started.taken;
    state.quick = loop.header.untilExpression.empty() && loop.header.whileExpression.empty();
    state.controlValue = Value();
    return true;
}

// StoreControl for the start value: where the variable has a text of its own, the start value's
// text is copied into it, so that the first step rewrites it where it lies rather than making a
// text of its own.
void StoreStart(RunningLoop& loop) {
    ActivationContext& activation = *CurrentActivation;
    LoopState& state = loop.state;
    const Value& start = state.controlValue;
    Value* variable = TracesVariableLines(activation)
                          ? nullptr
                          : CachedSimpleSlot(activation, loop.header.controlSlot, state.controlName);
    if (!variable || !variable->OwnTextBytes() || !IsPlainText(start) || start.empty()) {
        StoreControl(loop);
        return;
    }
    variable->AssignNumberText(start);
}

// Whether every limit of the loop is a constant symbol its kept form was found from, with no
// FOR, WHILE or UNTIL: each start then finds what the last one found (StartAgain).
bool HasConstantLimits(LoopControl& header) {
    return header.forExpression.empty() && header.whileExpression.empty() && header.untilExpression.empty() &&
           KeptConstant(header.initialExpression, header.initialLimit) &&
           (header.toExpression.empty() || KeptConstant(header.toExpression, header.toLimit)) &&
           (header.byExpression.empty() || KeptConstant(header.byExpression, header.byLimit));
}

bool Start(RunningLoop& loop) {
    Clause& clause = loop.clause;
    LoopControl& header = loop.header;
    LoopState& state = loop.state;
    state.controlName = clause.name;
    TakeLimit(state.controlValue, clause, header.initialExpression, header.initialLimit, "Initial");
    if (header.toExpression.empty()) {
        state.toValue = Value();
    } else {
        TakeLimit(state.toValue, clause, header.toExpression, header.toLimit, "To");
    }
    if (header.byExpression.empty()) {
        state.byValue = kOne;
    } else {
        TakeLimit(state.byValue, clause, header.byExpression, header.byLimit, "By");
    }
    state.forValue.Clear();
    state.forCountdown = -1;
    state.hasFor = !header.forExpression.empty();
    if (state.hasFor) {
        Value count;
        Evaluate(count, clause, header.forExpression);
        if (!IsNonNegativeWholeNumber(count.view())) {
            Fail(kErrorInvalidDoSyntax, Format(kNotNumericFormat, "For", count.c_str()));
        }
        state.forValue = count;
        state.forCountdown = WholeNumberToInt(count);
    }
    StoreStart(loop);
    if (!TakeStartedCounter(loop)) {
        StartedSteps& started = header.started;
        started.kept = false;
        started.constant = false;
        started.firstKept = false;
        const Value start = state.controlValue;
        TakeCounter(loop);
        if (state.counter.active()) {
            started.start = start;
            started.by = state.byValue;
            started.to = state.toValue;
            started.taken = state.counter;
            started.form = NumericForm;
            started.kept = true;
            started.constant = HasConstantLimits(header);
        }
    }
    return state.counter.active() ? WithinCountedLimits(state) : WithinLimits(state);
}

// The step where the variable still holds the text the last step made: once the loop lets go of
// its share, the variable's text is rewritten where it lies. False, with nothing changed, where
// the general step must decide.
bool StepInPlace(LoopState& state, Value& variable) {
    if (variable.data() != state.controlValue.data() || !IsPlainText(variable)) return false;
    int64_t control = 0;
    int64_t by = 0;
    if (ReadWholeNumber(state.controlValue, control) && ReadWholeNumber(state.byValue, by)) {
        const int64_t next = control + by;
        if (!FitsNumericDigits(next)) return false;
        state.controlValue = Value();
        if (!RewriteWholeNumber(variable, control, next)) AssignWholeNumber(variable, next);
        state.controlValue = variable;
        return true;
    }
    PlainNumber x, y;
    if (!ReadPlainNumber(state.controlValue, x) || !ReadPlainNumber(state.byValue, y)) return false;
    state.controlValue = Value();
    const bool stepped = FastSum(variable, x, y, false);
    state.controlValue = variable;
    return stepped;
}

// The step from whatever the variable holds now, through the general arithmetic where the
// fast paths cannot tell the sum.
void StepGenerally(RunningLoop& loop, const Value* variable) {
    LoopState& state = loop.state;
    Value current;
    if (variable) {
        current = *variable;
    } else {
        CurrentActivation->FetchVariable(current, state.controlName);
    }
    const bool stepped = TryWholeNumberBinary(state.controlValue, static_cast<int>(OperatorCode::Add),
                                              current, state.byValue) ||
                         TryFastSum(state.controlValue, current, state.byValue, false);
    if (!stepped) {
        // An empty value is refused like any other non-number: the arithmetic never sees it.
        if (!IsNumber(current.view())) {
            Fail(kErrorInvalidDoSyntax,
                 Format(kIterationNotNumericFormat, state.controlName.c_str(), current.c_str()));
        }
        NumberAdd(state.controlValue, current.view(), state.byValue.view());
    }
    StoreControl(loop);
}

bool Iterate(RunningLoop& loop) {
    Clause& clause = loop.clause;
    LoopControl& header = loop.header;
    LoopState& state = loop.state;
    if (!header.untilExpression.empty() && TruthOf(clause, header.untilExpression, "Until")) return false;
    ActivationContext& activation = *CurrentActivation;
    Value* variable = TracesVariableLines(activation)
                          ? nullptr
                          : CachedSimpleSlot(activation, header.controlSlot, state.controlName);
    if (variable && state.counter.Step(*variable, state.byValue, state.toValue)) {
        // A counter kept from before a WHILE or UNTIL pass serves LoopStep again.
        state.quick =
            state.counter.active() && header.untilExpression.empty() && header.whileExpression.empty();
        if (ClauseResultShown(activation)) clause.result = *variable;
        return WithinCountedLimits(state);
    }
    if (!variable || !StepInPlace(state, *variable)) StepGenerally(loop, variable);
    if (ClauseResultShown(activation)) clause.result = state.controlValue;
    const bool within = WithinLimits(state);
    TakeCounter(loop);
    return within;
}

// One pass of a counted loop with no WHILE or UNTIL through its counter: 1 when the body runs
// again, 0 when the loop ends, -1, with nothing done, where LoopStep must decide.
int CountedPass(RunningLoop& loop) {
    ActivationContext& activation = *CurrentActivation;
    LoopState& state = loop.state;
    // A result to be shown (and the trace lines of TRACE I with it) is the general pass's.
    if (ClauseResultShown(activation)) return -1;
    Value* variable = CachedSimpleSlot(activation, loop.header.controlSlot, state.controlName);
    if (!variable || !state.counter.Step(*variable, state.byValue, state.toValue)) return -1;
    ++state.passCount;
    if (WithinCountedLimits(state)) return 1;
    state.Reset();
    return 0;
}

// LoopStep for every pass the counter does not make.
[[gnu::noinline]] bool PassGenerally(RunningLoop& loop) {
    Clause& clause = loop.clause;
    LoopControl& header = loop.header;
    LoopState& state = loop.state;
    const int pass = state.passCount;
    state.passCount = pass + 1;

    if (pass == 0 && !header.repeatExpression.empty()) {
        Value count;
        Evaluate(count, clause, header.repeatExpression);
        if (!count.empty() && !IsNonNegativeWholeNumber(count.view())) {
            Fail(kErrorInvalidWholeNumber, Value("'Repeat' value is not a non-negative whole number"));
        }
        state.repeatCountdown = count.empty() ? -1 : WholeNumberToInt(count);
    }

    bool go;
    if (header.forever) {
        go = true;
    } else if (!header.repeatExpression.empty()) {
        go = state.repeatCountdown >= 1;
        if (state.repeatCountdown > INT_MIN) --state.repeatCountdown;
    } else if (pass == 0 && !clause.name.empty()) {
        go = Start(loop);
    } else {
        go = state.controlName.empty() ? true : Iterate(loop);
    }

    const bool controlled = !state.controlName.empty();
    if (!controlled) clause.result = go ? kOne : kZero;
    if (go) {
        if (!header.whileExpression.empty()) {
            go = TruthOf(clause, header.whileExpression, "While");
            if (!controlled) clause.result = go ? kOne : kZero;
        } else if (!header.untilExpression.empty() && !controlled) {
            if (pass > 0) {
                go = !TruthOf(clause, header.untilExpression, "Until");
                clause.result = go ? kOne : kZero;
            }
        }
        if (go) return true;
    }
    state.Reset();
    return false;
}

[[gnu::noinline]] bool EndLoop(LoopState& state) {
    state.Reset();
    return false;
}

// Start for a loop whose limits are the constants of its last start (HasConstantLimits), under
// the same settings: nothing is evaluated, as each would give the text it gave then, so the
// start text, the BY and TO texts and the counter taken then serve again, in any activation.
// -1, with nothing done, where Start must decide.
int StartAgain(RunningLoop& loop) {
    const StartedSteps& started = loop.header.started;
    LoopState& state = loop.state;
    ActivationContext& activation = *CurrentActivation;
    if (started.taken.digits() != NumericDigits || started.form != NumericForm || NumericFuzz != 0 ||
        TracesVariableLines(activation) || ClauseResultShown(activation)) {
        return -1;
    }
    // As StoreStart writes it: into the variable's own text, where it has one.
    Value* variable = CachedSimpleSlot(activation, loop.header.controlSlot, loop.clause.name);
    if (!variable || !variable->OwnTextBytes()) return -1;
    if (state.controlName.data() != loop.clause.name.data()) state.controlName = loop.clause.name;
    if (state.byValue.TextIdentity() != started.by.TextIdentity()) state.byValue = started.by;
    if (state.toValue.TextIdentity() != started.to.TextIdentity()) state.toValue = started.to;
    if (!state.forValue.empty()) state.forValue.Clear();
    state.hasFor = false;
    state.passCount = 1;
    state.forCountdown = -1;
    variable->AssignNumberText(started.start);
    if (!state.controlValue.empty()) state.controlValue.Clear();
    state.counter = started.taken;
    state.quick = true;  // constant limits come with no WHILE or UNTIL
    return WithinCountedLimits(state) ? 1 : 0;
}

// LoopStep for every pass but a counter's step within its hundred.
bool StepSlowly(RunningLoop& loop) {
    LoopState& state = loop.state;
    if (state.quick) {
        const int counted = CountedPass(loop);
        if (counted >= 0) return counted != 0;
    } else if (state.passCount == 0 && loop.header.started.constant) {
        const int started = StartAgain(loop);
        if (started >= 0) return started != 0 || EndLoop(state);
    }
    return PassGenerally(loop);
}

// The first step from the counter a start took, where an earlier first step from that counter
// was kept: it gives the same text and counter again (the step depends on nothing else), so they
// are copied rather than worked out. False, with nothing changed, where it cannot be.
bool StepFirstAgain(RunningLoop& loop, Value& variable) {
    const StartedSteps& started = loop.header.started;
    LoopState& state = loop.state;
    if (state.passCount != 1 || !started.firstKept || !(state.counter == started.taken) ||
        !state.counter.Steps(variable, state.byValue, state.toValue)) {
        return false;
    }
    variable.AssignNumberText(started.firstText);
    state.counter = started.first;
    return true;
}

// Whether the step about to be made is the first from the counter a start took, and not kept
// yet: KeepFirstStep keeps it then.
bool FirstStepToKeep(const RunningLoop& loop) {
    const StartedSteps& started = loop.header.started;
    return loop.state.passCount == 1 && started.kept && !started.firstKept &&
           loop.state.counter == started.taken;
}

// Keeps the first step from the counter a start took, for StepFirstAgain.
void KeepFirstStep(RunningLoop& loop, const Value& variable) {
    StartedSteps& started = loop.header.started;
    started.first = loop.state.counter;
    started.firstText.AssignNumberText(variable);
    started.firstKept = true;
}

// LoopStep's pass from a counter that leaves its hundred (or is zero, or below): the counter
// steps it, the text written afresh.
bool StepAcross(RunningLoop& loop, Value& variable) {
    LoopState& state = loop.state;
    if (!StepFirstAgain(loop, variable)) {
        const bool keepFirst = FirstStepToKeep(loop);
        if (!state.counter.Step(variable, state.byValue, state.toValue)) return StepSlowly(loop);
        if (keepFirst) KeepFirstStep(loop, variable);
    }
    ++state.passCount;
    return WithinCountedLimits(state) || EndLoop(state);
}

// The entries of the passes that LoopStep does not make itself, out of line so that its own
// pass needs no frame.
[[gnu::noinline]] bool StepSlowly(Clause& clause, LoopControl& header, LoopState& state) {
    RunningLoop loop{clause, header, state};
    return StepSlowly(loop);
}
[[gnu::noinline]] bool StepAcross(Clause& clause, LoopControl& header, LoopState& state, Value& variable) {
    RunningLoop loop{clause, header, state};
    return StepAcross(loop, variable);
}
// The pass of a counter within its hundred whose variable shares its text with another holder.
[[gnu::noinline]] bool StepIntoOwnText(LoopState& state, Value& variable) {
    state.counter.StepIntoOwnText(variable);
    ++state.passCount;
    return WithinCountedLimits(state) || EndLoop(state);
}
// The first pass of a loop in an activation that has no state for it yet.
[[gnu::noinline]] bool StepFirstTime(ProcedureActivation& activation, Clause& clause, LoopControl& header) {
    return StepSlowly(clause, header, activation.LoopStateOf(clause));
}

// One step of a DO loop. The commonest pass of all comes first, with nothing out of line: a
// counter above zero whose step keeps it within its hundred changes its last two digits alone.
bool LoopStep(ProcedureActivation& activation, Clause& clause, LoopControl& header) {
    if (!activation.HasLoopState(clause)) return StepFirstTime(activation, clause, header);
    LoopState& state = activation.loopStates[static_cast<size_t>(clause.stateSlot)];
    // A counter is taken by a controlled loop's first pass and let go of at its end, after which
    // the next pass is a first one again. A result to be shown (and the trace lines of TRACE I
    // with it) is the general pass's.
    if (!state.quick || ClauseResultShown(activation)) return StepSlowly(clause, header, state);
    Value* variable = RememberedSimpleSlot(activation, header.controlSlot);
    if (!variable) return StepSlowly(clause, header, state);
    const DoCounter::QuickStep step =
        state.counter.StepWithinHundred(*variable, state.byValue, state.toValue);
    if (step != DoCounter::kStepped) {
        if (step == DoCounter::kLeavesHundred) return StepAcross(clause, header, state, *variable);
        if (step == DoCounter::kOwnTextNeeded) return StepIntoOwnText(state, *variable);
        return StepSlowly(clause, header, state);
    }
    ++state.passCount;
    return WithinCountedLimits(state) || EndLoop(state);
}

// A stem's name as written: one dot, at the end, after a symbol.
bool IsStemSymbol(const Value& name) {
    const std::string_view text = name.view();
    return text.size() > 1 && text.find('.') == text.size() - 1 && text[0] != '\'' && text[0] != '"';
}

// A lone string written as the target (its quotes kept in the clause) stands for its text.
bool ReadQuotedTarget(const Value& written, Value& text) {
    const std::string_view w = written.view();
    if (w.size() < 2 || (w[0] != '\'' && w[0] != '"') || w.back() != w[0]) return false;
    std::string inner;
    for (size_t i = 1; i + 1 < w.size(); ++i) {
        inner.push_back(w[i]);
        if (w[i] == w[0]) ++i;  // a doubled quote stands for one
    }
    text = Value(inner);
    return true;
}

// The Loop-Over texts that name the target instance.
[[noreturn]] void FailOverTarget(const char* format, Instance& target) {
    Value name;
    target.DisplayName(name);
    Fail(kErrorInvalidInstance, Format(format, name.c_str()));
}

// The first pass over an instance: its index collection (a SET from GETINDICES), else the
// count that SIZE answers.
void StartOverInstance(LoopState& state, const Value& target) {
    static const Value kGetIndices("GETINDICES");
    static const Value kSize("SIZE");
    static const Value kGetAt("GETAT");
    Instance* instance = FindInstance(target.instanceId);
    if (!instance) Fail(kErrorUnknownInstance, Value("Target of Loop-Over is an inactive instance"));
    const Value keep(instance);
    const bool hasIndices = instance->HasMethod(kGetIndices);
    if (!hasIndices && !instance->HasMethod(kSize))
        FailOverTarget("The Loop-Over target instance (%s) has neither a GETINDICES nor a SIZE method", *instance);
    if (!instance->HasMethod(kGetAt))
        FailOverTarget("The Loop-Over target instance (%s) does not have a GETAT method", *instance);
    ValueList none;
    if (hasIndices) {
        Value indices;
        InvokeMethodOf(indices, *instance, kGetIndices, none);
        Instance* found = FindInstance(indices.instanceId);
        if (!found)
            FailOverTarget("The Loop-Over target instance (%s) did not return an instance from the GETINDICES method",
                           *instance);
        if (!dynamic_cast<SetClassInstance*>(found))
            FailOverTarget(
                "The Loop-Over target instance (%s) did not return a SET class instance from the GETINDICES method",
                *instance);
        state.controlValue = indices;
        return;
    }
    Value size;
    InvokeMethodOf(size, *instance, kSize, none);
    if (!IsNonNegativeWholeNumber(size.view()))
        FailOverTarget("The Loop-Over target instance (%s) did not return a non-negative whole number from the SIZE "
                       "method",
                       *instance);
    state.repeatCountdown = WholeNumberToInt(size);
}

// LOOP name OVER target: the control variable takes the indices of the target one pass each,
// never its elements: the members of the SET that GETINDICES answers, the numbers 1 to SIZE, or
// the tails of a stem. The count is taken at the start.
bool LoopStepOver(RunningLoop loop) {
    LoopState& state = loop.state;
    state.controlName = loop.clause.name;
    ActivationContext& activation = *CurrentActivation;
    if (state.passCount == 0) {
        Value target;
        if (!loop.header.initialExpression.empty()) {
            Evaluate(target, loop.clause, loop.header.initialExpression);
        } else if (IsStemSymbol(loop.clause.secondName)) {
            // The stem written as the target: its tails, whatever default the stem holds.
            target = loop.clause.secondName;
        } else if (!ReadQuotedTarget(loop.clause.secondName, target)) {
            activation.FetchVariable(target, loop.clause.secondName, true, true);
        }
        state.controlValue.Clear();
        state.repeatCountdown = 0;
        if (target.NamesInstance()) {
            StartOverInstance(state, target);
        } else {
            activation.TailSet(state.controlValue, target.ToUpper());
        }
        if (state.controlValue.NamesInstance()) {
            if (auto* indices = dynamic_cast<AggregateClassInstance*>(FindInstance(state.controlValue.instanceId)))
                state.repeatCountdown = indices->ElementCount();
        }
    }
    if (state.passCount < state.repeatCountdown) {
        Value index;
        if (state.controlValue.NamesInstance()) {
            auto* indices = dynamic_cast<AggregateClassInstance*>(FindInstance(state.controlValue.instanceId));
            if (!indices) Fail(kErrorUnknownInstance, Value("Target of Loop-Over is no longer an active instance"));
            index = indices->ElementAt(state.passCount);
            ++state.passCount;
        } else {
            index = IntegerToValue(++state.passCount);
        }
        activation.AssignVariable(state.controlName, index);
        return true;
    }
    state.Reset();
    return false;
}

}  // namespace

bool ExecuteDo(ProcedureActivation& activation, Clause& clause) {
    return clause.loopControl ? LoopStep(activation, clause, *clause.loopControl) : true;
}

bool ExecuteLoop(ProcedureActivation& activation, Clause& clause) {
    return clause.loopControl
               ? LoopStepOver(RunningLoop{clause, *clause.loopControl, activation.LoopStateOf(clause)})
               : true;
}
