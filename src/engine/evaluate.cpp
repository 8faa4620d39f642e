#include "engine/evaluate.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "builtins/builtin_bodies.h"
#include "builtins/builtin_table.h"
#include "builtins/quick_bodies.h"
#include "classes/instance.h"
#include "engine/activation.h"
#include "engine/instruction_table.h"
#include "engine/object_targets.h"
#include "engine/routine_call.h"
#include "engine/variable_cache.h"
#include "platform/error_stream.h"
#include "source/expression.h"
#include "values/argument_lists.h"
#include "values/chars.h"
#include "values/exception.h"
#include "values/numeric.h"
#include "values/operators.h"
#include "values/text_cores.h"
#include "values/whole_numbers.h"

const Value NoMoreArguments("->nomore<-");

namespace {

bool TracingIntermediatesOf(const ActivationContext* activation) {
    return activation && activation->Traces(kAttendTraceIntermediates);
}

constexpr int kLeftBracket = static_cast<int>(OperatorCode::LeftBracket);
constexpr int kInfixMethod = static_cast<int>(OperatorCode::InfixMethodInvocation);
constexpr int kPrefixMethod = static_cast<int>(OperatorCode::PrefixMethodInvocation);
constexpr int kInstanceCreation = static_cast<int>(OperatorCode::InstanceCreation);

const Value kTrueValue("1");
const Value kFalseValue("0");
const Value kGetAtName("GETAT");

[[noreturn]] void ThrowInvalidExpression() {
    throw ExecutorException(kConditionSyntax, kErrorInterpretation, "Invalid expression condition");
}

// What a token of a postfix list is, as the list's plan decided when it was parsed.
using Form = TokenForm;
inline Form FormOf(const Token& token) {
    return token.form;
}

// A literal whose value the plan found it cannot resolve (kOperand): resolving it raises its
// error, as every evaluation of it must.
[[noreturn]] const Value& ResolvedConstant(const Token& token) {
    Value resolved(token.text);
    resolved.byteStringMark = token.text.byteStringMark;
    resolved.ResolveLiteral();
    throw std::logic_error("a literal resolved that its plan found unresolvable");
}

// The activation whose simple pool the remembered slots of this evaluation's variables lie in,
// or null when every variable must be fetched the general way: while intermediates are traced
// (the general way writes the lines), or where SimpleNameOwner cannot tell.
ActivationContext* SlotOwnerFor(ActivationContext& activation) {
    return TracingIntermediatesOf(&activation) ? nullptr : SimpleNameOwner(activation);
}

// The stored value of a variable token (simple or compound) through its remembered slot, with
// the owner that SlotOwnerFor answered; null when the general way must fetch it (or the variable
// is unset).
inline const Value* RememberedValue(ActivationContext* owner, Token& token) {
    return owner ? RememberedSlot(*owner, token.variable, token.text) : nullptr;
}

// A variable operand: through the token's remembered slot when it can be used, else the
// general way.
Value& FetchOperand(Value& result, ActivationContext& activation, Token& token) {
    if (const Value* slot = RememberedValue(SlotOwnerFor(activation), token)) return result = *slot;
    return activation.FetchVariable(result, token.text, true, true);
}

// --- Operand stack ------------------------------------------------------------------------
// One stack serves every evaluation: each works above the base it found, and evaluations nest
// strictly (code run by a call finishes before the caller goes on), so the storage is reused and
// an evaluation allocates nothing for its operands. Values leave the stack by being moved out
// first: releasing one may run TERMINATE methods, which evaluate on this same stack.
std::vector<Value> operandStorage;

class OperandFrame {
  public:
    OperandFrame() : base_(operandStorage.size()) {
        if (operandStorage.capacity() == 0) operandStorage.reserve(64);
    }
    ~OperandFrame() {
        while (operandStorage.size() > base_) {
            Value gone(std::move(operandStorage.back()));
            operandStorage.pop_back();
        }
    }
    OperandFrame(const OperandFrame&) = delete;
    OperandFrame& operator=(const OperandFrame&) = delete;

    size_t Count() const { return operandStorage.size() - base_; }
    void Push(const Value& value) { operandStorage.push_back(value); }
    void Push(Value&& value) { operandStorage.push_back(std::move(value)); }
    Value Pop() {
        Value value(std::move(operandStorage.back()));
        operandStorage.pop_back();
        return value;
    }
    // Drops the top value, a plain text (which runs no code going).
    void DropPlainTop() { operandStorage.pop_back(); }
    // Valid until the next push.
    const Value& Top() const { return operandStorage.back(); }
    // depth 0 is the top. Valid while nothing is pushed.
    Value& FromTop(size_t depth) { return operandStorage[operandStorage.size() - 1 - depth]; }
    // The two top values, both plain texts, become `value`: dropping a plain text runs no code,
    // so neither needs moving out first.
    void ReplacePlainTopTwo(Value&& value) {
        operandStorage.pop_back();
        operandStorage.back() = std::move(value);
    }

  private:
    size_t base_;
};

// --- Trace lines --------------------------------------------------------------------------

bool TracingResults(const ActivationContext* activation) {
    return activation && activation->Traces(kAttendTraceResults);
}

// head (the line number in four columns, or four blanks), the prefix, the value in trace
// display at the clause's depth, a line end; written in one piece.
void WriteTraceLine(const ActivationContext* activation, bool withLineNumber, std::string_view prefix,
                    const Value& shown) {
    const Clause* clause = activation ? activation->currentClause : nullptr;
    std::string line;
    if (withLineNumber) {
        char lineText[24];
        std::snprintf(lineText, sizeof lineText, "%4u", clause ? static_cast<unsigned>(clause->line) : 0u);
        line.append(lineText);
    } else {
        line.append("    ");
    }
    line.append(prefix);
    line.append(shown.DisplayText(clause ? clause->depth : 0, false).view());
    line.push_back('\n');
    ErrorStreamWrite(line);
}

void TraceIntermediate(std::string_view prefix, const Value& shown) {
    const ActivationContext* activation = CurrentActivation;
    if (TracingIntermediatesOf(activation)) WriteTraceLine(activation, true, prefix, shown);
}

// A function or method result: the binary mark for texts with bytes outside the printable
// range (CR and LF allowed), and the " >F> " line.
void FinishCallResult(Value& value) {
    // A text read as a number is digits, signs, a point and an exponent: all printable.
    if (value.instanceId == 0 && value.byteStringMark == 0 && value.KeptReading().state != Value::kNumber &&
        HasNonPrintableBytes(value.view()))
        value.byteStringMark = 1;
    const ActivationContext* activation = CurrentActivation;
    if (TracingResults(activation)) WriteTraceLine(activation, false, "  >F> ", value);
}

// --- The evaluator --------------------------------------------------------------------------

struct Mode {
    bool arguments = false;  // ends at "," or in front of a call token
    bool counted = false;    // one step of a CALL argument list
    bool index = false;      // ends at "["
};

Value& Evaluate(Value& result, TokenQueue& list, size_t& cursor, Mode mode, int depth);

Value& EvaluateIndex(Value& out, TokenQueue& list, size_t& cursor, OperandFrame& stack, int depth) {
    ++cursor;  // past the index marker
    if (cursor >= list.size()) ThrowInvalidExpression();
    Value index;
    Mode indexMode;
    indexMode.index = true;
    Evaluate(index, list, cursor, indexMode, depth + 1);
    if (cursor >= list.size() || FormOf(list[cursor]) != Form::kBracket) ThrowInvalidExpression();
    ++cursor;  // past the "["
    if (TracingIntermediatesOf(CurrentActivation)) {
        Value shown;
        FormatString(shown, "[ %s ]", index.ToString().c_str());
        TraceIntermediate(" >I> ", shown);
    }
    if (stack.Count() == 0) {
        RaiseInCurrentProcedure(
            kConditionSyntax, kErrorInvalidIndexing,
            Value("A value was not available within, or in front of, an indexing expression"));
        out.AssignText("");
        return out;
    }
    const Value target = stack.Pop();
    if (target.NamesInstance()) {
        Instance* instance = FindInstance(target.instanceId);
        if (!instance) {
            RaiseInCurrentProcedure(kConditionSyntax, kErrorInvalidInstance,
                                    Value("Instance is no longer active"));
            out.AssignText("");
            return out;
        }
        ValueList arguments;
        arguments.push_back(index);
        instance->CallMethod(out, kGetAtName, arguments, nullptr, false);
        return out;
    }
    // A plain target is the name that the operand step left in front of the index.
    ActivationContext* activation = CurrentActivation;
    if (!activation) ThrowInvalidExpression();
    ValueList existsArguments;
    existsArguments.push_back(target);
    existsArguments.push_back(index);
    Value exists;
    static constexpr int kExistsRow = BuiltinRowNamed("EXISTS");
    RunBuiltinFunction(exists, kExistsRow, existsArguments);
    if (exists.view() == "1") {
        Value compound = target.ToUpper();
        compound.Append('.');
        compound.Append(index.view());
        activation->FetchVariable(out, compound, true, false);
    } else {
        activation->FetchVariable(out, target, true, false);
    }
    return out;
}

// An evaluation that finds its activation ended (an EXIT ran inside a function, or a CALL ON
// handler that a function's condition called) stops with the program's value, which the ending
// left in RESULT.
[[noreturn, gnu::noinline]] void StopEnded(ActivationContext& activation) {
    throw ExecutorException(kConditionExitFromFunction, kErrorNone, activation.EndedResult());
}
inline void StopIfEnded(ActivationContext* activation) {
    if (activation && activation->IsEnded()) [[unlikely]]
        StopEnded(*activation);
}

bool IsPlainOperand(Form form) {
    return form == Form::kConstant || form == Form::kOperand || form == Form::kVariable;
}

// A binary operator that works on two values alone: not "~", which runs a method.
bool IsPlainBinary(const Token& op) {
    return FormOf(op) == Form::kBinary && op.operatorCode != kInfixMethod;
}

// What a run of operand fetches shares while no code runs between them (constants, variables
// and operators on plain texts run none): the activation, and where its simple variables are.
// Code that runs (a call, a nested evaluation) may change either, so the scope is found again
// after it.
struct FetchScope {
    ActivationContext* activation = nullptr;
    ActivationContext* owner = nullptr;  // null: every variable the general way
    bool tracing = false;                // intermediates are traced
    bool known = false;

    void Find() {
        activation = CurrentActivation;
        tracing = TracingIntermediatesOf(activation);
        owner = activation && !tracing ? SimpleNameOwner(*activation) : nullptr;
        known = true;
    }
    void Forget() { known = false; }
};

// The operand forms an operator can take at once, else null: a constant's own text, or the
// variable's stored value itself through its remembered slot.
inline const Value* QuickOperand(Token& token, const FetchScope& scope) {
    const Form form = FormOf(token);
    if (form == Form::kConstant) return &token.value;
    if (form == Form::kVariable) return RememberedValue(scope.owner, token);
    return nullptr;
}

// The other operand forms: a constant resolved now, or a copy fetched the general way.
const Value& SlowOperand(Token& token, ActivationContext& activation, Value& fetched) {
    if (FormOf(token) == Form::kOperand) return ResolvedConstant(token);
    return activation.FetchVariable(fetched, token.text, true, true);
}

void ApplyPlainBinary(Value& out, int code, const Value& left, const Value& right) {
    if (!TryFastBinary(out, code, left, right)) ApplyBinaryOperator(out, code, left, right);
}

// TryPlainBinary for operands not both at hand: either is fetched or resolved here.
[[gnu::noinline]] bool TryPlainBinaryFetching(Value& out, const FetchScope& scope, Token& leftToken,
                                              Token& rightToken, int code) {
    Value leftFetched;
    Value rightFetched;
    const Value* left = QuickOperand(leftToken, scope);
    if (!left) left = &SlowOperand(leftToken, *scope.activation, leftFetched);
    const Value* right = QuickOperand(rightToken, scope);
    if (!right) right = &SlowOperand(rightToken, *scope.activation, rightFetched);
    if (left->instanceId != 0 || right->instanceId != 0) return false;
    ApplyPlainBinary(out, code, *left, *right);
    return true;
}

// "a op b" with two plain operands and a plain binary operator (x + 1, k = 0, n // 7), done
// without the operand stack; `out` must be a Value of the caller's own. The operands are used
// where they stand: nothing runs between the fetch and the operator that could change them.
// Tracing, an ended activation and instance operands (an operator on them may run code) take
// the general way.
bool TryPlainBinary(Value& out, const FetchScope& scope, Token& leftToken, Token& rightToken,
                    const Token& op) {
    const ActivationContext* activation = scope.activation;
    if (!activation || activation->IsEnded() || scope.tracing) return false;
    const Value* left = QuickOperand(leftToken, scope);
    const Value* right = left ? QuickOperand(rightToken, scope) : nullptr;
    if (!right) return TryPlainBinaryFetching(out, scope, leftToken, rightToken, op.operatorCode);
    if (left->instanceId != 0 || right->instanceId != 0) return false;
    ApplyPlainBinary(out, op.operatorCode, *left, *right);
    return true;
}

// An argument that is one constant or one variable, or "a op b" of two such, ending at its ","
// or at the call token, is taken at once instead of by a nested evaluation, which would do the
// same and nothing more. Answers how many tokens it took, the "," included; 0, taking nothing,
// for any other argument.
[[gnu::noinline]] size_t TakeSimpleArgument(ValueList& arguments, Token* at, const Token* end,
                                            FetchScope& scope) {
    Token& token = at[0];
    const Form form = FormOf(token);
    if (!IsPlainOperand(form) || at + 1 >= end) return 0;
    Form next = FormOf(at[1]);
    if (next != Form::kComma && next != Form::kCall) {
        // "a op b" followed by the end of the argument.
        if (!IsPlainOperand(next) || at + 3 >= end || !IsPlainBinary(at[2])) return 0;
        next = FormOf(at[3]);
        if (next != Form::kComma && next != Form::kCall) return 0;
        if (!scope.known) scope.Find();
        Value value;
        if (!TryPlainBinary(value, scope, token, at[1], at[2])) return 0;
        arguments.push_back(std::move(value));
        return next == Form::kComma ? 4 : 3;
    }
    if (!scope.known) scope.Find();
    StopIfEnded(scope.activation);
    if (const Value* quick = QuickOperand(token, scope)) {
        arguments.push_back(*quick);
    } else if (form == Form::kOperand) {
        arguments.push_back(ResolvedConstant(token));
    } else {
        if (!scope.activation) ThrowInvalidExpression();
        scope.activation->FetchVariable(arguments.emplace_back(), token.text, true, true);
    }
    return next == Form::kComma ? 2 : 1;
}

bool IsQuotedName(const Value& name) {
    return !name.empty() && (name[0] == '\'' || name[0] == '"');
}

// A function called by name: a built-in row answers at once unless the name is quoted (only a
// quoted name can name a file, which is all the routine search looks for before the row), the
// way CallRoutineByName decides it, but straight into `out`, which is the caller's own.
void CallFunctionByName(Value& out, const Value& name, ValueList& arguments, int builtinIndex) {
    if (builtinIndex >= 0 && !IsQuotedName(name)) {
        RunBuiltinFunction(out, builtinIndex, arguments);
    } else {
        CallRoutineByName(out, name, arguments, true, builtinIndex);
    }
}

// An operand of a quick built-in call: a constant or a variable through its remembered slot; null
// for anything else, an unset variable included.
[[gnu::always_inline]] inline const Value* QuickCallOperand(Token& token, const FetchScope& scope) {
    const Value* operand = QuickOperand(token, scope);
    return operand && operand->instanceId == 0 ? operand : nullptr;
}

// The arguments of a call group as its plan lays them out, "a op b" computed into `owned`;
// false when a value does not allow the quick way this time (an unset variable, an instance).
// Nothing is fetched the general way, so nothing that could be seen (a trace line, a NOVALUE
// condition) has happened when the general way takes the call after all; an operator's error
// is the one the general way would meet next.
bool FetchQuickArguments(QuickArguments& args, Value* owned, const QuickCall& plan, Token* at,
                         const FetchScope& scope) {
    for (int i = 0; i < plan.count; ++i) {
        if ((plan.computed >> i & 1) == 0) {
            args.items[i] = QuickCallOperand(at[0], scope);
            if (!args.items[i]) return false;
            at += 2;
            continue;
        }
        const Value* left = QuickCallOperand(at[0], scope);
        const Value* right = left ? QuickCallOperand(at[1], scope) : nullptr;
        if (!right) return false;
        ApplyPlainBinary(*owned, at[2].operatorCode, *left, *right);
        args.items[i] = owned++;
        at += 4;
    }
    args.count = plan.count;
    return true;
}

// Where the computed arguments of a quick call (k + 1) are written: the same values from call to
// call, so that each result is written over the text the last one left rather than into a new
// text. Quick bodies run no other code, so no call uses them while another does; a long text is
// let go of, not kept.
struct ComputedArguments {
    static constexpr size_t kLongestKept = 64;
    ~ComputedArguments() {
        for (Value& value : values)
            if (value.size() > kLongestKept || value.instanceId != 0) value = Value();
    }
    static inline Value values[kQuickComputedArguments];
};

// A built-in call with a quick body, laid out as its plan says: the body reads the arguments
// where they stand and writes `out`. False, with the cursor where it was and nothing seen to
// happen, for everything else (tracing, an ended activation, a call the plan or the quick body
// does not take), which EvaluateGeneralCall does.
[[gnu::noinline]] bool TryQuickBuiltinCall(Value& out, TokenQueue& list, size_t& cursor) {
    const QuickCall* const quick = list.plan.QuickCallAt(cursor);
    if (!quick) return false;
    Token& marker = list[cursor];
    FetchScope scope;
    scope.Find();
    // `out` releasing an instance could run code while the arguments are read where they stand.
    if (!scope.activation || scope.activation->IsEnded() || scope.tracing || out.instanceId != 0)
        return false;
    const QuickCall& plan = *quick;
    QuickArguments args;
    ComputedArguments computed;
    Value* const owned = computed.values;
    if (!FetchQuickArguments(args, owned, plan, &marker + 1, scope)) return false;
    for (int i = 0; i < args.count; ++i)
        if (args.items[i] == &out) return false;
    const Token& call = (&marker)[plan.callOffset];
    if (!BuiltinFunctionTable[call.builtinIndex].quick(out, args)) return false;
    cursor += plan.callOffset + 1;
    FinishCallResult(out);
    return true;
}

// EvaluateCall for every call the quick way does not take.
[[gnu::noinline]] Value& EvaluateGeneralCall(Value& out, TokenQueue& list, size_t& cursor,
                                             OperandFrame& stack, int depth) {
    const size_t end = list.size();
    Token* const tokens = list.data();
    ArgumentListLease lease;
    ValueList& arguments = lease.list();
    FetchScope scope;
    ++cursor;  // past the argument marker
    while (true) {
        if (cursor >= end) ThrowInvalidExpression();
        const Form form = FormOf(tokens[cursor]);
        if (form == Form::kCall) break;
        if (form == Form::kComma) {
            arguments.push_back(NilValue);
            ++cursor;
            // A comma just before the call token: the last argument is omitted too.
            if (cursor < end && FormOf(tokens[cursor]) == Form::kCall) arguments.push_back(NilValue);
            continue;
        }
        if (const size_t taken = TakeSimpleArgument(arguments, tokens + cursor, tokens + end, scope)) {
            cursor += taken;
            continue;
        }
        scope.Forget();
        Value argument;
        Mode argumentMode;
        argumentMode.arguments = true;
        Evaluate(argument, list, cursor, argumentMode, depth + 1);
        arguments.push_back(std::move(argument));
    }
    Token& call = tokens[cursor++];
    const Value& name = call.value;
    const int builtinIndex = call.builtinIndex;
    const Token* after = cursor < end ? &tokens[cursor] : nullptr;
    if (after && after->operatorCode == kInfixMethod && !after->prefixMark) {
        ++cursor;
        if (stack.Count() == 0) {
            RaiseInCurrentProcedure(kConditionSyntax, kErrorInvalidMethodInvocation,
                                    Value("A method was invoked with an infix '~' operator, but an instance "
                                          "reference did not precede it"));
            out.AssignText("");
            return out;
        }
        const Value target = stack.Pop();
        ResolveMethodTarget(out, target, name, arguments, builtinIndex);
        FinishCallResult(out);
        return out;
    }
    if (after && after->prefixMark && after->operatorCode == kInstanceCreation) {
        ++cursor;
        return CreateObject(out, name, arguments);
    }
    if (after && after->prefixMark && after->operatorCode == kPrefixMethod) {
        ++cursor;
        return InvokeClassContextMethod(out, name, arguments);
    }
    CallFunctionByName(out, name, arguments, builtinIndex);
    FinishCallResult(out);
    return out;
}

// A call group from its argument marker to its call token, and the "~", "^" or "^^" that takes
// the group with it.
Value& EvaluateCall(Value& out, TokenQueue& list, size_t& cursor, OperandFrame& stack, int depth) {
    if (TryQuickBuiltinCall(out, list, cursor)) return out;
    return EvaluateGeneralCall(out, list, cursor, stack, depth);
}

// A list that is one call group, evaluated without the operand loop, which would do just this.
[[gnu::noinline]] Value& EvaluateWholeListCall(Value& result, TokenQueue& list, int depth) {
    size_t cursor = 0;
    // The quick way declines, doing nothing, in an activation that has ended.
    if (TryQuickBuiltinCall(result, list, cursor)) return result;
    StopIfEnded(CurrentActivation);
    OperandFrame stack;
    return EvaluateGeneralCall(result, list, cursor, stack, depth);
}

// A binary operator over the two top values. Plain texts are worked on where they stand; an
// instance, which releasing may dispose of and whose operators may run code, is moved out first.
void ApplyStackedBinary(int code, OperandFrame& stack) {
    Value& left = stack.FromTop(1);
    const Value& right = stack.FromTop(0);
    // A concatenation whose left text the stack alone holds (the result of the step before, in
    // a chain like w'='r';'n) is appended to where it lies, mostly into the slack of its block.
    // Both texts non-empty, the result is the two texts' bytes, unmarked and unread, which is
    // what Append leaves once the mark is cleared; no other holder sees the text change.
    if ((code == static_cast<int>(OperatorCode::Concatenate) ||
         code == static_cast<int>(OperatorCode::SpaceConcatenation)) &&
        right.instanceId == 0 && !right.empty() && left.OwnTextBytes() != nullptr && !left.empty()) {
        if (code == static_cast<int>(OperatorCode::SpaceConcatenation)) left.Append(' ');
        left.Append(right.view());
        left.byteStringMark = 0;
        stack.DropPlainTop();
        return;
    }
    Value out;
    if (code != kInfixMethod && left.instanceId == 0 && right.instanceId == 0) {
        ApplyPlainBinary(out, code, left, right);
        stack.ReplacePlainTopTwo(std::move(out));
        return;
    }
    const Value rightValue = stack.Pop();
    const Value leftValue = stack.Pop();
    if (code == kInfixMethod) {
        ValueList noArguments;
        ResolveMethodTarget(out, leftValue, rightValue, noArguments, -1);
    } else if (!TryWholeNumberBinary(out, code, leftValue, rightValue)) {
        ApplyBinaryOperator(out, code, leftValue, rightValue);
    }
    stack.Push(std::move(out));
}

// A variable operand onto the stack: its stored value, or its name when an index follows it.
void PushVariable(OperandFrame& stack, ActivationContext& activation, Token& token, bool indexFollows) {
    if (const Value* slot = RememberedValue(SlotOwnerFor(activation), token)) {
        stack.Push(indexFollows && slot->instanceId == 0 ? token.text : *slot);
        return;
    }
    Value value;
    activation.FetchVariable(value, token.text, true, true);
    if (indexFollows && !value.NamesInstance()) {
        stack.Push(token.text);
    } else {
        stack.Push(std::move(value));
    }
}

Value& Evaluate(Value& result, TokenQueue& list, size_t& cursor, Mode mode, int depth) {
    const size_t end = list.size();
    OperandFrame stack;
    while (cursor < end) {
        ActivationContext* activation = CurrentActivation;
        StopIfEnded(activation);
        Token& token = list[cursor];
        const Form form = FormOf(token);
        if (form == Form::kConstant) {
            stack.Push(token.value);
            ++cursor;
            continue;
        }
        if (form == Form::kOperand) {
            stack.Push(ResolvedConstant(token));
            ++cursor;
            continue;
        }
        if (form == Form::kVariable) {
            if (!activation) ThrowInvalidExpression();
            ++cursor;
            PushVariable(stack, *activation, token,
                         cursor < end && FormOf(list[cursor]) == Form::kIndexMarker);
            continue;
        }
        if (form == Form::kBinary) {
            if (stack.Count() < 2) ThrowInvalidExpression();
            ++cursor;
            ApplyStackedBinary(token.operatorCode, stack);
            TraceIntermediate(" >O> ", stack.Top());
            continue;
        }
        if (form == Form::kPrefix) {
            if (stack.Count() == 0) ThrowInvalidExpression();
            const int code = token.operatorCode;
            ++cursor;
            const Value operand = stack.Pop();
            Value out;
            if (code == kInstanceCreation) {
                ValueList noArguments;
                CreateObject(out, operand, noArguments);
            } else if (code == kPrefixMethod) {
                ValueList noArguments;
                InvokeClassContextMethod(out, operand, noArguments);
            } else if (!TryWholeNumberPrefix(out, code, operand)) {
                ApplyPrefixOperator(out, code, operand);
            }
            stack.Push(std::move(out));
            TraceIntermediate(" >P> ", stack.Top());
            continue;
        }
        if (form == Form::kIndexMarker) {
            Value out;
            EvaluateIndex(out, list, cursor, stack, depth);
            stack.Push(std::move(out));
            TraceIntermediate(" >O> ", stack.Top());
            continue;
        }
        if (form == Form::kArgumentMarker) {
            Value out;
            EvaluateCall(out, list, cursor, stack, depth);
            stack.Push(std::move(out));
            continue;
        }
        if (form == Form::kBracket && mode.index) break;
        if ((form == Form::kComma || form == Form::kCall) && mode.arguments) break;
        ThrowInvalidExpression();
    }

    const bool atComma = cursor < end && FormOf(list[cursor]) == Form::kComma;
    if (mode.arguments && mode.counted && stack.Count() == 0) {
        if (cursor >= end) {
            result = NoMoreArguments;
        } else if (atComma) {
            ++cursor;
            result = NilValue;
        } else {
            ThrowInvalidExpression();  // a step that would never move on
        }
        return result;
    }
    if (mode.arguments && atComma) ++cursor;
    if (stack.Count() == 1 || (mode.arguments && stack.Count() > 0)) {
        result = stack.Pop();
        return result;
    }
    ThrowInvalidExpression();
}

// Where the last step of a CALL argument list left the cursor, for the next step.
const TokenQueue* argumentList = nullptr;
size_t argumentCursor = 0;

// The assignment V = V || W (or V = V W) with W a constant or another simple variable, the list
// having the append shape: the text of V grows in place, so that building a long string a piece
// at a time stays linear. The value is taken out of the variable for the append and put back at
// once; the clause's remembered result, the only other holder, is let go first (the assignment
// sets it again). Everything out of the ordinary (tracing, instances, an unset V, a list that is
// not this assignment's own) goes the general way.
[[gnu::noinline]] bool TryAppendInPlace(Value& result, TokenQueue& list) {
    ActivationContext* activation = CurrentActivation;
    if (!activation || activation->IsEnded() || TracingIntermediatesOf(activation)) return false;
    Clause* clause = activation->currentClause;
    if (!clause || &clause->expression != &list || clause->kind != kKindAssignment ||
        clause->IsIndexedAssignment()) {
        return false;
    }
    Token& target = list[0];
    Token& piece = list[1];
    const std::string_view name = target.text.view();
    if (!EqualsIgnoringCase(name, clause->name.view())) return false;
    const bool blank = list[2].operatorCode == static_cast<int>(OperatorCode::SpaceConcatenation);

    Value pieceValue;
    const Form pieceForm = FormOf(piece);
    if (pieceForm == Form::kConstant) {
        pieceValue = piece.value;
    } else if (pieceForm == Form::kOperand) {
        pieceValue = ResolvedConstant(piece);
    } else {
        FetchOperand(pieceValue, *activation, piece);
    }
    if (pieceValue.NamesInstance()) return false;

    Value* slot = CachedSimpleSlot(*activation, target.variable, target.text);
    if (!slot) {
        char folded[64];
        if (name.size() > sizeof folded) return false;
        for (size_t i = 0; i < name.size(); ++i) {
            const char c = name[i];
            folded[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
        slot = activation->SimpleVariableSlot(std::string_view(folded, name.size()));
    }
    if (!slot || slot->NamesInstance() || slot->view() == NilValue.view()) return false;

    clause->result = Value();
    Value text(std::move(*slot));
    text.byteStringMark = 0;
    if (blank) text.Append(' ');
    text.Append(pieceValue.view());
    *slot = text;
    result = std::move(text);
    return true;
}

// A list of one constant or one variable: its value at once.
Value& EvaluateSingle(Value& result, Token& token) {
    ActivationContext* activation = CurrentActivation;
    StopIfEnded(activation);
    const Form form = FormOf(token);
    if (form == Form::kConstant) return result = token.value;
    if (form == Form::kOperand) return result = ResolvedConstant(token);
    if (!activation) ThrowInvalidExpression();
    return FetchOperand(result, *activation, token);
}

// A ListShape::kOperators list, worked through in token order as the operand loop would, but over
// the operands where they stand and a few results of its own instead of the shared stack: no
// code runs meanwhile. Tracing, an ended activation and instance operands take the general way.
[[gnu::noinline]] bool TryOperatorList(Value& result, TokenQueue& list) {
    FetchScope scope;
    scope.Find();
    ActivationContext* activation = scope.activation;
    if (!activation || activation->IsEnded() || scope.tracing) return false;
    const Value* operands[kOperatorListDepth];
    Value owned[kOperatorListDepth];
    size_t count = 0;
    for (Token& token : list) {
        if (FormOf(token) == Form::kBinary) {
            const Value& left = *operands[count - 2];
            const Value& right = *operands[count - 1];
            Value out;
            ApplyPlainBinary(out, token.operatorCode, left, right);
            --count;
            owned[count - 1] = std::move(out);
            operands[count - 1] = &owned[count - 1];
            continue;
        }
        const Value* operand = QuickOperand(token, scope);
        if (!operand) operand = &SlowOperand(token, *activation, owned[count]);
        if (operand->instanceId != 0) return false;
        operands[count++] = operand;
    }
    result = std::move(owned[0]);
    return true;
}

// A ListShape::kOperandAndCall list, step by step as the operand loop would take it (the operand's
// value taken before the call runs, the checks for an activation ended by the call, the trace of
// the operator's result), without the loop's dispatch on every token.
[[gnu::noinline]] Value& EvaluateOperandAndCall(Value& result, TokenQueue& list, int depth) {
    ActivationContext* activation = CurrentActivation;
    StopIfEnded(activation);
    Token& first = list[0];
    Value left;
    const Form form = FormOf(first);
    if (form == Form::kConstant) {
        left = first.value;
    } else if (form == Form::kOperand) {
        left = ResolvedConstant(first);
    } else {
        if (!activation) ThrowInvalidExpression();
        FetchOperand(left, *activation, first);
    }
    OperandFrame stack;
    size_t cursor = 1;
    Value right;
    EvaluateCall(right, list, cursor, stack, depth);
    StopIfEnded(CurrentActivation);
    const int code = list.back().operatorCode;
    Value out;
    if (left.instanceId == 0 && right.instanceId == 0) {
        ApplyPlainBinary(out, code, left, right);
    } else if (!TryWholeNumberBinary(out, code, left, right)) {
        ApplyBinaryOperator(out, code, left, right);
    }
    result = std::move(out);
    TraceIntermediate(" >O> ", result);
    return result;
}

// A plain evaluation (no argument or index mode) by the list's shape; false when the operand
// loop must do it.
bool TryEvaluateByShape(Value& result, TokenQueue& list, int depth) {
    if (list.empty()) return false;
    switch (list.plan.shape) {
        case ListShape::kSingle:
            EvaluateSingle(result, list[0]);
            return true;
        case ListShape::kAppend:
            if (TryAppendInPlace(result, list)) return true;
            [[fallthrough]];
        case ListShape::kTwoOperand: {
            FetchScope scope;
            scope.Find();
            return TryPlainBinary(result, scope, list[0], list[1], list[2]);
        }
        case ListShape::kWholeCall:
            EvaluateWholeListCall(result, list, depth);
            return true;
        case ListShape::kOperators:
            return TryOperatorList(result, list);
        case ListShape::kOperandAndCall:
            EvaluateOperandAndCall(result, list, depth);
            return true;
        default:
            return false;
    }
}

}  // namespace

Value& EvaluateExpression(Value& result, TokenQueue& list, bool stopAtComma, int* argumentCounter,
                          char terminator, int depth) {
    const bool plain = !stopAtComma && terminator != '[';
    if (plain && TryEvaluateByShape(result, list, depth)) return result;
    Mode mode;
    mode.arguments = stopAtComma;
    mode.counted = stopAtComma && argumentCounter != nullptr;
    mode.index = terminator == '[';
    size_t cursor = 0;
    if (mode.counted) {
        if (*argumentCounter != 0 && argumentList == &list) cursor = argumentCursor;
        ++*argumentCounter;
    }
    Evaluate(result, list, cursor, mode, depth);
    if (mode.counted) {
        argumentList = &list;
        argumentCursor = cursor;
    }
    return result;
}

namespace {

// An operand of an in-place assignment: a resolved constant's text, a simple variable's stored
// value through its remembered slot, else what QuickOperand finds (a compound variable); null
// where the general way must fetch it.
[[gnu::always_inline]] inline const Value* AssignmentOperand(Token& token, const FetchScope& scope) {
    if (token.form == TokenForm::kConstant) return &token.value;
    if (token.variable.kind == VariableSlotCache::kSimple)
        return SlotInPool(scope.owner->simplePool, token.variable);
    return QuickOperand(token, scope);
}

}  // namespace

bool TakeLoneArgument(TokenQueue& list, Value& argument) {
    if (list.size() != 1) return false;
    FetchScope scope;
    scope.Find();
    if (!scope.owner || scope.activation->IsEnded()) return false;
    const Value* value = QuickOperand(list[0], scope);
    if (!value || value->instanceId != 0) return false;
    argument = *value;
    return true;
}

bool TryAssignInPlace(Clause& clause, ActivationContext& activation) {
    TokenQueue& list = clause.expression;
    // The plan tells a list of three: operand, operand, operator.
    if (list.plan.shape != ListShape::kTwoOperand || clause.IsIndexedAssignment()) return false;
    const int code = list[2].operatorCode;
    if (code < static_cast<int>(OperatorCode::Add) || code > static_cast<int>(OperatorCode::LessOrEqual))
        return false;
    // A shown result would need a text of its own; trace lines and NOVALUE are the general way's.
    if (activation.IsEnded() || ClauseResultShown(activation)) return false;
    FetchScope scope;
    scope.activation = &activation;
    scope.owner = SimpleNameOwner(activation);
    scope.known = true;
    if (!scope.owner || clause.targetSlot.kind != VariableSlotCache::kSimple) return false;
    Value* target = SlotInPool(scope.owner->simplePool, clause.targetSlot);
    if (!target || target->instanceId != 0) return false;
    const Value* left = AssignmentOperand(list[0], scope);
    const Value* right = left ? AssignmentOperand(list[1], scope) : nullptr;
    if (!right || left->instanceId != 0 || right->instanceId != 0) return false;
    // Both operands are read before the target, which may be one of them, is written.
    int64_t x = 0;
    int64_t y = 0;
    int64_t whole = 0;
    const bool wholes = ReadWholeNumber(*left, x) && ReadWholeNumber(*right, y);
    if (wholes && WholeNumberResult(code, x, y, whole)) {
        // The target is an operand (x = x + 1): its digits need changing only where they differ.
        const bool rewritten = (target == left && RewriteWholeNumber(*target, x, whole)) ||
                               (target == right && RewriteWholeNumber(*target, y, whole));
        if (!rewritten) WriteWholeNumber(*target, whole);
        return true;
    }
    // Two whole numbers compared, or divided with a remainder; else no whole-number form applies.
    if (wholes) return TryFastBinary(*target, code, *left, *right);
    if (code == static_cast<int>(OperatorCode::Add) || code == static_cast<int>(OperatorCode::Subtract))
        return TryFastSum(*target, *left, *right, code == static_cast<int>(OperatorCode::Subtract));
    return TryFastDecimalBinary(*target, code, *left, *right);
}

bool TryQuickCallAssignment(Clause& clause, ActivationContext& activation) {
    TokenQueue& list = clause.expression;
    if (list.plan.shape != ListShape::kWholeCall || !list.plan.QuickCallAt(0) || clause.IsIndexedAssignment())
        return false;
    // A shown result and an assignment's trace line are the general way's.
    if (activation.IsEnded() || ClauseResultShown(activation) || TracesVariableLines(activation)) return false;
    Value* target = CachedSimpleSlot(activation, clause.targetSlot, clause.name);
    if (!target) return false;
    // A quick body writes its result only once every check has passed and runs no other code,
    // and the quick way declines a target that is one of the arguments: the variable changes
    // exactly as the general way would change it after the call, or not at all.
    size_t cursor = 0;
    return TryQuickBuiltinCall(*target, list, cursor);
}
