// The instructions that change a setting (ADDRESS, NUMERIC, TRACE) and assignments, plain and
// indexed.

#include <utility>

#include "builtins/builtin_bodies.h"
#include "classes/instance.h"
#include "engine/activation.h"
#include "engine/evaluate.h"
#include "engine/execute_handlers.h"
#include "engine/execute_support.h"
#include "engine/host_commands.h"
#include "engine/session.h"
#include "engine/variable_cache.h"
#include "platform/error_stream.h"
#include "source/clause.h"
#include "values/exception.h"
#include "values/numeric.h"
#include "values/value.h"

namespace {

constexpr const char* kInteractiveOnLines =
    " +++ Interactive trace ACTIVATED. +++\n"
    " +++ Type: 'TRACE OFF' to deactivate tracing. +++\n"
    " +++ Type: 'EXIT' to stop execution. +++\n"
    " +++ Press 'F3' to repeat last request. +++\n"
    " +++ Press 'ENTER' to step. +++\n";
constexpr const char* kInteractiveOffLine = " +++ Interactive trace DEACTIVATED. +++";
constexpr const char* kTraceIgnoredLine =
    " +++ Trace request ignored because interactive trace is active +++\n";

// Being noreturn, this lets the checks in the NUMERIC helpers read as guards: nothing after a
// failed one runs, so the setting in force stays as it was.
[[noreturn]] void ThrowBadNumericValue() {
    throw ExecutorException(kConditionSyntax, kErrorInvalidWholeNumber, "");
}

// Digits must stay above fuzz, and each of the two settings is checked against the other's current
// value, so order matters when both change. From digits 9 and fuzz 0, going to 20 and 12 needs
// DIGITS first, since FUZZ 12 would fail against 9; going back needs FUZZ first.
void ExecuteNumericDigits(Clause& clause) {
    // Without an expression the default passes through the same checks, so a bare NUMERIC DIGITS
    // still throws while fuzz is 9 or more.
    Value value("9");
    if (!clause.expression.empty()) value = EvaluateClause(clause);
    if (!IsPositiveWholeNumber(value.view())) ThrowBadNumericValue();
    if (!clause.expression.empty()) clause.result = value;
    const int digits = TextToInt32(value.view());
    // Equality fails too: with fuzz 2, digits 2 throws and 3 is accepted.
    if (digits <= GetNumericFuzz()) ThrowBadNumericValue();
    SetNumericDigits(digits);
}

// The counterpart of ExecuteNumericDigits, with zero allowed and a default of 0. With digits 9,
// fuzz 8 is accepted and 9 throws, this time with a message that gives both numbers.
void ExecuteNumericFuzz(Clause& clause) {
    Value value("0");
    if (!clause.expression.empty()) value = EvaluateClause(clause);
    if (!IsNonNegativeWholeNumber(value.view())) ThrowBadNumericValue();
    if (!clause.expression.empty()) clause.result = value;
    const int fuzz = TextToInt32(value.view());
    const int digits = GetNumericDigits();
    if (fuzz >= digits) {
        throw ExecutorException(
            kConditionSyntax, kErrorInvalidWholeNumber,
            Format("The fuzz value (%u) must be less than the numeric digits setting (%u).",
                   static_cast<unsigned>(fuzz), static_cast<unsigned>(digits)));
    }
    SetNumericFuzz(fuzz);
}

// Form 0 is scientific, also the default without an expression, and 1 is engineering. Any other
// word throws before the setting is touched.
void ExecuteNumericForm(Clause& clause) {
    if (clause.expression.empty()) {
        SetNumericForm(0);
        return;
    }
    Value value = EvaluateClause(clause);
    Value upper = value.ToUpper();
    int form = 0;
    if (upper.view() == "ENGINEERING") {
        form = 1;
    } else if (upper.view() != "SCIENTIFIC") {
        throw ExecutorException(kConditionSyntax, kErrorInvalidExpressionResult, "");
    }
    // The result keeps the text as it was evaluated; the uppercase copy serves only the
    // comparison.
    clause.result = value;
    SetNumericForm(form);
}

// The compound variable that C[I] names when it has a value (EXISTS of C and I, so the tail is
// substituted as a symbol would be), else the empty text.
Value IndexedCompoundName(const Value& container, const Value& index) {
    ValueList arguments{container, index};
    Value exists;
    BuiltinExists(exists, arguments);
    if (exists.view() != "1") return Value();
    // Only the container is uppercased, the index is appended as it stands: container "list" with
    // index "3" gives "LIST.3".
    Value name = container.ToUpper();
    name.Append('.');
    name.Append(index.view());
    return name;
}

// Indexing an instance is its SETAT method with the index and the value, found along its
// lineage from its own class.
void AssignThroughInstance(Instance& instance, const Value& index, const Value& value) {
    static const Value setAt("SETAT");
    ValueList arguments{index, value};
    // The call needs somewhere to put the method's result, but an assignment has no use for it.
    Value ignored;
    instance.CallMethod(ignored, setAt, arguments, nullptr, false);
}

// ExecuteAssignment has already evaluated the right-hand side, so functions called there run
// before those in the index, and those in the index before those in the container expression.
void AssignIndexed(Clause& clause, ProcedureActivation& activation, const Value& value) {
    Value index = EvaluateClauseList(clause, clause.indexed->index);
    Value container;
    // Without a container expression the clause's name is a variable, and its value is the
    // container.
    if (clause.indexed->container.empty()) {
        activation.FetchVariable(container, clause.name);
    } else {
        container = EvaluateClauseList(clause, clause.indexed->container);
    }
    if (activation.TraceLetter() == 'I' && activation.TraceSuppressCount() <= 0) {
        ErrorStreamWrite(clause.LineNumberText());
        ErrorStreamWrite(" >I> ");
        Value shown = Format("[ %s ]", index.ToString().c_str());
        shown.Display(clause.depth, true);
    }
    if (container.NamesInstance()) {
        Instance* instance = FindInstance(container.instanceId);
        // The container can still name an instance that no longer exists. The condition is raised
        // and the assignment dropped, so the text of a dead reference is never taken for a
        // variable name below.
        if (!instance) {
            activation.RaiseCondition(kConditionSyntax, kErrorInvalidInstance,
                                      Value("Instance is no longer active"));
            return;
        }
        AssignThroughInstance(*instance, index, value);
        return;
    }
    Value compoundName = IndexedCompoundName(container, index);
    if (!compoundName.empty()) {
        activation.AssignVariable(compoundName, value);
    } else {
        activation.AssignVariable(container, value);
    }
}

}  // namespace

// --- ADDRESS environments ------------------------------------------------------------------

Value SetAddressEnvironment(InterpreterSession& session, const Value& environment) {
    // The old environment is saved even when the new one is the same, so setting one name twice
    // leaves both fields equal and a following swap changes nothing.
    session.previousAddressEnvironment = session.addressEnvironment;
    session.addressEnvironment = Value(environment.view());
    return session.addressEnvironment;
}

Value SwapAddressEnvironments(InterpreterSession& session) {
    // The copy is needed because the next line overwrites the field. With current A and previous
    // B, the swap leaves B current and A previous, and a second swap restores the start.
    Value previous = session.previousAddressEnvironment;
    session.previousAddressEnvironment = session.addressEnvironment;
    session.addressEnvironment = previous;
    return session.addressEnvironment;
}

// --- Handlers ------------------------------------------------------------------------------

bool ExecuteAddress(ProcedureActivation& activation, Clause& clause) {
    Value command;
    if (!clause.expression.empty()) command = EvaluateClause(clause);
    const bool hasName = !clause.name.empty();
    Value environment;
    // A command that evaluates to empty text counts as absent: with a name the clause then just
    // sets the environment, and without one it swaps. For a swap there is no name to check, so
    // environment stays empty.
    if (hasName || !command.empty()) {
        environment = (hasName ? clause.name : command).ToUpper();
        if (!IsCommandEnvironmentName(environment.view())) {
            activation.RaiseCondition(kConditionSyntax, kErrorInterpretation,
                                      Format("Unsupported environment: %s", environment.c_str()));
            return true;
        }
    }
    // Name and command together run that one command in the named environment. The session's
    // current and previous environments are not assigned here, and the command's return code
    // becomes the result.
    if (hasName && !command.empty()) {
        Value code;
        ExecuteHostCommand(code, &environment, command);
        clause.result = code;
    } else if (hasName || !command.empty()) {
        clause.result = SetAddressEnvironment(*Session, environment);
    } else {
        clause.result = SwapAddressEnvironments(*Session);
    }
    return true;
}

bool ExecuteNumeric(ProcedureActivation&, Clause& clause) {
    // The helpers set a result only when there is an expression, so the other forms leave this
    // nil.
    clause.result = NilValue;
    switch (clause.option) {
        case kOptionNumericDigits:
            ExecuteNumericDigits(clause);
            break;
        case kOptionNumericForm:
            ExecuteNumericForm(clause);
            break;
        case kOptionNumericFormScientific:
            SetNumericForm(0);
            break;
        case kOptionNumericFormEngineering:
            SetNumericForm(1);
            break;
        case kOptionNumericFuzz:
            ExecuteNumericFuzz(clause);
            break;
        default:
            break;
    }
    return true;
}

bool ExecuteTrace(ProcedureActivation& activation, Clause& clause) {
    // Taken before anything changes, because the messages at the end depend on comparing the mode
    // before and after.
    const bool wasInteractive = activation.InteractiveTrace();
    if (wasInteractive) {
        // Only text typed at the debugger prompt may change the setting while it is on.
        const auto* caller = AsProcedure(activation.caller);
        if (!caller || !caller->isDebuggerEvaluation) {
            ErrorStreamWrite(kTraceIgnoredLine);
            return true;
        }
    }
    Value setting = clause.expression.empty() ? clause.name : EvaluateClause(clause);
    // A function in the expression may have ended the activation; the trace setting is then left
    // alone.
    if (activation.IsEnded()) return true;
    clause.result = setting;
    // "?" toggles: starting from off makes TRACE ?R always mean "on".
    if (!setting.empty() && setting[0] == '?') activation.SetInteractiveTrace(false);
    activation.SetTraceOption(setting);
    // TRACE ?R while interactive trace is on switches it off and on again within this clause, so
    // both flags are true here and no message is written.
    const bool isInteractive = activation.InteractiveTrace();
    if (!wasInteractive && isInteractive) {
        ErrorStreamWrite(kInteractiveOnLines);
    } else if (wasInteractive && !isInteractive) {
        ErrorStreamWrite(kInteractiveOffLine);
    }
    return true;
}

// The two quick ways come first, and each reports true only when it has done the whole assignment.
// Otherwise the value is evaluated here and stored by index, through a variable's slot, or by
// name.
bool ExecuteAssignment(ProcedureActivation& activation, Clause& clause) {
    if (TryAssignInPlace(clause, activation)) return true;
    if (clause.expression.plan.shape == ListShape::kWholeCall && TryQuickCallAssignment(clause, activation))
        return true;
    Value value;
    if (!clause.expression.empty()) EvaluateExpression(value, clause.expression);
    // The copy must be made before the value is moved into a slot below.
    if (ClauseResultShown(activation)) clause.result = value;
    // If evaluation ended the activation, the target keeps its old value.
    if (activation.IsEnded()) return true;
    // This must come before the slot lookup, since in an indexed assignment the clause's name
    // stands for the container, not for the variable to overwrite.
    if (clause.IsIndexedAssignment()) {
        AssignIndexed(clause, activation, value);
        return true;
    }
    // A variable already set is changed in place, taking the value over: the clause's result,
    // when it is shown, is then its only other holder.
    if (!TracesVariableLines(activation)) {
        // The simple lookup goes first, then the compound one; when neither yields a slot, control
        // falls through to AssignVariable, which works from the name.
        Value* slot = CachedSimpleSlot(activation, clause.targetSlot, clause.name);
        if (!slot) slot = CompoundTargetSlot(activation, clause.targetSlot, clause.name);
        if (slot) {
            *slot = std::move(value);
            return true;
        }
    }
    activation.AssignVariable(clause.name, value);
    return true;
}
