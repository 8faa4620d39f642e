// DROP and PROCEDURE EXPOSE carried out over the names their parse collected.
#include <string_view>

#include "engine/activation.h"
#include "engine/instruction_table.h"
#include "source/clause.h"
#include "values/chars.h"
#include "values/exception.h"

namespace {

// Walks the names a clause holds and hands them to the activation, exposing them for a PROCEDURE
// clause and dropping them for other kinds. An entry that starts with '(' is indirect: the
// variable named after the parenthesis is read, and the words of its value are the names to
// handle. Names take effect one by one, so those before an invalid word stay applied when the
// exception is thrown.
bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

void Apply(ActivationContext& activation, bool expose, const Value& name) {
    if (expose) {
        activation.AddExposedName(name);
    } else {
        activation.DropVariable(name);
    }
}

}  // namespace

void Clause::ApplyVariableList(ActivationContext& activation) {
    const bool expose = kind == kKindProcedure;
    for (const Value& entry : variableNames) {
        if (entry.empty() || entry[0] != '(') {
            Apply(activation, expose, entry);
            continue;
        }
        Value holder(entry.view().substr(1));
        // Exposed before the fetch below, so that the list is read from the caller's variable and
        // not from this activation's own.
        if (expose) activation.AddExposedName(holder);
        Value list;
        activation.FetchVariable(list, holder, true, true);
        if (list.IsNil()) continue;
        std::string_view rest = list.view();
        size_t at = 0;
        while (true) {
            while (at < rest.size() && IsBlankOrTab(rest[at])) ++at;
            if (at >= rest.size()) break;
            size_t end = at;
            while (end < rest.size() && !IsBlankOrTab(rest[end])) ++end;
            Value word(rest.substr(at, end - at));
            at = end;
            if (!IsValidSymbol(word, false)) {
                Value text =
                    Format("Invalid variable to %s: %s\nVariable list: %s\nFetched from variable: %s",
                           expose ? "expose" : "drop", word.c_str(), list.c_str(), holder.c_str());
                throw ExecutorException(kConditionSyntax, kErrorInvalidVariableReference, text);
            }
            Apply(activation, expose, word);
        }
    }
}
