#include "collections/joins.h"

#include "classes/builtin_methods.h"
#include "classes/instance.h"
#include "collections/aggregate.h"
#include "values/arguments.h"

Value& JoinValues(const ValueList& values, Value& output, const Value& delimiter, bool append) {
    if (delimiter.view() == ",") return JoinDelimitedString(values, output, ',', append);
    if (!append) output.AssignText("");
    bool first = true;
    for (const Value& value : values) {
        if (!first) output.Append(delimiter.view());
        first = false;
        output.Append(value.view());
    }
    return output;
}

Value& JoinDelimitedString(const ValueList& values, Value& output, char delimiter, bool append) {
    if (!append) output.AssignText("");
    const char special[] = {delimiter, '"', '\0'};
    bool first = true;
    for (const Value& value : values) {
        if (!first) output.Append(delimiter);
        first = false;
        const std::string_view text = value.view();
        if (text.find_first_of(std::string_view(special, 2)) == std::string_view::npos) {
            output.Append(text);
            continue;
        }
        output.Append('"');
        for (char c : text) {
            if (c == '"') output.Append('"');
            output.Append(c);
        }
        output.Append('"');
    }
    return output;
}

Value PlainElementText(const Value& element, const Value& methodName) {
    if (!element.NamesInstance()) return element;
    Value text;
    if (Instance* instance = FindInstance(element.instanceId)) {
        instance->ToString(text);
        return text;
    }
    ReportInvalidInstance(text, element.instanceId, methodName);
    return text;
}

void JoinSequenceElements(Value& result, const ValueList& args, AggregateClassInstance& collection,
                          const Value& methodName) {
    static const ArgumentSpec spec{1, kArgAny, kRequired, nullptr, 0};
    CheckArgumentList(methodName, &spec, 1, args);
    ValueList texts;
    {
        const AggregateClassInstance::ReadingElements reading(collection);
        const int count = collection.ElementCount();
        texts.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            texts.push_back(PlainElementText(collection.ElementAt(i), methodName));
    }
    JoinValues(texts, result, args[0], false);
}
