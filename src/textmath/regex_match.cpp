// The backtracking matcher. A call matches a range of nodes; a repetition handler takes over the
// rest of its range and tries it before each further repetition, so repetitions are lazy when
// nodes follow them in their range and greedy when they end it. Repetitions loop rather than
// recurse, so the nesting of calls follows the pattern's shape and never the subject's length.
#include <algorithm>

#include "textmath/regex.h"

namespace {

bool IsRepetitionKind(int kind) {
    return kind == '*' || kind == '+' || kind == '?' || kind == '{';
}

unsigned char FoldUpper(unsigned char c) {
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool EqualIgnoringCase(const char* a, const char* b, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (FoldUpper(static_cast<unsigned char>(a[i])) != FoldUpper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Counts the nested match calls of one search and all its match calls, and refuses one more
// past either limit.
class DepthStep {
  public:
    DepthStep(unsigned& depth, uint64_t& steps, uint64_t stepLimit) : depth_(depth) {
        if (++steps > stepLimit) throw PatternSearchLimitException{kPatternTooManyStepsText};
        if (++depth_ > kPatternMatchDepthLimit) {
            --depth_;
            throw PatternSearchLimitException{kPatternTooDeepText};
        }
    }
    ~DepthStep() { --depth_; }
    DepthStep(const DepthStep&) = delete;
    DepthStep& operator=(const DepthStep&) = delete;

  private:
    unsigned& depth_;
};

}  // namespace

size_t FindIgnoringCase(std::string_view text, std::string_view needle, size_t from) {
    const size_t length = needle.size();
    if (length == 0 || from > text.size() || text.size() - from < length) return std::string_view::npos;
    const unsigned char head = FoldUpper(static_cast<unsigned char>(needle[0]));
    for (size_t p = from; p + length <= text.size(); ++p) {
        if (FoldUpper(static_cast<unsigned char>(text[p])) != head) continue;
        if (EqualIgnoringCase(text.data() + p + 1, needle.data() + 1, length - 1)) return p;
    }
    return std::string_view::npos;
}

void CompiledPattern::ResetSearch() {
    matchedText.clear();
    matched = 0;
    offset = -1;
    matchEnd = -1;
    recordSegments = 0;
    segments.clear();
}

bool CompiledPattern::Search(std::string_view text, size_t start, PatternSearchOptions options) {
    ResetSearch();
    recordSegments = options.recordSegments ? 1 : 0;
    if (nodes.empty()) return false;
    const size_t first = start == 0 ? 0 : start - 1;
    if (first > text.size()) return false;
    text_ = text;
    ignoreCase_ = options.ignoreCase;
    depth_ = 0;
    steps_ = 0;
    literalSearches_.assign(nodes.size(), LiteralSearch{});

    const std::vector<int>& alternatives = topLevel.alternatives;
    const int count = static_cast<int>(nodes.size());
    // A match must begin with a leading literal that nothing repeats, and only the text's start
    // can match a leading "^".
    const bool literalLeads = alternatives.empty() && nodes[0].kind == 'S' && !(count > 1 && IsRepetitionKind(nodes[1].kind));
    const bool anchored = alternatives.empty() && nodes[0].kind == '^';
    std::bitset<256> startBytes = startBytes_;
    if (startBytesKnown_ && ignoreCase_) {
        for (unsigned c = 'A'; c <= 'Z'; ++c) {
            if (startBytes.test(c) || startBytes.test(c + 32)) startBytes.set(c).set(c + 32);
        }
    }
    const bool skipping = startBytesKnown_ && !literalLeads && !anchored;
    try {
        for (size_t attempt = first; attempt <= text.size(); ++attempt) {
            if (anchored && attempt > 0) break;
            if (literalLeads) {
                attempt = FindLiteral(0, attempt);
                if (attempt == std::string_view::npos) break;
            } else if (skipping) {
                // Such a pattern never matches nothing, so the end of the text is no start.
                while (attempt < text.size() && !startBytes.test(static_cast<unsigned char>(text[attempt]))) ++attempt;
                if (attempt == text.size()) break;
            }
            size_t position = attempt;
            bool found = false;
            if (alternatives.empty()) {
                found = Match(position, 0, count, true);
            } else {
                int from = 0;
                for (size_t k = 0; k <= alternatives.size() && !found; ++k) {
                    const int to = k < alternatives.size() ? alternatives[k] : count;
                    position = attempt;
                    found = Match(position, from, to, true);
                    from = to + 1;
                }
            }
            if (found) {
                matched = 1;
                offset = static_cast<int64_t>(attempt);
                matchEnd = static_cast<int64_t>(position);
                matchedText.assign(text.substr(attempt, position - attempt));
                text_ = {};
                return true;
            }
        }
    } catch (const PatternSearchLimitException&) {
        ResetSearch();
        text_ = {};
        throw;
    }
    segments.clear();
    text_ = {};
    return false;
}

size_t CompiledPattern::FindLiteral(int node, size_t from) {
    // Attempts ask for the same literal from ever later positions: an answer holds for every
    // position from the one it was asked at up to the occurrence it found.
    LiteralSearch& known = literalSearches_[static_cast<size_t>(node)];
    if (known.valid && from >= known.from && (known.found == std::string_view::npos || from <= known.found))
        return known.found;
    const std::string& literal = nodes[static_cast<size_t>(node)].text;
    known.valid = true;
    known.from = from;
    known.found = ignoreCase_ ? FindIgnoringCase(text_, literal, from) : text_.find(literal, from);
    return known.found;
}

bool CompiledPattern::Match(size_t& position, int first, int end, bool topLevel) {
    const DepthStep step(depth_, steps_, stepLimit);
    const size_t entry = position;
    const size_t recorded = segments.size();
    auto fail = [&]() {
        position = entry;
        segments.resize(recorded);
        return false;
    };
    for (int i = first; i < end;) {
        const RegexNode& node = nodes[static_cast<size_t>(i)];
        if (node.kind == '(') {
            const int close = node.link;
            if (close + 1 < end && IsRepetitionKind(nodes[static_cast<size_t>(close + 1)].kind))
                return Repeat(i, nodes[static_cast<size_t>(close + 1)], position, close + 2, end, topLevel) || fail();
            const size_t from = position;
            if (!MatchGroupBody(i, position, i + 1, close)) return fail();
            if (topLevel && recordSegments && node.outermost) RecordSegment(from, position);
            i = close + 1;
            continue;
        }
        if (i + 1 < end && IsRepetitionKind(nodes[static_cast<size_t>(i + 1)].kind))
            return Repeat(i, nodes[static_cast<size_t>(i + 1)], position, i + 2, end, topLevel) || fail();
        if (!MatchOne(node, position)) return fail();
        ++i;
    }
    return true;
}

bool CompiledPattern::MatchGroupBody(int group, size_t& position, int first, int last) {
    const std::vector<int>& alternatives = nodes[static_cast<size_t>(group)].alternatives;
    const size_t entry = position;
    int from = first;
    // The first alternative that matches is the group's match; later ones are not tried even
    // when what follows the group then fails.
    for (const int separator : alternatives) {
        position = entry;
        if (Match(position, from, separator, false)) return true;
        from = separator + 1;
    }
    position = entry;
    return Match(position, from, last, false);
}

bool CompiledPattern::MatchOne(const RegexNode& node, size_t& position) const {
    const size_t size = text_.size();
    switch (node.kind) {
        case 'S': {
            const size_t length = node.text.size();
            if (size - position < length) return false;
            const char* at = text_.data() + position;
            if (ignoreCase_ ? !EqualIgnoringCase(at, node.text.data(), length) : !std::equal(at, at + length, node.text.data()))
                return false;
            position += length;
            return true;
        }
        case '^':
            return position == 0;
        case '$':
            return position == size;
        case '.':
            if (position >= size) return false;
            ++position;
            return true;
        case '[':
        case '!': {
            if (position >= size) return false;
            const unsigned char c = static_cast<unsigned char>(text_[position]);
            const bool member = ignoreCase_ ? node.foldedMembers.test(FoldUpper(c)) : node.members.test(c);
            if (member != (node.kind == '[')) return false;
            ++position;
            return true;
        }
        default:  // ")", "|" and a repetition with nothing before it match nothing and fail never
            return true;
    }
}

bool CompiledPattern::MatchRest(size_t& position, int restFirst, int end, bool topLevel) {
    return restFirst >= end || Match(position, restFirst, end, topLevel);
}

bool CompiledPattern::MatchDotStarBeforeLiteral(size_t& position, int literal, int end, bool topLevel) {
    // ".*" then a literal: the rest can only start after an occurrence of the literal, so the
    // occurrences are tried in order instead of the characters one by one.
    const size_t entry = position;
    const size_t length = nodes[static_cast<size_t>(literal)].text.size();
    for (size_t from = position;; ++from) {
        const size_t found = FindLiteral(literal, from);
        if (found == std::string_view::npos) break;
        position = found + length;
        if (MatchRest(position, literal + 1, end, topLevel)) return true;
        from = found;
    }
    position = entry;
    return false;
}

bool CompiledPattern::Repeat(int unit, const RegexNode& repetition, size_t& position, int restFirst, int end,
                             bool topLevel) {
    const RegexNode& repeated = nodes[static_cast<size_t>(unit)];
    const bool group = repeated.kind == '(';
    const bool last = restFirst >= end;
    if (!group && repeated.kind == '.' && repetition.kind == '*' && !last &&
        nodes[static_cast<size_t>(restFirst)].kind == 'S' &&
        !(restFirst + 1 < end && IsRepetitionKind(nodes[static_cast<size_t>(restFirst + 1)].kind)))
        return MatchDotStarBeforeLiteral(position, restFirst, end, topLevel);

    int minimum = 0, maximum = 0;  // maximum 0: no bound
    bool exact = false;
    switch (repetition.kind) {
        case '+': minimum = 1; break;
        case '?': maximum = 1; break;
        case '{':
            minimum = repetition.minimum;
            maximum = repetition.maximum;
            exact = maximum == -1;
            break;
        default: break;
    }
    auto once = [&](size_t& at) {
        return group ? MatchGroupBody(unit, at, unit + 1, repeated.link) : MatchOne(repeated, at);
    };
    const size_t entry = position;
    for (int made = 0; made < minimum; ++made) {
        const size_t before = position;
        if (!once(position)) {
            position = entry;
            return false;
        }
        // A repetition that matched nothing would match nothing again each further time.
        if (position == before) break;
    }
    if (exact) {
        if (MatchRest(position, restFirst, end, topLevel)) return true;
        position = entry;
        return false;
    }
    for (int64_t made = minimum;; ++made) {
        if (!last && MatchRest(position, restFirst, end, topLevel)) return true;
        if (maximum > 0 && made >= maximum) break;
        const size_t before = position;
        if (!once(position) || position == before) break;
    }
    if (last) return true;
    position = entry;
    return false;
}

void CompiledPattern::RecordSegment(size_t from, size_t to) {
    segments.push_back({static_cast<int64_t>(from), std::string(text_.substr(from, to - from))});
}
