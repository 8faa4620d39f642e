/*
 * Turns a markup argument, or a default when it is omitted, into the text that opens an element
 * and the name that closes it.
 */
#include "collections/markup_tags.h"

#include "values/arguments.h"

MarkupTag MarkupTagOf(const Value& argument, const char* defaultName) {
    MarkupTag tag;
    if (!IsArgumentGiven(argument)) {
        tag.open = Value(defaultName);
    } else {
        std::string_view text = argument.view();
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        tag.open = Value(text);
    }
    const std::string_view open = tag.open.view();
    // Without a blank or tab the search gives npos and the whole text is kept; `td class=x` closes
    // with `td`.
    tag.close = Value(open.substr(0, open.find_first_of(" \t")));
    return tag;
}

MarkupTag MarkupTagAt(const ValueList& args, size_t index, const char* defaultName) {
    return MarkupTagOf(index < args.size() ? args[index] : NilValue, defaultName);
}
