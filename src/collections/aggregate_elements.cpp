/*
 * Copies the elements of a collection instance, or the numbered variables of a stem, into a list
 * that is emptied first. Both routes get a count, check that it is a non-negative whole number and
 * then fetch the items from 1 upwards. The first runs the instance's own methods, the second looks
 * names up in the current activation. A bad count raises an objection note and leaves the list
 * empty.
 */
#include "collections/aggregate_elements.h"

#include "classes/builtin_methods.h"
#include "classes/instance.h"
#include "engine/activation.h"
#include "values/arguments.h"
#include "values/numeric.h"

namespace {

const Value kSizeName("SIZE");
const Value kGetAtName("GETAT");

}  // namespace

bool ReadAggregateElements(ValueList& elements, const Value& source, const char* label, int64_t limit,
                           bool stringForms) {
    elements.clear();
    Instance* other = FindInstance(source.instanceId);
    if (!other) return false;
    // The instance's own methods may drop the last other Value naming it.
    const Value keep(other);
    if (!other->HasMethod(kSizeName) || !other->HasMethod(kGetAtName)) {
        Value note;
        FormatString(note,
                     "%s note, the argument instance's class: %s does not have a 'SIZE' or a 'GETAT' method",
                     label, other->className.c_str());
        RaiseObjectionNote(note);
    }
    ValueList none;
    Value size;
    InvokeMethodOf(size, *other, kSizeName, none);
    if (!IsNonNegativeWholeNumber(size.view())) {
        Value note;
        FormatString(note,
                     "%s note, the argument instance's 'SIZE' method returned an invalid value %s.\n"
                     "  The argument instance's class is: %s.",
                     label, size.c_str(), other->className.c_str());
        RaiseObjectionNote(note);
        return false;
    }
    int64_t count = TextToInt64(size.view());
    // A negative limit leaves the count alone. With a SIZE of 10, a limit of 3 reads three
    // elements, and a limit of 0 reads none yet still answers true.
    if (limit >= 0 && count > limit) count = limit;
    if (count > INT32_MAX) count = INT32_MAX;
    for (int32_t j = 1; j <= count; ++j) {
        ValueList at{IntegerToValue(j)};
        Value element;
        InvokeMethodOf(element, *other, kGetAtName, at);
        // The string form is taken here, before the next GETAT can run code that ends the instance
        // this element names.
        elements.push_back(stringForms && element.NamesInstance() ? element.ToString() : std::move(element));
    }
    return true;
}

void ReadStemValues(ValueList& values, const Value& stemArgument, const char* label) {
    values.clear();
    Value stem = stemArgument.ToUpper();
    // "list" becomes "LIST." and leads to LIST.0 and LIST.1, while "a.b" already holds a period,
    // so its count is read from A.B0.
    if (stem.view().find('.') == std::string_view::npos) stem.Append('.');
    // With no activation a name stands for its own value, so the count of LIST. reads as the text
    // LIST.0 and fails the check below.
    auto fetch = [](const Value& name, Value& value) {
        if (CurrentActivation)
            CurrentActivation->FetchVariable(value, name, true, false);
        else
            value = name;
    };
    const Value countName = stem + "0";
    Value count;
    fetch(countName, count);
    if (!IsNonNegativeWholeNumber(count.view())) {
        Value note;
        FormatString(note, "%s note, the value of stem %s is not a non-negative whole number. The value %s.",
                     label, countName.c_str(), count.c_str());
        RaiseObjectionNote(note);
        return;
    }
    const int32_t n = TextToInt32(count.view());
    for (int32_t j = 1; j <= n; ++j) {
        Value element;
        fetch(stem + IntegerToValue(j).view(), element);
        values.push_back(std::move(element));
    }
}
