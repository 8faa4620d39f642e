// The pattern compiler: one scan from left to right, no recursion, so no pattern is too long
// for it.
#include <cstdio>
#include <cstring>
#include <utility>

#include "textmath/regex.h"

namespace {

// A code is the index of its name, so the order must match the kPattern codes thrown below. Entry
// 0 stands for no error.
constexpr const char* kPatternErrorNames[] = {"",
                                              "badPattern",
                                              "invalidClosure",
                                              "invalidHyphen",
                                              "invalidRange",
                                              "invalidGroupEnd",
                                              "unclosedGroup",
                                              // Three c's: programs and their tests see this name.
                                              "invalidEndLineSucccessor",
                                              "missingCharacterClassEnd",
                                              "invalidRangeEnd"};

// Characters that are operators outside a class; "]" and "-" are ordinary there.
bool IsOperator(unsigned char c) {
    // The test for 0 is needed because strchr also finds the mark that ends the list, which would
    // make a zero byte in a pattern an operator.
    return c != 0 && std::strchr("$()*+.?[\\^{|}", c) != nullptr;
}

bool IsRepetitionKind(int kind) {
    return kind == '*' || kind == '+' || kind == '?' || kind == '{';
}

// Kinds after which a repetition has nothing it may repeat.
bool RefusesRepetition(int kind) {
    // Groups, classes, "." and literals are left, so ")" may be repeated while "a**" fails at its
    // second star.
    return kind == '^' || kind == '$' || kind == '|' || kind == '(' || IsRepetitionKind(kind);
}

// Folds the letters a to z only; bytes from 0x80 up stay as they are, whatever the code page.
unsigned char FoldUpper(unsigned char c) {
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// Gives 0 to 15, or -1 for a character that is no hexadecimal digit; callers use the sign as their
// test.
int HexDigitValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The escape whose backslash is at the cursor and which has at least one character after it;
// the cursor ends after the last character used.
unsigned char DecodePatternEscape(std::string_view pattern, size_t& cursor) {
    const size_t n = pattern.size();
    size_t p = cursor + 1;
    const unsigned char c = static_cast<unsigned char>(pattern[p++]);
    unsigned value = 0;
    // The letter is folded for the choice only, so "\n" and "\N" both give 10, while the default
    // branch still sees the character as written.
    switch (FoldUpper(c)) {
        case 'B': value = 8; break;
        case 'E': value = 27; break;
        case 'F': value = 12; break;
        case 'N': value = 10; break;
        case 'R': value = 13; break;
        case 'S': value = 32; break;
        case 'T': value = 9; break;
        case 'X':
            // Takes up to three digits: "\x41" gives 4 * 16 + 1 = 65. With no digit after the x
            // the value stays 0.
            for (int k = 0; k < 3 && p < n && HexDigitValue(static_cast<unsigned char>(pattern[p])) >= 0; ++k, ++p)
                value = value * 16 + static_cast<unsigned>(HexDigitValue(static_cast<unsigned char>(pattern[p])));
            break;
        case '^':
            // A caret that ends the pattern has no letter to make a control character of: it
            // stands for itself.
            if (p < n)
                value = static_cast<unsigned>(FoldUpper(static_cast<unsigned char>(pattern[p++]))) - 64;
            else
                value = '^';
            break;
        default:
            // Up to three octal digits in all, the first one being c itself: "\101" goes 1, 8, 65.
            // A digit 8 or 9 is no octal digit and stands for itself.
            if (c >= '0' && c <= '7') {
                value = c - '0';
                for (int k = 0; k < 2 && p < n && pattern[p] >= '0' && pattern[p] <= '7'; ++k, ++p)
                    value = value * 8 + static_cast<unsigned>(pattern[p] - '0');
            } else {
                value = c;
            }
    }
    cursor = p;
    // Three digits can exceed a byte, and only the low eight bits are kept: "\x141" is 321 and
    // becomes 65. The mask also brings the wrapped result of a caret escape below 64 back into a
    // byte.
    return static_cast<unsigned char>(value & 0xFF);
}

// Both sets are filled because the case option is known only at search time. The matcher tests the
// folded set with a folded byte when it ignores case, and the plain set otherwise.
void AddMember(RegexNode& node, unsigned char c) {
    node.members.set(c);
    node.foldedMembers.set(FoldUpper(c));
}

}  // namespace

// Any code outside 1 to 9 gives an empty text, which keeps the index inside the table.
const char* PatternErrorName(int code) {
    return code >= 1 && code <= 9 ? kPatternErrorNames[code] : "";
}

// For the pattern "a**" the text ends in "error: invalidClosure, offset in pattern: 2"; offsets
// count from 0.
std::string PatternCompileMessage(const PatternMatchException& error) {
    char text[128];
    std::snprintf(text, sizeof text, "Pattern^Class, error: %s, offset in pattern: %u", PatternErrorName(error.code),
                  error.offset);
    return text;
}

// Only the first character of each text counts, in either case, so "i" and "Ignore" both turn the
// option on. An empty text or another letter leaves it off.
PatternSearchOptions PatternSearchOptions::FromOptionTexts(std::string_view caseOption,
                                                           std::string_view segmentOption) {
    PatternSearchOptions options;
    options.ignoreCase = !caseOption.empty() && FoldUpper(static_cast<unsigned char>(caseOption[0])) == 'I';
    options.recordSegments = !segmentOption.empty() && FoldUpper(static_cast<unsigned char>(segmentOption[0])) == 'S';
    return options;
}

std::string CompileInto(CompiledPattern& pattern, std::string_view source) {
    // The work is done on a new object, so a pattern that fails to compile leaves the caller's old
    // one as it was. The source must be set first, since Compile reads it from there.
    CompiledPattern fresh;
    fresh.source.assign(source);
    try {
        fresh.Compile();
    } catch (const PatternMatchException& error) {
        return PatternCompileMessage(error);
    }
    pattern = std::move(fresh);
    return "";
}

// Adds the listed bytes to members, which the caller passes in empty, and returns whether a "^"
// came first. The set is not inverted for a negated class; the caller records the negation in the
// node's kind. The cursor moves only on success, to just after the closing "]".
bool CompiledPattern::ParseCharacterClass(size_t& cursor, size_t classOffset, std::bitset<256>& members) const {
    const std::string_view pattern = source;
    const size_t n = pattern.size();
    size_t p = classOffset + 1;
    bool negated = false;
    if (p < n && pattern[p] == '^') {
        negated = true;
        ++p;
    }
    // A "]" in first place is a member and not the end, so "[]a]" holds "]" and "a".
    if (p < n && pattern[p] == ']') {
        members.set(']');
        ++p;
    }
    // The offsets of the class's errors count from here, not from the "[".
    const size_t bodyStart = p;
    auto errorOffset = [&](size_t at) { return static_cast<unsigned>(classOffset + (at - bodyStart)); };
    while (p < n && pattern[p] != ']') {
        const unsigned char c = static_cast<unsigned char>(pattern[p]);
        if (c == '-') {
            // This test comes before the one for a leading hyphen, so "[-]" is an error just as
            // "[a-]" is.
            if (p + 1 >= n || pattern[p + 1] == ']') throw PatternMatchException(kPatternInvalidHyphen, errorOffset(p));
            // With nothing before it in the body, the hyphen cannot make a range and is a plain
            // member, as in "[-a]".
            if (p == bodyStart) {
                members.set('-');
                ++p;
                continue;
            }
            // The range starts after the pattern character before the "-", which is already a
            // member; a range whose end is not above its start adds nothing.
            const unsigned from = static_cast<unsigned char>(pattern[p - 1]);
            const unsigned to = static_cast<unsigned char>(pattern[p + 1]);
            // For "a-d" this adds b, c and d. The step of 2 then lands after the d, so a further
            // "-f" would go on from d.
            for (unsigned x = from + 1; x <= to; ++x) members.set(x);
            p += 2;
        } else if (c == '\\' && p + 1 < n) {
            members.set(DecodePatternEscape(pattern, p));
        } else {
            members.set(c);
            ++p;
        }
    }
    if (p >= n) throw PatternMatchException(kPatternMissingCharacterClassEnd, errorOffset(n));
    cursor = p + 1;
    return negated;
}

// Reads the braces into the two values the matcher uses: "{3}" gives 3 and -1, "{3,}" gives 3 and
// 0, "{2,5}" gives 2 and 5. Here -1 means exactly the minimum and 0 means no upper bound. Blanks
// are accepted before a number but not after it, so "{3 }" is refused.
void CompiledPattern::ParseRepeatCount(size_t& cursor, size_t braceOffset, int& minimum, int& maximum) const {
    const std::string_view pattern = source;
    const size_t n = pattern.size();
    // A signed decimal integer after optional blanks, saturated to the int range; false when
    // there are no digits.
    auto readCount = [&](size_t& p, long long& value) {
        while (p < n && (pattern[p] == ' ' || pattern[p] == '\t')) ++p;
        bool negative = false;
        if (p < n && (pattern[p] == '+' || pattern[p] == '-')) negative = pattern[p++] == '-';
        const size_t digitsStart = p;
        value = 0;
        while (p < n && pattern[p] >= '0' && pattern[p] <= '9') {
            // Digits past this point are read but no longer counted, so a very long number cannot
            // overflow value before it is cut to the int range.
            if (value < 1000000000000LL) value = value * 10 + (pattern[p] - '0');
            ++p;
        }
        if (negative) value = -value;
        if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
        return p > digitsStart;
    };
    size_t p = braceOffset + 1;
    long long m = 0;
    // A sign is read as part of the number so that "{-1}" fails here, at the offset just after the
    // brace.
    if (!readCount(p, m) || m < 0) throw PatternMatchException(kPatternInvalidRange, static_cast<unsigned>(braceOffset + 1));
    minimum = static_cast<int>(m);
    if (p < n && pattern[p] == '}') {
        maximum = -1;
    } else if (p < n && pattern[p] == ',') {
        ++p;
        if (p < n && pattern[p] == '}') {
            maximum = 0;
        } else {
            const size_t afterComma = p;
            long long x = 0;
            // A bound below the minimum, as in "{5,2}", is refused, but 0 is let through because
            // it means no bound.
            if (!readCount(p, x) || x < 0 || (x > 0 && x < m))
                throw PatternMatchException(kPatternInvalidRange, static_cast<unsigned>(afterComma));
            if (p >= n || pattern[p] != '}') throw PatternMatchException(kPatternInvalidRange, static_cast<unsigned>(p));
            maximum = static_cast<int>(x);
        }
    } else {
        throw PatternMatchException(kPatternInvalidRange, static_cast<unsigned>(p));
    }
    cursor = p + 1;
}

// Turns the source into a flat list of nodes. Literal characters gather in pending until an
// operator forces them out as one 'S' node, and a repetition is a node of its own right after what
// it repeats. Groups and alternatives refer to other nodes by index, so the list may grow without
// breaking them. A PatternMatchException leaves the object half built; CompileInto then discards
// it.
void CompiledPattern::Compile() {
    nodes.clear();
    // Room to start with and not a limit; longer patterns let the list grow.
    nodes.reserve(200);
    topLevel = RegexNode();
    const std::string_view pattern = source;
    const size_t n = pattern.size();

    std::string pending;
    // The start counts as a literal, so a repetition in first place is accepted. Its node then
    // stands alone, and the matcher treats it as matching nothing.
    int previousKind = 'S';
    struct OpenGroup {
        int node;
        size_t offset;
    };
    std::vector<OpenGroup> open;

    // The reference holds only until the next append, which may move the nodes; fill in the node
    // before adding another.
    auto append = [this](int kind) -> RegexNode& {
        nodes.emplace_back();
        nodes.back().kind = kind;
        return nodes.back();
    };
    auto flush = [&]() {
        if (pending.empty()) return;
        append('S').text = pending;
        pending.clear();
    };
    // Before a repetition the last pending character becomes a node of its own, so that the
    // repetition applies to it alone.
    auto flushSplit = [&]() {
        // For "abc*" this makes the nodes "ab" and "c" before the star is added. After a class or
        // a group pending is empty and nothing is added.
        if (pending.size() > 1) {
            append('S').text = pending.substr(0, pending.size() - 1);
            pending.erase(0, pending.size() - 1);
        }
        flush();
    };
    // Alternatives outside all groups belong to topLevel, which is not in the node list.
    auto currentGroup = [&]() -> RegexNode& { return open.empty() ? topLevel : nodes[static_cast<size_t>(open.back().node)]; };

    size_t p = 0;
    while (p < n) {
        const unsigned char c = static_cast<unsigned char>(pattern[p]);
        // Tested ahead of everything else, so "$" may be followed only by ")", "|" or the end of
        // the pattern, and "$*" reports this error rather than invalidClosure.
        if (previousKind == '$' && c != ')' && c != '|')
            throw PatternMatchException(kPatternInvalidEndLineSuccessor, static_cast<unsigned>(p));
        if (!IsOperator(c)) {
            pending.push_back(static_cast<char>(c));
            previousKind = 'S';
            ++p;
            continue;
        }
        switch (c) {
            case '^':
            case '$':
            case '.':
                flush();
                append(c);
                previousKind = c;
                ++p;
                break;
            case '*':
            case '+':
            case '?':
                if (RefusesRepetition(previousKind)) throw PatternMatchException(kPatternInvalidClosure, static_cast<unsigned>(p));
                flushSplit();
                append(c);
                previousKind = c;
                ++p;
                break;
            case '{': {
                if (RefusesRepetition(previousKind)) throw PatternMatchException(kPatternInvalidRange, static_cast<unsigned>(p));
                flushSplit();
                int minimum = 0, maximum = 0;
                // The same variable is passed as cursor and, by value, as the offset of the brace,
                // so moving the cursor does not disturb the offset.
                ParseRepeatCount(p, p, minimum, maximum);
                RegexNode& node = append('{');
                node.minimum = minimum;
                node.maximum = maximum;
                previousKind = '{';
                break;
            }
            case '}':
                throw PatternMatchException(kPatternInvalidRangeEnd, static_cast<unsigned>(p));
            case '(': {
                flush();
                // The index is taken before the append, so it is that of the "(" node about to be
                // added. The offset is kept for the unclosedGroup error.
                open.push_back({static_cast<int>(nodes.size()), p});
                // The group is already on the stack here, so a size of 1 means that no other group
                // encloses it. The matcher records segments for such groups only.
                append('(').outermost = open.size() == 1 ? 1 : 0;
                previousKind = '(';
                ++p;
                break;
            }
            case ')': {
                flush();
                if (open.empty()) throw PatternMatchException(kPatternInvalidGroupEnd, static_cast<unsigned>(p));
                const int groupOpen = open.back().node;
                open.pop_back();
                const int groupClose = static_cast<int>(nodes.size());
                // The two ends point at each other; the matcher goes from "(" to its ")" by this
                // link to find the end of the body and any repetition after it.
                append(')').link = groupOpen;
                nodes[static_cast<size_t>(groupOpen)].link = groupClose;
                previousKind = ')';
                ++p;
                break;
            }
            case '|':
                flush();
                // Stores the index of the "|" node added next. Each alternative thus ends at one
                // separator and the next begins one node later.
                currentGroup().alternatives.push_back(static_cast<int>(nodes.size()));
                append('|');
                previousKind = '|';
                ++p;
                break;
            case '[': {
                flush();
                std::bitset<256> members;
                const bool negated = ParseCharacterClass(p, p, members);
                RegexNode& node = append(negated ? '!' : '[');
                // Members are added one at a time so that the folded set is built along with the
                // plain one.
                for (unsigned x = 0; x < 256; ++x)
                    if (members.test(x)) AddMember(node, static_cast<unsigned char>(x));
                previousKind = '[';
                break;
            }
            case '\\':
                // A backslash that ends the pattern has nothing to escape and stands for itself.
                if (p + 1 >= n) {
                    pending.push_back('\\');
                    ++p;
                } else {
                    pending.push_back(static_cast<char>(DecodePatternEscape(pattern, p)));
                }
                previousKind = 'S';
                break;
        }
    }
    // With several groups open, the offset is that of the innermost one.
    if (!open.empty()) throw PatternMatchException(kPatternUnclosedGroup, static_cast<unsigned>(open.back().offset));
    flush();
    // Comes last because it follows the group links and needs the final literal in the list.
    FindStartBytes();
}

// Finds the bytes any match must begin with, so that Search can skip other positions. For "ab|c"
// the ranges are nodes 0 to 0 and 2 to 2, giving "a" and "c". One alternative without a definite
// answer makes the whole set unknown, and the flag, cleared first, stays false.
void CompiledPattern::FindStartBytes() {
    startBytesKnown_ = false;
    std::bitset<256> bytes;
    const std::vector<int>& alternatives = topLevel.alternatives;
    int from = 0;
    for (size_t k = 0; k <= alternatives.size(); ++k) {
        const int to = k < alternatives.size() ? alternatives[k] : static_cast<int>(nodes.size());
        if (!AddStartBytes(from, to, bytes)) return;
        from = to + 1;
    }
    startBytes_ = bytes;
    startBytesKnown_ = true;
}

// Adds the bytes a match of the nodes first to end - 1 can begin with; false when it may
// begin with any byte or match nothing at all (then no byte can be ruled out).
bool CompiledPattern::AddStartBytes(int first, int end, std::bitset<256>& bytes) const {
    for (int i = first; i < end;) {
        const RegexNode& node = nodes[static_cast<size_t>(i)];
        std::bitset<256> own;
        int next = i + 1;
        switch (node.kind) {
            // The first byte exists, because flush adds no node for an empty text.
            case 'S': own.set(static_cast<unsigned char>(node.text[0])); break;
            case '[': own = node.members; break;
            case '!': own = ~node.members; break;
            case '(': {
                int from = i + 1;
                for (size_t k = 0; k <= node.alternatives.size(); ++k) {
                    const int to = k < node.alternatives.size() ? node.alternatives[k] : node.link;
                    // An alternative that can match nothing makes the group's first byte unknown,
                    // and with it that of the whole range.
                    if (!AddStartBytes(from, to, own)) return false;
                    from = to + 1;
                }
                next = node.link + 1;
                break;
            }
            // "." accepts any byte, and the anchors and a repetition standing alone use up none,
            // so none of them narrows the choice.
            default: return false;
        }
        bool optional = false;
        if (next < end && IsRepetitionKind(nodes[static_cast<size_t>(next)].kind)) {
            const RegexNode& repetition = nodes[static_cast<size_t>(next)];
            // An optional node may be skipped, so the bytes of what follows it count too: "a*b"
            // gives "a" and "b", while "a+b" stops after "a".
            optional = repetition.kind == '*' || repetition.kind == '?' || (repetition.kind == '{' && repetition.minimum == 0);
            ++next;
        }
        bytes |= own;
        if (!optional) return true;
        i = next;
    }
    // Reached when the range is empty or everything in it is optional, so a match may be empty.
    return false;
}
