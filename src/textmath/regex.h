// Regular expressions over byte strings: a one-pass compiler to a flat vector of nodes, and a
// backtracking matcher that walks the vector over a subject text. Neither knows the interpreter:
// bytes go in, offsets, widths, segments and compile errors come out, so that PATTERN and
// PATTERNMATCH are a thin layer over them. Byte values are unsigned (0 to 255) everywhere, and
// every byte, NUL included, may stand in a pattern, a class or a subject.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One element of a compiled pattern; `kind` holds the node's code character:
//   S literal, ^ start of text, $ end of text, . any character, [ class, ! negated class,
//   ( group open, ) group close, | alternative separator, * + ? { repetitions of the node
//   before (a group through its close node).
struct RegexNode {
    std::string text;  // a literal's characters; empty for the other kinds
    int kind = 'S';
    int minimum = -1;  // counted repetition: the bounds; maximum -1 exactly the minimum, 0 no bound
    int maximum = -1;
    int link = -1;          // group open <-> group close
    uint8_t outermost = 0;  // a group open not nested in another group
    std::vector<int> alternatives;  // group open (and the top-level node): its own | nodes
    std::bitset<256> members;       // class members as written
    std::bitset<256> foldedMembers;  // the members with a-z folded to A-Z, for caseless searches
};

// Compile error codes; PatternErrorName gives the name a message shows.
enum PatternErrorCode : int {
    kPatternBadPattern = 1,  // has a name, never raised
    kPatternInvalidClosure = 2,
    kPatternInvalidHyphen = 3,
    kPatternInvalidRange = 4,
    kPatternInvalidGroupEnd = 5,
    kPatternUnclosedGroup = 6,
    kPatternInvalidEndLineSuccessor = 7,
    kPatternMissingCharacterClassEnd = 8,
    kPatternInvalidRangeEnd = 9,
};

// The name of a code, "" for 0 and for any code outside 1 to 9.
const char* PatternErrorName(int code);

// A malformed pattern: the first fault found and its 0-based offset in the pattern text.
class PatternMatchException {
  public:
    PatternMatchException(int errorCode, unsigned errorOffset) : code(errorCode), offset(errorOffset) {}
    int code;
    unsigned offset;
};

// The message INITIALIZE answers for a compile error:
// "Pattern^Class, error: <name>, offset in pattern: <offset>".
std::string PatternCompileMessage(const PatternMatchException& error);
inline constexpr const char kPatternArgumentCountText[] =
    "Pattern^Class : one argument is required -- the regular expression pattern";

// A search the matcher gives up, with SEARCH's SYNTAX 40 note: the pattern needs more nested
// match calls than kPatternMatchDepthLimit (a very long run of repetitions, or very deeply
// nested groups), or the search more match calls than the pattern's stepLimit (repetitions
// that can share out the same characters in very many ways). The nesting follows the
// pattern's shape, never the subject's length.
class PatternSearchLimitException {
  public:
    const char* text;
};
inline constexpr unsigned kPatternMatchDepthLimit = 1000;
inline constexpr uint64_t kPatternMatchStepLimit = 100000000;
inline constexpr const char kPatternTooDeepText[] =
    "PatternClass^Search note, the pattern nests too deeply to be searched (more than 1000 levels)";
inline constexpr const char kPatternTooManyStepsText[] =
    "PatternClass^Search note, the search needs too many steps (more than 100000000)";

// What one outermost group matched in a successful search.
struct PatternSegment {
    int64_t offset = 0;  // 0-based, in the subject
    std::string text;
};

struct PatternSearchOptions {
    bool ignoreCase = false;      // letters a-z and A-Z compare equal in literals and classes
    bool recordSegments = false;  // keep what each outermost group matched
    // SEARCH's option arguments: the upper-cased first character "I" and "S" turn them on; an
    // omitted argument is passed as "".
    static PatternSearchOptions FromOptionTexts(std::string_view caseOption, std::string_view segmentOption);
};

// One compiled pattern and the state of its last search. Copying copies every field.
class CompiledPattern {
  public:
    // Compiles `source`, which the caller has set, into `nodes` and the top-level
    // alternatives; throws PatternMatchException on the first fault. Compile into a fresh
    // object and keep it only when nothing was thrown.
    void Compile();

    // Looks for the first match at or after the 1-based `start` (1 or more; a start more than
    // one past the end finds nothing). Attempts start at every position up to and including
    // the end of the text. Clears and sets the search fields below; throws
    // PatternSearchLimitException (with the fields cleared) when the matcher gives up.
    bool Search(std::string_view text, size_t start, PatternSearchOptions options);
    // The search fields as before any search.
    void ResetSearch();

    RegexNode topLevel;  // kind S, empty; its alternatives are the top-level | nodes
    std::vector<RegexNode> nodes;
    std::string source;

    // The last search: matched 1 when it found a match; then offset (0-based) and matchEnd
    // (just after the match) lie in the subject, matchedText is the match, and segments hold
    // the outermost groups without a repetition of the successful attempt, in pattern order.
    std::string matchedText;
    uint8_t matched = 0;
    int64_t offset = -1;
    int64_t matchEnd = -1;
    uint8_t recordSegments = 0;
    std::vector<PatternSegment> segments;
    uint64_t stepLimit = kPatternMatchStepLimit;  // match calls one search may make

  private:
    bool ParseCharacterClass(size_t& cursor, size_t classOffset, std::bitset<256>& members) const;
    void ParseRepeatCount(size_t& cursor, size_t braceOffset, int& minimum, int& maximum) const;

    void FindStartBytes();
    bool AddStartBytes(int first, int end, std::bitset<256>& bytes) const;
    bool Match(size_t& position, int first, int end, bool topLevel);
    bool MatchGroupBody(int group, size_t& position, int first, int last);
    bool MatchOne(const RegexNode& node, size_t& position) const;
    bool Repeat(int unit, const RegexNode& repetition, size_t& position, int restFirst, int end, bool topLevel);
    bool MatchDotStarBeforeLiteral(size_t& position, int literal, int end, bool topLevel);
    bool MatchRest(size_t& position, int restFirst, int end, bool topLevel);
    void RecordSegment(size_t from, size_t to);
    size_t FindLiteral(int node, size_t from);

    // The running search.
    std::string_view text_;
    bool ignoreCase_ = false;
    unsigned depth_ = 0;
    uint64_t steps_ = 0;
    // Per literal node, where it was last looked for and found (npos: not at all).
    struct LiteralSearch {
        bool valid = false;
        size_t from = 0;
        size_t found = 0;
    };
    std::vector<LiteralSearch> literalSearches_;
    // When known, every match begins with one of these bytes (letters of either case also
    // stand for the other under a caseless search), so attempts skip the others.
    std::bitset<256> startBytes_;
    bool startBytesKnown_ = false;
};

// INITIALIZE's compile step: a fresh pattern compiled from `source` replaces `pattern` (with its
// search state cleared) and "" is answered; on a compile error `pattern` stays as it was and
// the error's message is answered.
std::string CompileInto(CompiledPattern& pattern, std::string_view source);

// The first position at which needle occurs in text, letters compared without regard to case;
// npos when the needle is empty or does not occur.
size_t FindIgnoringCase(std::string_view text, std::string_view needle, size_t from = 0);
