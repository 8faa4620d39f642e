// EXISTS: whether a compound variable has a value. Indexing a plain name asks it too.
#include "builtins/builtin_bodies.h"
#include "values/arguments.h"

void BuiltinExists(Value& result, ValueList& args) {
    // The tail is taken as written; SYMBOL decides, and its errors carry its own name.
    Value symbol;
    FormatString(symbol, "%s.%s", args[0].c_str(), args[1].c_str());
    ValueList symbolArguments;
    symbolArguments.push_back(std::move(symbol));
    Value answer;
    BuiltinSymbol(answer, symbolArguments);
    result = answer.view() == "VAR" ? "1" : "0";
}
