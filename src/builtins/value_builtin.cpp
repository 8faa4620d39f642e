// VALUE(name, newValue, selector): reads a named value and, when a new value is given, replaces
// it. The selector chooses the store: the current activation's variables (omitted), the process
// environment ("system"), the registry store ("registry"), or a selector pool (any other text).
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "builtins/builtin_bodies.h"
#include "builtins/builtin_support.h"
#include "builtins/selector_pools.h"
#include "builtins/streams.h"
#include "engine/activation.h"
#include "platform/environment.h"
#include "platform/environment_search.h"
#include "platform/registry.h"
#include "values/arguments.h"
#include "values/chars.h"
#include "values/exception.h"

namespace {

constexpr const char* kInvalidVariableName = "Invalid variable name: '%s'";
constexpr const char* kInvalidRegistryName =
    "Invalid registry variable name: '%s'.\n\nThe correct format:\n\n"
    "root\\keypath1\\keypath2\\keypath_etc[variableName]";
constexpr const char* kUnknownRegistryRoot =
    "Unknown registry root type: '%s'.\n\nThe correct format:\n\n"
    "root\\keypath1\\keypath2\\keypath_etc[variableName]";
constexpr const char* kPoolAccessError = "An error occurred accessing selector pool ";
constexpr const char* kRegistryWriteSwitch = "ZAVREGISTRYWRITE";

// The format must take exactly one %s, which the name fills. Since this never returns, callers go
// on after a failed check's line as if the check had passed.
[[noreturn]] void ThrowNameError(const char* format, const Value& name) {
    Value text;
    FormatString(text, format, name.c_str());
    throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, text);
}

[[noreturn]] void ThrowPoolEntryError(int position, const char* reason) {
    Value text;
    FormatArgumentError("VALUE", position, nullptr, reason, text);
    throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, text);
}

// The name is checked first, so a bad one is reported even when no activation exists. The fetch
// comes before the assignment; the other order would return the new value instead of the old one.
void VariableStore(Value& result, const Value& name, const Value* newValue) {
    if (!IsValidSymbol(name, false)) ThrowNameError(kInvalidVariableName, name);
    if (CurrentActivation == nullptr)
        throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, Value("No variables to access"));
    CurrentActivation->FetchVariable(result, name, true, false);
    if (newValue != nullptr) CurrentActivation->AssignVariable(name, *newValue, true);
}

void EnvironmentStore(Value& result, const Value& name, const Value* newValue) {
    // The variable a read finds is the one a write replaces, whatever the case of the name.
    const std::optional<std::string> found = platform::FindEnvironmentName(name.str());
    std::optional<std::string> text;
    if (found) text = platform::GetEnvironmentVariable(*found);
    result = text ? Value(*text) : EmptyValue;
    if (newValue == nullptr) return;
    // With no match the caller's own spelling names the new variable. If Path is found for a given
    // path, the write goes to Path and no second variable appears beside it.
    const std::string target = found ? *found : name.str();
    // Refusals (a name holding "=", the empty name) are ignored as the put call's outcome is.
    if (newValue->empty()) {
        // An empty new value removes the variable instead of leaving it set to nothing.
        platform::UnsetEnvironmentVariable(target);
    } else {
        platform::SetEnvironmentVariable(target, newValue->str());
    }
}

bool RegistryWritesAllowed() {
    const std::optional<std::string> setting = platform::GetEnvironmentVariable(kRegistryWriteSwitch);
    // Only the first byte counts, in either case: y, Yes and YES switch writes on, while an unset
    // or empty setting leaves them off. The empty test must come before the index.
    return setting && !setting->empty() && UpperByte((*setting)[0]) == 'Y';
}

// Name errors are raised before the write switch is asked and outside the try, so a malformed name
// or an unknown root is an error even with writes off; failures of the registry itself become "?".
void RegistryStore(Value& result, const Value& name, const Value* newValue) {
    const std::string_view text = name.view();
    const size_t backslash = text.find('\\');
    if (backslash == std::string_view::npos) ThrowNameError(kInvalidRegistryName, name);
    // Each search starts after the previous hit, so a bracket ahead of the first backslash does
    // not count. For R\a\b[v] the positions are 1, 5 and 7, which gives root R, key path a\b and
    // value name v. Text after the closing bracket is ignored.
    const size_t open = text.find('[', backslash + 1);
    if (open == std::string_view::npos) ThrowNameError(kInvalidRegistryName, name);
    const size_t close = text.find(']', open + 1);
    if (close == std::string_view::npos) ThrowNameError(kInvalidRegistryName, name);
    const platform::RegistryRootRow* row = platform::FindRegistryRoot(text.substr(0, backslash));
    if (row == nullptr) ThrowNameError(kUnknownRegistryRoot, name);
    const std::string_view keyPath = text.substr(backslash + 1, open - backslash - 1);
    const std::string valueName(text.substr(open + 1, close - open - 1));

    // A write that succeeds leaves this empty result in place: unlike the other stores, it does
    // not hand back the old data.
    result = EmptyValue;
    // A write with the switch off touches nothing, and a read creates nothing: neither the
    // store nor a key.
    if (newValue != nullptr && !RegistryWritesAllowed()) return;
    try {
        platform::RegistryStore store(platform::RegistryStorePath(), newValue != nullptr);
        platform::RegistryKey key(store, row->root, keyPath, newValue != nullptr);
        if (newValue != nullptr) {
            platform::RegistryStringVariable variable(valueName, newValue->str());
            variable.Write(key);
        } else {
            result = Value(platform::ReadRegistryVariable(key, valueName).data);
        }
    } catch (const platform::EzRegistryException&) {
        result = Value("?");
    }
}

bool HoldsLineEnd(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The entry checks stand between the two try blocks, so their errors reach the caller instead of
// ending as a not-ready report and "?". Reads and temporary pools skip them.
void PoolStore(Value& result, const Value& name, const Value* newValue, const Value& selector) {
    SelectorPool* pool = nullptr;
    try {
        pool = FindOrCreateSelectorPool(selector);
    } catch (const std::exception&) {
        // The failure is only noted here; the second try turns the null into an exception, so both
        // kinds of failure share one handler.
        pool = nullptr;
    }
    // An entry that the pool file could not hold as one line would come back as other
    // entries in the next run.
    if (pool != nullptr && newValue != nullptr && !pool->IsTemporary()) {
        if (name.view().find(',') != std::string_view::npos)
            ThrowPoolEntryError(1, "A pool entry name cannot hold a comma");
        if (HoldsLineEnd(name.view())) ThrowPoolEntryError(1, "A pool entry name cannot hold a line end");
        if (HoldsLineEnd(newValue->view()))
            ThrowPoolEntryError(2, "A pool entry value cannot hold a line end");
    }
    try {
        if (pool == nullptr) throw std::runtime_error("no pool");
        const auto entry = pool->entries.find(Value(name.view()));
        if (entry == pool->entries.end() || entry->second.IsNil()) {
            result = EmptyValue;
        } else {
            result = entry->second;
        }
        // Set last, so the result is the entry's previous value; if setting throws, the handler
        // replaces that result with "?".
        if (newValue != nullptr) pool->SetEntry(name, *newValue);
    } catch (const std::exception&) {
        NotreadyReport(Value(kPoolAccessError) + selector.view());
        result = Value("?");
    }
}

}  // namespace

void BuiltinValue(Value& result, ValueList& args) {
    const Value& name = args[0];
    // The stores take null as a plain read. An omitted argument must not reach them as an empty
    // value, which in the environment would remove the variable.
    const Value* newValue = IsGivenAt(args, 1) ? &args[1] : nullptr;
    if (!IsGivenAt(args, 2)) {
        VariableStore(result, name, newValue);
        return;
    }
    const Value& selector = args[2];
    if (EqualsIgnoringCase(selector.view(), "system")) {
        EnvironmentStore(result, name, newValue);
    } else if (EqualsIgnoringCase(selector.view(), "registry")) {
        RegistryStore(result, name, newValue);
    } else {
        // Any text that matches neither word lands here, so a misspelt "registry" asks for a pool
        // of that name rather than failing.
        PoolStore(result, name, newValue, selector);
    }
}
