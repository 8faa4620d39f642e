// The bodies of PATTERN's and PATTERNMATCH's methods.
#include "textmath/pattern_methods.h"

#include "values/arguments.h"
#include "values/error_numbers.h"
#include "values/exception.h"
#include "values/numeric.h"

namespace {

// The third argument must be at least 1, which rules out a start of 0 before the search sees it.
constexpr ArgumentSpec kSearchSpecs[] = {
    {1, kArgAny, kRequired},
    {2, kArgAny, kOptional},
    {3, kArgPositiveWholeNumber, kOptional},
    {4, kArgAny, kOptional},
};

}  // namespace

Value InitializePattern(PatternState& pattern, const ValueList& args) {
    // The size is tested first so that args[0] is read only when it exists.
    if (args.size() != 1 || !IsArgumentGiven(args[0])) return Value(kPatternArgumentCountText);
    // The text is stored before compiling, so after a compile error patternText holds the new text
    // while compiled still holds the earlier pattern.
    pattern.patternText = args[0].ToString();
    return Value(CompileInto(pattern.compiled, pattern.patternText.view()));
}

void SearchPattern(PatternState& pattern, const ValueList& args) {
    ArgumentPresence given;
    CheckArgumentList(Value("PatternClass^Search"), kSearchSpecs, 4, args, false, &given);
    // The size test covers positions beyond the end of the presence list. n counts from 0, so
    // isGiven(2) asks about the third argument.
    auto isGiven = [&](size_t n) { return n < given.size() && given[n] != 0; };
    auto option = [&](size_t n) { return isGiven(n) ? args[n].view() : std::string_view(); };
    const size_t start = isGiven(2) ? static_cast<size_t>(WholeNumberArgument(args[2])) : 1;
    try {
        // The returned flag is not needed, because the outcome stays in pattern.compiled, where
        // LastMatchOf and SegmentsOf read it.
        pattern.compiled.Search(args[0].view(), start, PatternSearchOptions::FromOptionTexts(option(1), option(3)));
    } catch (const PatternSearchLimitException& refused) {
        throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, refused.text);
    }
}

// A match at the very start has offset 0 and answers 1, which leaves 0 free to mean no match. The
// text is a view into compiled, so it must be used before the next search or compile.
PatternMatchAnswer LastMatchOf(const CompiledPattern& compiled) {
    return {compiled.matched ? compiled.offset + 1 : 0, compiled.matchedText};
}

// These texts are also views, into the segments compiled holds.
std::vector<PatternMatchAnswer> SegmentsOf(const CompiledPattern& compiled) {
    std::vector<PatternMatchAnswer> segments;
    segments.reserve(compiled.segments.size());
    for (const PatternSegment& segment : compiled.segments) segments.push_back({segment.offset + 1, segment.text});
    return segments;
}

// For any other name result is left untouched. WIDTH counts bytes.
bool AnswerPatternMatch(std::string_view upperName, const PatternMatchAnswer& answer, Value& result) {
    if (upperName == "OFFSET")
        result = Int64ToText(answer.offset);
    else if (upperName == "WIDTH")
        result = Int64ToText(static_cast<int64_t>(answer.text.size()));
    else if (upperName == "TOSTRING")
        result = Value(answer.text);
    else
        return false;
    return true;
}
