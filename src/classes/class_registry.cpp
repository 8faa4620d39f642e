#include "classes/class_registry.h"

#include "values/exception.h"

ClassDefinition* FindOrLoadClass(const Value& className) {
    Value text;
    FormatString(text, "Class: %s", className.c_str());
    throw ExecutorException(kConditionSyntax, kErrorUnknownClass, text);
}

// Until user classes can run methods there is never a running method, so no instance and no
// class context: ^ answers error 54 and SELF, BASE and PARENT stay plain texts.
Instance* CurrentInstance() {
    return nullptr;
}

ClassDefinition* CurrentClassContext() {
    return nullptr;
}
