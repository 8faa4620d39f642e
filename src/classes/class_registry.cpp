#include "classes/class_registry.h"

#include <string>
#include <string_view>

#include "classes/builtin_class_map.h"
#include "classes/instance.h"
#include "engine/program_search.h"
#include "values/arguments.h"
#include "values/exception.h"

namespace {

// The classes that FinalizeAllClasses let go: their instances may outlive the registry, so the
// objects stay for the rest of the process.
std::vector<ClassDefinition*>& RetiredClasses() {
    static auto* retired = new std::vector<ClassDefinition*>();
    return *retired;
}

// A class whose CLASS clause is still loading its base is named as a base again: the classes
// prepared since then lead back to it.
[[noreturn]] void ThrowCyclicExtends(const Value& requested, ClassDefinition* cls) {
    Value chain;
    bool inCycle = false;
    for (ClassDefinition* preparing : ClassUnderPreparation()) {
        inCycle = inCycle || preparing == cls;
        if (!inCycle) continue;
        chain.Append(preparing->name.view());
        chain.Append(" -> ");
    }
    chain.Append(cls->name.view());
    Value text;
    FormatString(text, "Class: %s\nCyclic EXTENDS: %s", requested.c_str(), chain.c_str());
    throw ExecutorException(kConditionSyntax, kErrorUnknownClass, text);
}

}  // namespace

ClassMap& UserClassMap() {
    static auto* map = new ClassMap();
    return *map;
}

ClassMap& BuiltinClassMap() {
    static auto* map = new ClassMap();
    return *map;
}

std::vector<ClassDefinition*>& ClassContextStack() {
    static auto* stack = new std::vector<ClassDefinition*>();
    return *stack;
}

std::vector<ClassDefinition*>& ClassUnderPreparation() {
    static auto* stack = new std::vector<ClassDefinition*>();
    return *stack;
}

ClassDefinition* CurrentClassContext() {
    const std::vector<ClassDefinition*>& stack = ClassContextStack();
    return stack.empty() ? nullptr : stack.back();
}

Value& ClassNameFromPath(Value& result, const Value& path, bool keepCase) {
    std::string_view text = path.view();
    const size_t separator = text.find_last_of("/\\");
    if (separator != std::string_view::npos) {
        text.remove_prefix(separator + 1);
    } else if (text.size() >= 2 && text[1] == ':') {
        text.remove_prefix(2);
    }
    const size_t dot = text.find('.');
    if (dot != std::string_view::npos) text = text.substr(0, dot);
    Value name(text);
    result = keepCase ? name : name.ToUpper();
    return result;
}

ClassDefinition* FindOrLoadClass(const Value& className) {
    ClassMap& builtins = BuiltinClassMap();
    if (builtins.empty()) FillBuiltinClassMap(builtins);
    Value path;
    if (!LocateSourceFile(className, path, true)) {
        // A creation in a loop names its class by the same text each time: the last name found
        // among the built-in classes is kept with its class (a copy of the text, compared in
        // full), as the built-in map never changes once filled. The program search above still
        // runs every time, so that a class file that appears later still wins.
        static auto* lastBuiltinName = new std::string();
        static ClassDefinition* lastBuiltin = nullptr;
        if (lastBuiltin && className.view() == *lastBuiltinName) return lastBuiltin;
        auto it = builtins.find(className.ToUpper());
        if (it != builtins.end()) {
            lastBuiltinName->assign(className.view());
            lastBuiltin = it->second.get();
            return it->second.get();
        }
        Value text;
        FormatString(text, "Class: %s", className.c_str());
        throw ExecutorException(kConditionSyntax, kErrorUnknownClass, text);
    }
    Value key;
    ClassNameFromPath(key, className, false);
    ClassMap& classes = UserClassMap();
    if (auto it = classes.find(key); it != classes.end()) {
        ClassDefinition* cls = it->second.get();
        if (cls->resolvingBase) ThrowCyclicExtends(className, cls);
        return cls;
    }
    auto made = std::make_unique<ClassDefinition>(key);
    made->source.Load(path.c_str());
    ClassDefinition* cls = made.get();
    // Registered before it is prepared, so that it can be found while it is.
    classes.emplace(key, std::move(made));
    bool prepared = false;
    try {
        prepared = PrepareClass(cls);
    } catch (...) {
        cls->Unload();
        throw;
    }
    if (prepared) return cls;
    Value text;
    FormatString(text, "Class: %s\nSource file: %s", className.c_str(), path.c_str());
    text.Append(cls->note.view());
    const int error = cls->errorNumber;
    cls->Unload();
    throw ExecutorException(kConditionSyntax, error, text);
}

void FinalizeAllClasses() {
    ClassMap& classes = UserClassMap();
    std::vector<Value> names;
    names.reserve(classes.size());
    for (const auto& entry : classes) names.push_back(entry.first);
    // A FINALIZE may end the last instance of another class, which is then unloaded (its own
    // FINALIZE running there): only the classes still registered are finalized here.
    for (const Value& name : names) {
        auto it = classes.find(name);
        if (it != classes.end()) it->second->Finalize();
    }
    for (auto& entry : classes) RetiredClasses().push_back(entry.second.release());
    classes.clear();
}

Value& ClassUseCount(Value& result, ValueList& args) {
    static const ArgumentSpec specs[] = {{1, kArgAny, kRequired, nullptr, 0}};
    ArgumentChecker checker(Value("ClassUseCount"), specs, 1);
    checker.Check(args);
    Value key;
    ClassNameFromPath(key, args[0], false);
    const ClassMap& classes = UserClassMap();
    auto it = classes.find(key);
    result = IntegerToValue(it == classes.end() ? 0 : it->second->refcount);
    return result;
}
