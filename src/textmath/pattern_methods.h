// PATTERN and PATTERNMATCH over the regular-expression library: what their methods answer,
// apart from making the instances, which is the class framework's part. A PATTERN holds one
// compiled expression and the state of its last search; a PATTERNMATCH reports that state (or,
// made for a segment, an offset and a text of its own).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "textmath/regex.h"
#include "values/value.h"

struct PatternState {
    CompiledPattern compiled;  // empty until an INITIALIZE compiles
    Value patternText;         // the argument of the last INITIALIZE
};

// INITIALIZE: exactly one argument, given, else kPatternArgumentCountText and nothing changes.
// The argument's string form becomes the pattern text (also when it does not compile) and is
// compiled; "" when it compiled, else the compile error's message, the compiled pattern before
// it being kept. Raises nothing.
Value InitializePattern(PatternState& pattern, const ValueList& args);
// SEARCH (text, case option, start, segment option) after its argument check under
// "PatternClass^Search": the search state holds the result, which the new match reports. A
// search the matcher gives up is SYNTAX 40 with its note, the state then showing no match.
void SearchPattern(PatternState& pattern, const ValueList& args);

// What a match reports: the 1-based offset (0 when the search found nothing) and the text.
struct PatternMatchAnswer {
    int64_t offset = 0;
    std::string_view text;
};
// The last search of the pattern.
PatternMatchAnswer LastMatchOf(const CompiledPattern& compiled);
// The segments of the last search, in order.
std::vector<PatternMatchAnswer> SegmentsOf(const CompiledPattern& compiled);
// OFFSET, WIDTH and TOSTRING of a match; false for any other name. Arguments are not looked at.
bool AnswerPatternMatch(std::string_view upperName, const PatternMatchAnswer& answer, Value& result);
