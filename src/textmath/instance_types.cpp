// The dispatchers of the text, pattern and math instance types, and what their bodies ask of
// the class framework: the instance itself, the wide vector an argument names, new instances.
#include "textmath/instance_types.h"

#include "classes/builtin_class.h"
#include "classes/builtin_dispatch.h"
#include "collections/vector_family.h"
#include "textmath/math_methods.h"

namespace {

// A new instance of the built-in class, of its instance type T; no INITIALIZE runs. The classes'
// own instances never come from a class file that shares the name.
template <class T>
T* NewBuiltin(std::string_view upperName, Value& named) {
    named = NewBuiltinInstance(upperName);
    // The cast gives null when the id finds no instance or one of another type, while named is
    // filled either way, so callers test the pointer before writing through it.
    return dynamic_cast<T*>(FindInstance(named.instanceId));
}

// Built on the stack for a single method call: it holds the running instance by reference and must
// not outlive that call.
class InstanceHost : public TextVectorHost {
  public:
    // wideClass: the class of the wide vectors the methods make; null for WIDECHARACTERVECTOR's.
    InstanceHost(Instance& self, ClassDefinition* wideClass) : self_(self), wideClass_(wideClass) {}

    Value Self() override { return Value(self_); }

    // The units pointer leads straight into the other instance's storage, without a copy. An
    // argument that names the running instance itself yields the very string the method is working
    // on, so source and target can be one object.
    WideVectorArgument FindWideVector(const Value& argument) override {
        WideVectorArgument found;
        Instance* other = FindInstance(argument.instanceId);
        if (!other) return found;
        // Only a wide vector, or a class extending one, carries the units.
        if (auto* wide = dynamic_cast<WideCharacterVectorClassInstance*>(other))
            found.units = &wide->units;
        else
            found.otherClassName = other->className;
        return found;
    }

    Value NewWideVector(WideUnits units) override {
        Value named;
        WideCharacterVectorClassInstance* wide = nullptr;
        if (wideClass_) {
            named = Value(CreateInstance(wideClass_));
            wide = dynamic_cast<WideCharacterVectorClassInstance*>(FindInstance(named.instanceId));
        } else {
            wide = NewBuiltin<WideCharacterVectorClassInstance>("WIDECHARACTERVECTOR", named);
        }
        // The units go in directly, since no constructor method fills them. If the cast gave null
        // they are dropped, and the caller still gets the Value made above.
        if (wide) wide->units = std::move(units);
        return named;
    }

  private:
    Instance& self_;
    ClassDefinition* wideClass_;
};

}  // namespace

void CharacterVectorClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    const CharacterVectorMethod* method = FindCharacterVectorMethod(name.view());
    if (!method) return DispatchUnhandledName(*this, result, name, args);
    InstanceHost host(*this, nullptr);
    InvokeCharacterVectorMethod(*method, bytes, result, args, host);
}

void WideCharacterVectorClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    const WideCharacterVectorMethod* method = FindWideCharacterVectorMethod(name.view());
    if (!method) return DispatchUnhandledName(*this, result, name, args);
    // Passing the instance's own class makes new vectors keep a derived class, where a
    // CHARACTERVECTOR passes null and gets the built-in wide class.
    InstanceHost host(*this, classObject);
    InvokeWideCharacterVectorMethod(*method, units, result, args, host);
}

void PatternClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    const std::string_view method = name.view();
    // Names are compared exactly, so they must arrive in upper case; any other spelling falls
    // through to DispatchUnhandledName.
    if (method == "INITIALIZE") {
        result = InitializePattern(pattern, args);
    } else if (method == "SEARCH") {
        Value match;
        PatternMatchClassInstance* made = NewBuiltin<PatternMatchClassInstance>("PATTERNMATCH", match);
        SearchPattern(pattern, args);
        // Only the link to this pattern is stored; the match's own offset and text keep their
        // defaults, 0 and empty, because InvokeMethod reads the pattern while it can be found.
        if (made) made->pattern = Value(*this);
        result = match;
    } else if (method == "TOSTRING") {
        result = pattern.patternText;
    } else {
        DispatchUnhandledName(*this, result, name, args);
    }
}

void PatternMatchClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    // Null when the pattern field names no live PATTERN, as in a match made for a segment; the
    // answer then comes from the match's own fields.
    const auto* source = dynamic_cast<PatternClassInstance*>(FindInstance(pattern.instanceId));
    if (name.view() == "SEGMENTS") return Segments(result, source);
    const PatternMatchAnswer answer = source ? LastMatchOf(source->pattern.compiled) : PatternMatchAnswer{offset, text};
    if (!AnswerPatternMatch(name.view(), answer, result)) DispatchUnhandledName(*this, result, name, args);
}

void PatternMatchClassInstance::Segments(Value& result, const PatternClassInstance* source) {
    Value vector;
    auto* segments = NewBuiltin<VectorClassInstance>("VECTOR", vector);
    if (source && segments) {
        for (const PatternMatchAnswer& segment : SegmentsOf(source->pattern.compiled)) {
            Value match;
            if (auto* made = NewBuiltin<PatternMatchClassInstance>("PATTERNMATCH", match)) {
                // The pattern field stays unset, so this match answers from these two fields, and
                // SEGMENTS on it gives an empty vector. Copying the text into a string of its own
                // keeps it unchanged when the pattern searches again.
                made->offset = segment.offset;
                made->text = std::string(segment.text);
            }
            // Appended even if the cast failed, so the nth element always stands for the nth
            // segment.
            segments->Append(match);
        }
    }
    result = vector;
}

// MATH keeps no state: its methods get only the arguments and the result, with no storage or host.
void MathClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    if (const MathMethod* method = FindMathMethod(name.view()))
        InvokeMathMethod(*method, result, args);
    else
        DispatchUnhandledName(*this, result, name, args);
}
