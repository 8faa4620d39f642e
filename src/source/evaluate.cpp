#include "source/evaluate.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "builtins/builtin_bodies.h"
#include "classes/instance.h"
#include "engine/activation.h"
#include "engine/routine_call.h"
#include "engine/variable_cache.h"
#include "platform/error_stream.h"
#include "source/expression.h"
#include "source/instruction_table.h"
#include "source/object_targets.h"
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
    return activation && activation->traceSuppressCount < 1 && activation->traceLetter == 'I';
}

constexpr int kLeftBracket = static_cast<int>(OperatorCode::LeftBracket);
constexpr int kInfixMethod = static_cast<int>(OperatorCode::InfixMethodInvocation);
constexpr int kPrefixMethod = static_cast<int>(OperatorCode::PrefixMethodInvocation);
constexpr int kInstanceCreation = static_cast<int>(OperatorCode::InstanceCreation);

const Value kTrueValue("1");
const Value kFalseValue("0");
const Value kGetAtName("GETAT");

[[noreturn]] void ThrowInvalidExpression() {
    throw ExecutorException(kConditionSyntax, 49, "Invalid expression condition");
}

// What a token of a postfix list is. Resolved constants come first: their text is a value now
// and may look like anything, a comma or a call token included.
enum class Form {
    kConstant,        // resolved once already
    kPrefix,          // a prefix operator
    kBinary,          // a binary operator, "~" and the blank concatenation included
    kBracket,         // the "[" that closes an index expression
    kIndexMarker,     // opens an index group
    kArgumentMarker,  // opens a call group
    kComma,
    kCall,      // "(" followed by the name
    kOperand,   // a constant symbol, number or string not resolved yet
    kVariable,  // a symbol naming a variable
};

bool IsVariableToken(const Token& token) {
    const unsigned char first = static_cast<unsigned char>(token.FirstChar());
    return (first < '0' || first > '9') && first != '.' && IsSymbolCharacter(first);
}

Form ClassifyToken(const Token& token) {
    if (token.builtinIndex == kResolvedConstantMark) return Form::kConstant;
    if (token.prefixMark) return Form::kPrefix;
    if (token.operatorCode != Token::kNoOperator) {
        return token.operatorCode == kLeftBracket ? Form::kBracket : Form::kBinary;
    }
    if (IsIndexMarker(token)) return Form::kIndexMarker;
    if (IsArgumentMarker(token)) return Form::kArgumentMarker;
    if (token.text.size() == 1 && token.text[0] == ',') return Form::kComma;
    if (IsCallToken(token)) return Form::kCall;
    return IsVariableToken(token) ? Form::kVariable : Form::kOperand;
}

// A token's form never changes once expression parsing is done, but for an operand becoming a
// resolved constant, which ResolvedConstant records; so it is found once.
Form FormOf(const Token& token) {
    if (token.evaluationForm != 0) return static_cast<Form>(token.evaluationForm - 1);
    const Form form = ClassifyToken(token);
    token.evaluationForm = static_cast<uint8_t>(static_cast<int>(form) + 1);
    return form;
}

// A constant operand: a quoted string resolved (quotes removed, doubled quotes undoubled, X and
// B strings turned into bytes with the mark), any other constant upper-cased. The token keeps
// the result, so this runs once per token.
const Value& ResolvedConstant(Token& token) {
    if (token.builtinIndex != kResolvedConstantMark) {
        Value resolved(token.text);
        resolved.byteStringMark = token.text.byteStringMark;
        resolved.ResolveLiteral();
        token.text = std::move(resolved);
        token.builtinIndex = kResolvedConstantMark;
        token.evaluationForm = static_cast<uint8_t>(static_cast<int>(Form::kConstant) + 1);
    }
    return token.text;
}

// A variable operand: through the token's remembered slot when it can be used (never while
// intermediates are traced, which the general way writes), else the general way.
Value& FetchOperand(Value& result, ActivationContext& activation, Token& token) {
    if (!TracingIntermediatesOf(&activation)) {
        if (const Value* slot = CachedSimpleSlot(activation, token.variable, token.text))
            return result = *slot;
    }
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
    // Valid until the next push.
    const Value& Top() const { return operandStorage.back(); }

  private:
    size_t base_;
};

// --- Trace lines --------------------------------------------------------------------------

bool TracingResults(const ActivationContext* activation) {
    return activation && activation->traceSuppressCount < 1 &&
           (activation->traceLetter == 'I' || activation->traceLetter == 'R');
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
    if (value.instanceId == 0 && value.byteStringMark == 0 && HasNonPrintableBytes(value.view()))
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
            kConditionSyntax, 61,
            Value("A value was not available within, or in front of, an indexing expression"));
        out.AssignText("");
        return out;
    }
    const Value target = stack.Pop();
    if (target.NamesInstance()) {
        Instance* instance = FindInstance(target.instanceId);
        if (!instance) {
            RaiseInCurrentProcedure(kConditionSyntax, 52, Value("Instance is no longer active"));
            out.AssignText("");
            return out;
        }
        ValueList arguments;
        arguments.push_back(index);
        instance->InvokeMethod(out, kGetAtName, arguments);
        return out;
    }
    // A plain target is the name that the operand step left in front of the index.
    ActivationContext* activation = CurrentActivation;
    if (!activation) ThrowInvalidExpression();
    ValueList existsArguments;
    existsArguments.push_back(target);
    existsArguments.push_back(index);
    Value exists;
    BuiltinExists(exists, existsArguments);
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

// An evaluation that finds its activation ended (an EXIT ran inside a function) stops with the
// value of the last call it made itself.
void StopIfEnded(const ActivationContext* activation, const Value& lastCallResult) {
    if (activation && activation->ended) {
        throw ExecutorException(kConditionExitFromFunction, 0, lastCallResult);
    }
}

// An argument that is one constant or one variable, ending at its "," or at the call token,
// is taken at once instead of by a nested evaluation, which would do the same and nothing
// more: such an argument runs no code. Answers false, moving nothing, for any other argument.
bool TakeSingleTokenArgument(ValueList& arguments, TokenQueue& list, size_t& cursor) {
    if (cursor + 1 >= list.size()) return false;
    const Form next = FormOf(list[cursor + 1]);
    if (next != Form::kComma && next != Form::kCall) return false;
    Token& token = list[cursor];
    const Form form = FormOf(token);
    if (form != Form::kConstant && form != Form::kOperand && form != Form::kVariable) return false;
    ActivationContext* activation = CurrentActivation;
    StopIfEnded(activation, EmptyValue);
    if (form == Form::kConstant) {
        arguments.push_back(token.text);
    } else if (form == Form::kOperand) {
        arguments.push_back(ResolvedConstant(token));
    } else {
        if (!activation) ThrowInvalidExpression();
        FetchOperand(arguments.emplace_back(), *activation, token);
    }
    cursor += next == Form::kComma ? 2 : 1;
    return true;
}

// A call group from its argument marker to its call token, and the "~", "^" or "^^" that takes
// the group with it.
Value& EvaluateCall(Value& out, TokenQueue& list, size_t& cursor, OperandFrame& stack, int depth,
                    Value& lastCallResult) {
    const size_t end = list.size();
    ArgumentListLease lease;
    ValueList& arguments = lease.list();
    ++cursor;  // past the argument marker
    while (true) {
        if (cursor >= end) ThrowInvalidExpression();
        const Form form = FormOf(list[cursor]);
        if (form == Form::kCall) break;
        if (form == Form::kComma) {
            arguments.push_back(NilValue);
            ++cursor;
            // A comma just before the call token: the last argument is omitted too.
            if (cursor < end && FormOf(list[cursor]) == Form::kCall) arguments.push_back(NilValue);
            continue;
        }
        if (TakeSingleTokenArgument(arguments, list, cursor)) continue;
        Value argument;
        Mode argumentMode;
        argumentMode.arguments = true;
        Evaluate(argument, list, cursor, argumentMode, depth + 1);
        arguments.push_back(std::move(argument));
    }
    Token& call = list[cursor++];
    if (call.calledName.empty()) call.calledName = call.text.view().substr(1);
    const Value& name = call.calledName;
    const int builtinIndex = call.builtinIndex;
    const Token* after = cursor < end ? &list[cursor] : nullptr;
    if (after && after->operatorCode == kInfixMethod && !after->prefixMark) {
        ++cursor;
        if (stack.Count() == 0) {
            RaiseInCurrentProcedure(kConditionSyntax, 54,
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
    CallRoutineByName(out, name, arguments, true, builtinIndex);
    FinishCallResult(out);
    lastCallResult = out;
    return out;
}

// The call group at the start of the list has just been evaluated up to `cursor`: whether it
// was the whole list is a matter of the list's structure alone, so it is kept for later
// evaluations.
void NoteCallShape(TokenQueue& list, size_t cursor) {
    Token& first = list[0];
    if (first.callShape != Token::kCallShapeNotKnown) return;
    const bool whole = cursor == list.size() && FormOf(list[cursor - 1]) == Form::kCall;
    first.callShape = whole ? Token::kCallShapeWholeList : Token::kCallShapeOther;
}

// A list that is one call group, evaluated without the operand loop, which would do just this.
Value& EvaluateWholeListCall(Value& result, TokenQueue& list, int depth) {
    StopIfEnded(CurrentActivation, EmptyValue);
    OperandFrame stack;
    Value lastCallResult;
    size_t cursor = 0;
    Value out;
    EvaluateCall(out, list, cursor, stack, depth, lastCallResult);
    result = std::move(out);
    return result;
}

Value& Evaluate(Value& result, TokenQueue& list, size_t& cursor, Mode mode, int depth) {
    const size_t end = list.size();
    OperandFrame stack;
    Value lastCallResult;
    while (cursor < end) {
        ActivationContext* activation = CurrentActivation;
        StopIfEnded(activation, lastCallResult);
        Token& token = list[cursor];
        const Form form = FormOf(token);
        if (form == Form::kConstant) {
            stack.Push(token.text);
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
            Value value;
            FetchOperand(value, *activation, token);
            ++cursor;
            if (!value.NamesInstance() && cursor < end && IsIndexMarker(list[cursor])) {
                stack.Push(token.text);
            } else {
                stack.Push(std::move(value));
            }
            continue;
        }
        if (form == Form::kBinary) {
            if (stack.Count() < 2) ThrowInvalidExpression();
            const int code = token.operatorCode;
            ++cursor;
            const Value right = stack.Pop();
            const Value left = stack.Pop();
            Value out;
            if (code == kInfixMethod) {
                ValueList noArguments;
                ResolveMethodTarget(out, left, right, noArguments, -1);
            } else if (!TryWholeNumberBinary(out, code, left, right)) {
                ApplyBinaryOperator(out, code, left, right);
            }
            stack.Push(std::move(out));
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
            const size_t start = cursor;
            Value out;
            EvaluateCall(out, list, cursor, stack, depth, lastCallResult);
            if (start == 0) NoteCallShape(list, cursor);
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

// The assignment V = V || W (or V = V W) with W a constant or another simple variable: the text
// of V grows in place, so that building a long string a piece at a time stays linear. The value
// is taken out of the variable for the append and put back at once; the clause's remembered
// result, the only other holder, is let go first (the assignment sets it again). Everything out
// of the ordinary (tracing, instances, an unset V, a compound name) goes the general way.
bool TryAppendInPlace(Value& result, TokenQueue& list, ActivationContext* activation) {
    if (!activation || activation->ended || TracingIntermediatesOf(activation)) return false;
    Clause* clause = activation->currentClause;
    if (!clause || &clause->expression != &list || clause->kind != kKindAssignment ||
        !clause->indexExpression.empty()) {
        return false;
    }
    Token& target = list[0];
    Token& piece = list[1];
    const Token& op = list[2];
    if (FormOf(op) != Form::kBinary || op.prefixMark) return false;
    const bool blank = op.operatorCode == static_cast<int>(OperatorCode::SpaceConcatenation);
    if (!blank && op.operatorCode != static_cast<int>(OperatorCode::Concatenate)) return false;
    if (FormOf(target) != Form::kVariable) return false;
    const std::string_view name = target.text.view();
    if (name.find('.') != std::string_view::npos || !EqualsIgnoringCase(name, clause->name.view()))
        return false;

    Value pieceValue;
    const Form pieceForm = FormOf(piece);
    if (pieceForm == Form::kConstant) {
        pieceValue = piece.text;
    } else if (pieceForm == Form::kOperand) {
        pieceValue = ResolvedConstant(piece);
    } else if (pieceForm == Form::kVariable && piece.text.view().find('.') == std::string_view::npos &&
               !EqualsIgnoringCase(piece.text.view(), name)) {
        FetchOperand(pieceValue, *activation, piece);
    } else {
        return false;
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

// The value of an operand token of a two-operand expression: a constant's own text, or the
// variable's stored value itself when its remembered slot can be used (nothing runs between the
// fetch and the operator that could change it); else a copy fetched the general way.
const Value* PlainOperand(Token& token, ActivationContext& activation, Value& fetched) {
    const Form form = FormOf(token);
    if (form == Form::kConstant) return &token.text;
    if (form == Form::kOperand) return &ResolvedConstant(token);
    if (form != Form::kVariable) return nullptr;
    if (const Value* slot = CachedSimpleSlot(activation, token.variable, token.text)) return slot;
    activation.FetchVariable(fetched, token.text, true, true);
    return &fetched;
}

// The commonest expression shape, "a op b" with two plain operands (x + 1, k = 0, n // 7), done
// without the operand stack. Tracing, instances and method operators take the general way.
bool TryTwoOperandExpression(Value& result, TokenQueue& list, ActivationContext* activation) {
    if (!activation || activation->ended || TracingIntermediatesOf(activation)) return false;
    const Token& op = list[2];
    if (FormOf(op) != Form::kBinary || op.prefixMark || op.operatorCode == kInfixMethod) return false;
    Value leftFetched;
    Value rightFetched;
    const Value* left = PlainOperand(list[0], *activation, leftFetched);
    if (!left) return false;
    const Value* right = PlainOperand(list[1], *activation, rightFetched);
    if (!right || left->instanceId != 0 || right->instanceId != 0) return false;
    Value out;
    if (!TryWholeNumberBinary(out, op.operatorCode, *left, *right))
        ApplyBinaryOperator(out, op.operatorCode, *left, *right);
    result = std::move(out);
    return true;
}

}  // namespace

Value& EvaluateExpression(Value& result, TokenQueue& list, bool stopAtComma, int* argumentCounter,
                          char terminator, int depth) {
    Mode mode;
    mode.arguments = stopAtComma;
    mode.counted = stopAtComma && argumentCounter != nullptr;
    mode.index = terminator == '[';
    size_t cursor = 0;
    if (mode.counted) {
        if (*argumentCounter != 0 && argumentList == &list) cursor = argumentCursor;
        ++*argumentCounter;
    }

    // A list of one constant or one variable: its value at once.
    if (!mode.arguments && !mode.index && list.size() == 1) {
        ActivationContext* activation = CurrentActivation;
        if (activation && activation->ended) throw ExecutorException(kConditionExitFromFunction, 0, "");
        Token& token = list[0];
        const Form form = FormOf(token);
        if (form == Form::kConstant) return result = token.text;
        if (form == Form::kOperand) return result = ResolvedConstant(token);
        if (form == Form::kVariable && activation) return FetchOperand(result, *activation, token);
    }

    if (!mode.arguments && !mode.index && list.size() == 3 &&
        (TryAppendInPlace(result, list, CurrentActivation) ||
         TryTwoOperandExpression(result, list, CurrentActivation))) {
        return result;
    }

    if (!mode.arguments && !mode.index && !list.empty() && list[0].callShape == Token::kCallShapeWholeList)
        return EvaluateWholeListCall(result, list, depth);

    Value value;
    Evaluate(value, list, cursor, mode, depth);
    if (mode.counted) {
        argumentList = &list;
        argumentCursor = cursor;
    }
    result = std::move(value);
    return result;
}
