#include "engine/class_methods.h"

#include "values/exception.h"

Value& RunClassMethodClauses(Value& result, ClassDefinition&, const Value&, int, ValueList&) {
    result = NilValue;
    return result;
}
