// The element names of a markup rendering: the tag text that opens an element, which may carry
// attributes after the name, and the close name that ends it.
#pragma once

#include "values/value.h"

struct MarkupTag {
    Value open;   // the whole tag text
    Value close;  // the tag text up to its first blank or tab
};

// The tag of an argument that is given, without its leading and trailing blanks (tabs stay), or
// the default name for an omitted one.
MarkupTag MarkupTagOf(const Value& argument, const char* defaultName);
// The tag of argument `index` (0-based) of the list, or the default when the list is shorter.
MarkupTag MarkupTagAt(const ValueList& args, size_t index, const char* defaultName);
