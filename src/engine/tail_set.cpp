#include <vector>

#include "classes/builtin_class.h"
#include "classes/instance_table.h"
#include "collections/ordered_families.h"
#include "engine/activation.h"

// The set is made only once the name has passed its checks, so a bad name makes no instance. It
// is the built-in SET whatever class files the search path holds: the loop relies on its storage.
void ActivationContext::TailSet(Value& result, const Value& name) {
    std::vector<Value> tails;
    CollectStemTails(name, tails);
    Value made = NewBuiltinInstance("SET");
    auto& set = static_cast<SetClassInstance&>(*FindInstance(made.instanceId));
    ValueList mixed{Value("MIXED")};
    Value ignored;
    set.Comparator(ignored, mixed);
    for (const Value& tail : tails) set.Append(tail);
    result = std::move(made);
}
