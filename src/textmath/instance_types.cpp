// The dispatchers of the text, pattern and math instance types, and what their bodies ask of
// the class framework: the instance itself, the wide vector an argument names, new instances.
#include "textmath/instance_types.h"

#include "classes/class_registry.h"
#include "textmath/math_methods.h"

namespace {

const Value kWideCharacterVectorName("WIDECHARACTERVECTOR");
const Value kPatternMatchName("PATTERNMATCH");
const Value kVectorName("VECTOR");

// A new instance of the class, of the instance type T its class chooses; no INITIALIZE runs.
template <class T>
T* NewInstanceOf(ClassDefinition* classObject, Value& named) {
    Instance* made = CreateInstance(classObject);
    named = Value(made);
    return dynamic_cast<T*>(made);
}

class InstanceHost : public TextVectorHost {
  public:
    // wideClass: the class of the wide vectors the methods make; null for WIDECHARACTERVECTOR's.
    InstanceHost(Instance& self, ClassDefinition* wideClass) : self_(self), wideClass_(wideClass) {}

    Value Self() override { return Value(self_); }

    WideVectorArgument FindWideVector(const Value& argument) override {
        WideVectorArgument found;
        Instance* other = FindInstance(argument.instanceId);
        if (!other) return found;
        Value answer;
        auto* wide = dynamic_cast<WideCharacterVectorClassInstance*>(other);
        if (wide && Instance::IsInstanceOf(answer, other, kWideCharacterVectorName) == "1")
            found.units = &wide->units;
        else
            found.otherClassName = other->className;
        return found;
    }

    Value NewWideVector(WideUnits units) override {
        ClassDefinition* cls = wideClass_ ? wideClass_ : FindOrLoadClass(kWideCharacterVectorName);
        Value named;
        if (auto* wide = NewInstanceOf<WideCharacterVectorClassInstance>(cls, named)) wide->units = std::move(units);
        return named;
    }

  private:
    Instance& self_;
    ClassDefinition* wideClass_;
};

}  // namespace

void CharacterVectorClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    const CharacterVectorMethod* method = FindCharacterVectorMethod(name.view());
    if (!method) return Instance::InvokeMethod(result, name, args);
    InstanceHost host(*this, nullptr);
    InvokeCharacterVectorMethod(*method, bytes, result, args, host);
}

void WideCharacterVectorClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    const WideCharacterVectorMethod* method = FindWideCharacterVectorMethod(name.view());
    if (!method) return Instance::InvokeMethod(result, name, args);
    InstanceHost host(*this, classObject);
    InvokeWideCharacterVectorMethod(*method, units, result, args, host);
}

void PatternClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    const std::string_view method = name.view();
    if (method == "INITIALIZE") {
        result = InitializePattern(pattern, args);
    } else if (method == "SEARCH") {
        Value match;
        PatternMatchClassInstance* made = NewInstanceOf<PatternMatchClassInstance>(FindOrLoadClass(kPatternMatchName), match);
        SearchPattern(pattern, args);
        if (made) made->pattern = Value(*this);
        result = match;
    } else if (method == "TOSTRING") {
        result = pattern.patternText;
    } else {
        result = Value("");
    }
}

void PatternMatchClassInstance::InvokeMethod(Value& result, const Value& name, ValueList&) {
    const auto* source = dynamic_cast<PatternClassInstance*>(FindInstance(pattern.instanceId));
    const PatternMatchAnswer answer = source ? LastMatchOf(source->pattern.compiled) : PatternMatchAnswer{offset, text};
    if (AnswerPatternMatch(name.view(), answer, result)) return;
    result = Value("");
}

void MathClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    if (const MathMethod* method = FindMathMethod(name.view()))
        InvokeMathMethod(*method, result, args);
    else
        result = Value("");
}
