// Reading the elements of another collection, or of a stem, for the methods that take one as
// their argument: any instance that answers SIZE and GETAT serves, a user class's included.
#pragma once

#include <cstdint>

#include "values/value.h"

// The elements of the instance that `source` names, asked of it by SIZE and then GETAT 1 .. n
// from the current activation, at most `limit` of them (negative: all). With `stringForms` each
// answer's string form is kept ("inactiveObject#%u" for one naming an instance that has ended),
// else the answer itself. `label` names the method in the notes: an instance that lacks SIZE or
// GETAT (OBJECTION 52 when that trap is on; SIZE is asked all the same), and a SIZE that is no
// non-negative whole number (the same note condition; no elements then). A source naming no
// live instance yields no elements. False when no instance or no valid SIZE answered.
bool ReadAggregateElements(ValueList& elements, const Value& source, const char* label, int64_t limit,
                           bool stringForms);

// stem.1 .. stem.n with n = stem.0, read as a program's reference would read them (an unset
// variable gives its name, NOVALUE aside). The stem is the argument upper-cased, a period
// appended when it holds none. A stem.0 that is no non-negative whole number yields nothing and
// is OBJECTION 52 with the note naming `label` when that trap is on.
void ReadStemValues(ValueList& values, const Value& stemArgument, const char* label);
