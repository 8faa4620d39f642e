#include "engine/variable_pool.h"

#include <cstdio>
#include <string>

#include "engine/activation.h"
#include "platform/error_stream.h"
#include "source/clause.h"
#include "source/instruction_table.h"

// --- Containers ----------------------------------------------------------------------------

void VariablePool::Set(std::string_view name, const Value& value) {
    entries_.FindOrAdd(name, [&] { return Value(name); }) = value;
}

void VariablePool::Set(const Value& name, const Value& value) {
    entries_.FindOrAdd(name.view(), [&] { return name; }) = value;
}

bool VariablePool::Erase(std::string_view name) {
    Value removed;
    return entries_.Erase(name, &removed);
}

void VariablePool::Clear() {
    NameMap released;
    released.swap(entries_);
}

Value* CompoundPool::Find(std::string_view stem, std::string_view derivedName) {
    NameMap* entries = stems_.Find(stem);
    return entries ? entries->Find(derivedName) : nullptr;
}

const Value* CompoundPool::Find(std::string_view stem, std::string_view derivedName) const {
    const NameMap* entries = stems_.Find(stem);
    return entries ? entries->Find(derivedName) : nullptr;
}

void CompoundPool::Set(std::string_view stem, std::string_view derivedName, const Value& value) {
    NameMap& entries = stems_.FindOrAdd(stem, [&] { return Value(stem); });
    entries.FindOrAdd(derivedName, [&] { return Value(derivedName); }) = value;
}

void CompoundPool::EraseStem(std::string_view stem) {
    // Out of the pool before the values go: releasing one may run code that looks at the pool.
    NameMap released;
    stems_.Erase(stem, &released);
}

size_t CompoundPool::size() const {
    size_t count = 0;
    for (const auto& [stem, entries] : stems_) count += entries.size();
    return count;
}

void CompoundPool::Clear() {
    NameTable<NameMap> released;
    released.swap(stems_);
}

bool HasLowerCaseLetter(std::string_view text) {
    for (char c : text) {
        if (c >= 'a' && c <= 'z') return true;
    }
    return false;
}

Value UpperName(const Value& name) {
    if (!HasLowerCaseLetter(name.view())) return name;
    return name.ToUpper();
}

// --- Variable operations of the activation -------------------------------------------------

namespace {

enum class NameKind { kSimple, kStem, kCompound };

constexpr std::string_view kNoValueHead = "Variable ";
constexpr std::string_view kNoValueTail = " does not have an assigned value";
constexpr std::string_view kNotStemOrSimple =
    "A simple variable or a stem variable name was expected. The variable name is: ";

char UpperChar(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void AppendUpper(std::string& out, std::string_view text) {
    for (char c : text) out.push_back(UpperChar(c));
}

// The upper-cased form of a name for a lookup: the name itself when it holds no a-z, else a copy
// on the stack (a Value only for long names), so that fetching a variable written in lower case
// allocates nothing.
class FoldedName {
  public:
    explicit FoldedName(const Value& name) : name_(name) {
        const std::string_view text = name.view();
        if (!HasLowerCaseLetter(text)) {
            view_ = text;
            return;
        }
        folded_ = true;
        char* out = buffer_;
        if (text.size() > sizeof buffer_) {
            long_ = name.ToUpper();
            view_ = long_.view();
            return;
        }
        for (size_t i = 0; i < text.size(); ++i) out[i] = UpperChar(text[i]);
        view_ = std::string_view(buffer_, text.size());
    }
    FoldedName(const FoldedName&) = delete;
    FoldedName& operator=(const FoldedName&) = delete;

    std::string_view view() const { return view_; }
    // The folded name as a Value: the original's shared text when nothing was folded.
    Value AsValue() const { return folded_ ? Value(view_) : name_; }
    // Stores under the name; a new entry shares the original's text when it needed no folding.
    void SetIn(VariablePool& pool, const Value& value) const {
        if (folded_) {
            pool.Set(view_, value);
        } else {
            pool.Set(name_, value);
        }
    }

  private:
    const Value& name_;
    std::string_view view_;
    bool folded_ = false;
    char buffer_[48];
    Value long_;
};

bool BeginsWithDot(const Value& name) {
    return !name.empty() && name[0] == '.';
}
// A plain loop: names are short, and a library search costs more than it saves on them.
bool IsSimpleName(const Value& name) {
    const char* p = name.data();
    for (size_t i = 0, n = name.size(); i < n; ++i) {
        if (p[i] == '.') return false;
    }
    return true;
}

NameKind KindOf(std::string_view name, size_t& dot) {
    dot = name.find('.');
    if (dot == std::string_view::npos) return NameKind::kSimple;
    return dot + 1 == name.size() ? NameKind::kStem : NameKind::kCompound;
}

// The intermediate trace lines (fetch, derivation, drop) are written under TRACE I only.
bool TracingIntermediates() {
    const ActivationContext* current = CurrentActivation;
    return current && current->traceSuppressCount < 1 && current->traceLetter == 'I';
}

// An assignment is traced under TRACE I, and under TRACE R for the targets of ARG, PARSE and
// PULL (the current clause of the activation that stores the variable).
bool TracingAssignment(const ActivationContext& storing) {
    const ActivationContext* current = CurrentActivation;
    if (!current || current->traceSuppressCount >= 1) return false;
    if (current->traceLetter == 'I') return true;
    if (current->traceLetter != 'R' || !storing.currentClause) return false;
    const int kind = storing.currentClause->kind;
    return kind == kKindArg || kind == kKindParse || kind == kKindPull;
}

// The clause's line in four columns, the prefix, the shown text in trace display at the
// clause's depth, the suffix and a line end; written in one piece.
void WriteTraceLine(std::string_view prefix, const Value& shown, std::string_view suffix) {
    const Clause* clause = CurrentActivation ? CurrentActivation->currentClause : nullptr;
    char lineText[24];
    std::snprintf(lineText, sizeof lineText, "%4u", clause ? static_cast<unsigned>(clause->line) : 0u);
    std::string line(lineText);
    line.append(prefix);
    line.append(shown.DisplayText(clause ? clause->depth : 0, false).view());
    line.append(suffix);
    line.push_back('\n');
    ErrorStreamWrite(line);
}

void WriteTraceLine(std::string_view prefix, std::string_view shown, std::string_view suffix) {
    WriteTraceLine(prefix, Value(shown), suffix);
}

std::string Bracketed(std::string_view head, std::string_view name, std::string_view tail) {
    std::string text(head);
    text.append(name);
    text.append(tail);
    return text;
}

void TraceFoundValue(const Value& value, std::string_view nameShown) {
    WriteTraceLine(" >V> \"", value, Bracketed("\" [", nameShown, "]"));
}

void TraceAssignment(const Value& value, std::string_view nameShown, std::string_view after = "]") {
    WriteTraceLine(" >A> ", value, Bracketed(" [", nameShown, after));
}

bool Listed(const std::vector<Value>* names, std::string_view name) {
    if (!names) return false;
    for (const Value& listed : *names) {
        if (listed.view() == name) return true;
    }
    return false;
}

[[noreturn]] void ThrowNoValue(std::string_view receivedName) {
    Value text(kNoValueHead);
    text.Append(receivedName);
    text.Append(kNoValueTail);
    throw ExecutorException(kConditionNovalue, 46, text);
}

void NoValueCheck(bool novalue, std::string_view receivedName) {
    if (novalue && CurrentActivation && CurrentActivation->IsTrapOn(kConditionNovalue))
        ThrowNoValue(receivedName);
}

[[noreturn]] void ThrowBadSymbol(const Value& name, bool withText) {
    if (!withText) throw ExecutorException(kConditionSyntax, 31, "");
    throw ExecutorException(kConditionSyntax, 31, Value("Symbol: ") + name.view());
}

}  // namespace

// A name resolved to the activation whose pools hold it.
struct ActivationContext::Resolved {
    ActivationContext* scope = nullptr;
    NameKind kind = NameKind::kSimple;
    Value upper;          // simple: the upper-cased name; stem: the upper-cased stem with its dot
    std::string derived;  // compound: the derived name
    std::string stem;     // stem and compound: the stem with its dot
    bool passedUp = false;

    std::string_view Full() const {
        return kind == NameKind::kCompound ? std::string_view(derived) : upper.view();
    }
    std::string_view StemWithoutDot() const { return std::string_view(stem).substr(0, stem.size() - 1); }
};

bool ActivationContext::MatchesExposed(std::string_view fullName, std::string_view stem) const {
    for (const Value& exposed : exposedNames) {
        const std::string_view entry = exposed.view();
        if (entry == fullName) return true;
        if (!stem.empty() && entry == stem) return true;
    }
    return false;
}

void ActivationContext::Resolve(const Value& name, bool derive, Resolved& out) {
    size_t dot = 0;
    out.kind = KindOf(name.view(), dot);
    out.passedUp = false;
    switch (out.kind) {
        case NameKind::kSimple:
            out.upper = UpperName(name);
            out.stem.clear();
            break;
        case NameKind::kStem:
            out.upper = UpperName(name);
            out.stem.assign(out.upper.view());
            break;
        case NameKind::kCompound:
            out.derived.clear();
            if (derive) {
                DeriveInto(name.view(), out.derived);
            } else {
                out.derived.assign(name.view());
            }
            out.stem.clear();
            AppendUpper(out.stem, name.view().substr(0, dot + 1));
            break;
    }
    // Exposure passes the name up as derived here: tails are substituted with the variables of
    // the activation that names the variable.
    ActivationContext* scope = this;
    const std::string_view full = out.Full();
    while (scope->caller && (scope->sharesCallerVariables || scope->MatchesExposed(full, out.stem))) {
        scope = scope->caller;
        out.passedUp = true;
    }
    out.scope = scope;
}

ActivationContext* ActivationContext::SimpleScope(std::string_view upperName) {
    ActivationContext* scope = this;
    while (scope->caller && (scope->sharesCallerVariables || scope->MatchesExposed(upperName, {}))) {
        scope = scope->caller;
    }
    return scope;
}

Value* ActivationContext::SimpleVariableSlot(std::string_view upperName) {
    return SimpleScope(upperName)->SimplePoolFor(upperName).Find(upperName);
}

const Value* ActivationContext::FindSimpleValue(std::string_view upperName) {
    return SimpleScope(upperName)->SimplePoolFor(upperName).Find(upperName);
}

bool ActivationContext::DeriveInto(std::string_view name, std::string& out) {
    out.reserve(out.size() + name.size() + 8);
    size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        AppendUpper(out, name);
        return false;
    }
    AppendUpper(out, name.substr(0, dot + 1));
    bool substituted = false;
    std::string segment;
    size_t start = dot + 1;
    while (true) {
        size_t end = name.find('.', start);
        const std::string_view raw =
            name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        segment.clear();
        AppendUpper(segment, raw);
        if (!segment.empty() && segment[0] >= '0' && segment[0] <= '9') {
            out.append(segment);
        } else if (const Value* value = FindSimpleValue(segment)) {
            out.append(value->view());
            substituted = true;
            if (TracingIntermediates()) TraceFoundValue(*value, segment);
        } else {
            out.append(segment);
        }
        if (end == std::string_view::npos) break;
        out.push_back('.');
        start = end + 1;
    }
    if (substituted && TracingIntermediates()) WriteTraceLine(" >C> ", std::string_view(out), "");
    return substituted;
}

Value ActivationContext::DeriveCompoundName(const Value& compoundName) {
    std::string derived;
    DeriveInto(compoundName.view(), derived);
    return Value(derived);
}

namespace {
// Inside a method, a name listed LOCAL lives in the instance's pools of the running class level,
// SHARED in the instance-wide pools and STATIC in the class's own; any other name, and every name
// outside a method, in the activation's pool.
template <typename Pool>
Pool& SelectPool(std::string_view name, Pool& own, Pool* InstanceContext::*levelPool,
                 Pool* InstanceContext::*instancePool, Pool* ClassContext::*classPool) {
    const ClassContext* classContext = MethodContextStacks::TopClassContext();
    if (!classContext) return own;
    const InstanceContext* instance = MethodContextStacks::TopInstanceContext();
    if (instance && instance->*levelPool && Listed(classContext->localNames, name))
        return *(instance->*levelPool);
    if (instance && instance->*instancePool && Listed(classContext->sharedNames, name))
        return *(instance->*instancePool);
    if (classContext->*classPool && Listed(classContext->staticNames, name))
        return *(classContext->*classPool);
    return own;
}
}  // namespace

VariablePool& ActivationContext::SimplePoolFor(std::string_view poolName) {
    return SelectPool(poolName, simplePool, &InstanceContext::levelSimplePool,
                      &InstanceContext::instanceSimplePool, &ClassContext::simplePool);
}

CompoundPool& ActivationContext::CompoundPoolFor(std::string_view stem) {
    return SelectPool(stem, compoundPool, &InstanceContext::levelCompoundPool,
                      &InstanceContext::instanceCompoundPool, &ClassContext::compoundPool);
}

VariablePool& ActivationContext::StemPoolFor(std::string_view stem) {
    return SelectPool(stem, stemDefaultPool, &InstanceContext::levelStemPool,
                      &InstanceContext::instanceStemPool, &ClassContext::stemPool);
}

namespace {

// Every compound variable of the stem and its default go; the default's drop is traced.
void DropStem(ActivationContext& scope, std::string_view stem) {
    scope.CompoundPoolFor(stem).EraseStem(stem);
    VariablePool& defaults = scope.StemPoolFor(stem);
    const std::string_view withoutDot = stem.substr(0, stem.size() - 1);
    if (defaults.Contains(withoutDot)) {
        if (TracingIntermediates()) WriteTraceLine(" +++ Dropped: ", withoutDot, "");
        defaults.Erase(withoutDot);
    }
}

}  // namespace

void ActivationContext::AssignVariable(const Value& variableName, const Value& value, bool derive) {
    if (variableName.view() == NilValue.view()) {
        // The placeholder of a PARSE template: nothing is stored.
        ActivationContext* storing = this;
        while (storing->sharesCallerVariables && storing->caller) storing = storing->caller;
        if (TracingAssignment(*storing)) TraceAssignment(value, ".");
        return;
    }
    if (BeginsWithDot(variableName)) ThrowBadSymbol(variableName, true);
    if (IsSimpleName(variableName)) {
        const FoldedName upper(variableName);
        ActivationContext& scope = *SimpleScope(upper.view());
        upper.SetIn(scope.SimplePoolFor(upper.view()), value);
        if (upper.view() == "SIGL") {
            if (scope.traceSuppressCount < 1 &&
                std::string_view("AIRL").find(scope.traceLetter) != std::string_view::npos) {
                TraceAssignment(value, "SIGL");
            }
        } else if (TracingAssignment(scope)) {
            TraceAssignment(value, upper.view());
        }
        return;
    }
    Resolved r;
    Resolve(variableName, derive, r);
    ActivationContext& scope = *r.scope;
    switch (r.kind) {
        case NameKind::kStem:
            DropStem(scope, r.stem);
            scope.StemPoolFor(r.stem).Set(r.StemWithoutDot(), value);
            if (TracingAssignment(scope)) TraceAssignment(value, r.StemWithoutDot(), ".]");
            break;
        case NameKind::kCompound:
            scope.CompoundPoolFor(r.stem).Set(r.stem, r.derived, value);
            if (TracingAssignment(scope)) TraceAssignment(value, r.derived);
            break;
        case NameKind::kSimple:
            break;
    }
}

Value& ActivationContext::FetchVariable(Value& result, const Value& variableName, bool derive, bool novalue) {
    if (&result == &variableName) {
        const Value name(variableName);
        return FetchVariable(result, name, derive, novalue);
    }
    if (BeginsWithDot(variableName)) ThrowBadSymbol(variableName, false);
    if (IsSimpleName(variableName)) {
        const FoldedName upper(variableName);
        if (const Value* value = FindSimpleValue(upper.view())) {
            result = *value;
            if (TracingIntermediates()) TraceFoundValue(result, upper.view());
        } else {
            NoValueCheck(novalue, variableName.view());
            result = upper.AsValue();
            if (TracingIntermediates()) WriteTraceLine(" >L> ", result, "");
        }
        return result;
    }
    Resolved r;
    Resolve(variableName, derive, r);
    ActivationContext& scope = *r.scope;
    switch (r.kind) {
        case NameKind::kCompound: {
            if (const Value* value = scope.CompoundPoolFor(r.stem).Find(r.stem, r.derived)) {
                if (value->view() == NilValue.view()) {
                    result = std::string_view(r.derived);
                } else {
                    result = *value;
                    if (TracingIntermediates()) TraceFoundValue(result, r.derived);
                }
            } else if (const Value* fallback = scope.StemPoolFor(r.stem).Find(r.StemWithoutDot())) {
                result = *fallback;
                if (TracingIntermediates())
                    WriteTraceLine(" >V> \"", result, Bracketed("\" [stem of: ", r.derived, "]"));
            } else {
                NoValueCheck(novalue, r.passedUp ? std::string_view(r.derived) : variableName.view());
                result = std::string_view(r.derived);
                if (TracingIntermediates()) WriteTraceLine(" >C> ", result, "");
            }
            break;
        }
        case NameKind::kStem:
            if (const Value* value = scope.StemPoolFor(r.stem).Find(r.StemWithoutDot())) {
                result = *value;
                if (TracingIntermediates()) TraceFoundValue(result, r.StemWithoutDot());
            } else {
                NoValueCheck(novalue, variableName.view());
                result = r.upper;
            }
            break;
        case NameKind::kSimple:
            break;
    }
    return result;
}

void ActivationContext::DropVariable(const Value& variableName, bool derive) {
    if (BeginsWithDot(variableName)) ThrowBadSymbol(variableName, false);
    Resolved r;
    Resolve(variableName, derive, r);
    ActivationContext& scope = *r.scope;
    switch (r.kind) {
        case NameKind::kCompound:
            // The marker stays, so that the stem default does not show through.
            scope.CompoundPoolFor(r.stem).Set(r.stem, r.derived, NilValue);
            if (TracingIntermediates()) WriteTraceLine(" +++ Dropped: ", std::string_view(r.derived), "");
            break;
        case NameKind::kStem:
            DropStem(scope, r.stem);
            break;
        case NameKind::kSimple: {
            VariablePool& pool = scope.SimplePoolFor(r.upper.view());
            if (pool.Contains(r.upper.view())) {
                if (TracingIntermediates()) WriteTraceLine(" +++ Dropped: ", r.upper, "");
                pool.Erase(r.upper.view());
            }
            break;
        }
    }
}

bool ActivationContext::HasVariableValue(const Value& variableName, bool derive) {
    if (BeginsWithDot(variableName)) ThrowBadSymbol(variableName, false);
    Resolved r;
    Resolve(variableName, derive, r);
    ActivationContext& scope = *r.scope;
    switch (r.kind) {
        case NameKind::kCompound:
            if (const Value* value = scope.CompoundPoolFor(r.stem).Find(r.stem, r.derived)) {
                return value->view() != NilValue.view();
            }
            return scope.StemPoolFor(r.stem).Contains(r.StemWithoutDot());
        case NameKind::kStem:
            return scope.StemPoolFor(r.stem).Contains(r.StemWithoutDot());
        case NameKind::kSimple:
            return scope.SimplePoolFor(r.upper.view()).Contains(r.upper.view());
    }
    return false;
}

bool ActivationContext::IsExposed(const Value& variableName, Value& derivedName, bool derive) {
    size_t dot = 0;
    const NameKind kind = KindOf(variableName.view(), dot);
    std::string stem;
    Value full;
    if (kind == NameKind::kSimple) {
        full = UpperName(variableName);
    } else {
        AppendUpper(stem, variableName.view().substr(0, dot + 1));
        if (kind == NameKind::kCompound) {
            derivedName = derive ? DeriveCompoundName(variableName) : variableName;
            full = derivedName;
        } else {
            full = Value(stem);
        }
    }
    if (sharesCallerVariables) return true;
    return MatchesExposed(full.view(), stem);
}

void ActivationContext::AddExposedName(const Value& variableName) {
    if (BeginsWithDot(variableName)) ThrowBadSymbol(variableName, true);
    size_t dot = 0;
    if (KindOf(variableName.view(), dot) == NameKind::kCompound) {
        exposedNames.push_back(DeriveCompoundName(variableName));
    } else {
        exposedNames.push_back(UpperName(variableName));
    }
}

bool ActivationContext::StemDefaultOf(const Value& compoundName, Value& value) {
    const std::string_view text = compoundName.view();
    const size_t dot = text.find('.');
    std::string stem;
    AppendUpper(stem, dot == std::string_view::npos ? text : text.substr(0, dot + 1));
    if (dot == std::string_view::npos) stem.push_back('.');
    ActivationContext* scope = this;
    while (scope->caller && (scope->sharesCallerVariables || scope->MatchesExposed(stem, {})))
        scope = scope->caller;
    const std::string_view withoutDot = std::string_view(stem).substr(0, stem.size() - 1);
    if (const Value* found = scope->StemPoolFor(stem).Find(withoutDot)) {
        value = *found;
        return true;
    }
    return false;
}

void ActivationContext::CollectStemTails(const Value& variableName, std::vector<Value>& tails) {
    if (BeginsWithDot(variableName)) ThrowBadSymbol(variableName, true);
    size_t dot = 0;
    const NameKind kind = KindOf(variableName.view(), dot);
    if (kind == NameKind::kCompound) {
        throw ExecutorException(kConditionSyntax, 20, Value(kNotStemOrSimple) + variableName.view());
    }
    Value stemName = variableName;
    if (kind == NameKind::kSimple) stemName.Append('.');
    Resolved r;
    Resolve(stemName, true, r);
    r.scope->CompoundPoolFor(r.stem).ForEachOfStem(r.stem, [&](const Value& derived, const Value&) {
        tails.emplace_back(derived.view().substr(r.stem.size()));
    });
}
