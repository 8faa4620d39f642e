#include "engine/parse_template.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "classes/instance.h"
#include "engine/activation.h"
#include "engine/variable_cache.h"
#include "platform/error_stream.h"
#include "source/clause.h"
#include "values/chars.h"
#include "values/exception.h"
#include "values/numeric.h"

namespace {

[[noreturn]] void ThrowInvalidTemplate() {
    throw ExecutorException(kConditionSyntax, kErrorInvalidTemplate, EmptyValue);
}

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Compiles one template text into the token lists. `i` always stands at the first character
// of the next token.
class TemplateCompiler {
  public:
    TemplateCompiler(std::string_view text, std::vector<TemplateItem>& items) : text_(text), items_(items) {}

    void Run() {
        SkipBlanks();
        while (i_ < text_.size()) {
            Token();
            SkipBlanks();
        }
    }

  private:
    void Add(int kind, Value tokenText) {
        TemplateItem& item = items_.emplace_back();
        item.kind = kind;
        item.text = std::move(tokenText);
        if (kind == kTemplateAbsolute || kind == kTemplateForward || kind == kTemplateBackward) {
            item.number = TextToInt64(item.text.view());
        } else if (kind == kTemplateLiteral) {
            item.blank = item.text.view() == " ";
        }
    }
    void SkipBlanks() {
        while (i_ < text_.size() && IsBlankOrTab(text_[i_])) ++i_;
    }
    char At(size_t index) const { return index < text_.size() ? text_[index] : '\0'; }

    void Token() {
        const char c = text_[i_];
        if (c == '\'' || c == '"') return Literal(c);
        if (IsDigit(c)) {
            Add(kTemplateAbsolute, Digits());
            // A position may be closed by a stray ")", which is passed over with it.
            if (At(i_) == ')') ++i_;
            return;
        }
        if (c == '=' || c == '+' || c == '-') {
            const bool variable = At(i_ + 1) == '(';
            const int kind = c == '=' ? kTemplateAbsolute : c == '+' ? kTemplateForward : kTemplateBackward;
            ++i_;
            if (variable) return ParenthesisedName(kind + (kTemplateVariableAbsolute - kTemplateAbsolute));
            if (!IsDigit(At(i_))) ThrowInvalidTemplate();
            Add(kind, Digits());
            return;
        }
        if (c == ',') {
            ++i_;
            return Add(kTemplateComma, Value());
        }
        if (c == '.') {
            ++i_;
            return Add(kTemplatePlaceholder, Value());
        }
        if (c == '(') return ParenthesisedName(kTemplateVariableLiteral);
        const size_t start = i_;
        while (i_ < text_.size() && IsSymbolCharacter(static_cast<unsigned char>(text_[i_]))) ++i_;
        if (i_ == start) ThrowInvalidTemplate();
        Add(kTemplateVariable, Value(text_.substr(start, i_ - start)));
    }

    Value Digits() {
        const size_t start = i_;
        while (i_ < text_.size() && IsDigit(text_[i_])) ++i_;
        return Value(text_.substr(start, i_ - start));
    }

    // At the "(": the name runs to the next ")".
    void ParenthesisedName(int kind) {
        const size_t start = i_ + 1;
        const size_t close = text_.find(')', start);
        if (close == std::string_view::npos || close == start) ThrowInvalidTemplate();
        Value name(text_.substr(start, close - start));
        if (!IsSymbolName(name)) ThrowInvalidTemplate();
        i_ = close + 1;
        Add(kind, std::move(name));
    }

    void Literal(char quote) {
        const size_t open = i_;
        Value value;
        size_t j = open + 1;
        for (;;) {
            if (j >= text_.size()) ThrowInvalidTemplate();
            if (text_[j] == quote) {
                if (At(j + 1) != quote) break;
                ++j;  // a doubled quote stands for one
            }
            value.Append(text_[j]);
            ++j;
        }
        i_ = j + 1;  // past the closing quote
        const char suffix = At(i_);
        if ((suffix == 'x' || suffix == 'X') && !IsSymbolCharacter(static_cast<unsigned char>(At(i_ + 1)))) {
            Value hex(text_.substr(open, i_ + 1 - open));
            hex.ResolveLiteral();
            ++i_;
            return Add(kTemplateLiteral, std::move(hex));
        }
        Add(kTemplateLiteral, std::move(value));
    }

    std::string_view text_;
    std::vector<TemplateItem>& items_;
    size_t i_ = 0;
};

// Words end at a blank or a tab; every other byte, control characters included, belongs to
// them. Most bytes are above the blank, which one compare tells.
inline bool EndsWord(char c) {
    return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t');
}

// Parts are mostly a word or two, which a few moves of a machine word (or half of one) copy
// without a library call: whole words from the start, then one more ending at the end,
// overlapping bytes already written with the same values. Folding (PARSE UPPER whose source
// was left as it was) happens on the way.
struct PartCopy {
    template <bool Fold>
    static void Copy(char* out, std::string_view part) {
        if constexpr (Fold) {
            CopyWords(out, part.data(), part.size(), FoldedWord<uint64_t>, FoldedWord<uint32_t>, UpperByte);
        } else if (part.size() > 16) {
            std::memcpy(out, part.data(), part.size());
        } else {
            CopyWords(out, part.data(), part.size(), SameWord<uint64_t>, SameWord<uint32_t>, SameByte);
        }
    }

    template <typename Long, typename Short, typename Byte>
    static void CopyWords(char* out, const char* in, size_t n, Long changeLong, Short changeShort,
                          Byte changeByte) {
        if (n >= 8) {
            for (size_t i = 0; i + 8 <= n; i += 8) MoveWord(out + i, in + i, changeLong);
            if (n % 8 != 0) MoveWord(out + n - 8, in + n - 8, changeLong);
        } else if (n >= 4) {
            MoveWord(out, in, changeShort);
            MoveWord(out + n - 4, in + n - 4, changeShort);
        } else {
            for (size_t i = 0; i < n; ++i) out[i] = changeByte(in[i]);
        }
    }
    template <typename Word>
    static void MoveWord(char* out, const char* in, Word (*change)(Word)) {
        Word word;
        std::memcpy(&word, in, sizeof word);
        word = change(word);
        std::memcpy(out, &word, sizeof word);
    }
    template <typename Word>
    static Word SameWord(Word word) {
        return word;
    }
    static char SameByte(char c) { return c; }
    // a-z become A-Z in every byte at once. Seven bits of each byte plus a constant reach the
    // byte's top bit from 'a' on, and another from past 'z' on, never carrying into the next
    // byte; a byte with its own top bit set is no letter. 0x80 moved down two bits is the bit
    // that tells the cases apart.
    template <typename Word>
    static Word FoldedWord(Word word) {
        constexpr Word kOnes = static_cast<Word>(0x0101010101010101u);
        constexpr Word kTopBits = kOnes * 0x80;
        const Word sevenBits = word & ~kTopBits;
        const Word fromA = sevenBits + kOnes * (0x80 - 'a');
        const Word pastZ = sevenBits + kOnes * (0x80 - 'z' - 1);
        const Word lowerCase = fromA & ~pastZ & ~word & kTopBits;
        return word ^ (lowerCase >> 2);
    }
};

// An empty part stored over a variable that already holds the empty plain text changes nothing;
// other empty parts release the old text as AssignLength does.
inline bool AlreadyEmptyPlain(const Value& target) {
    return target.instanceId == 0 && target.byteStringMark == 0 && target.empty();
}

// How the parts of one source string become values: copied (folded to upper case on the way
// when PARSE UPPER's source was left as it was), or, for a part that is all of a plain source,
// sharing the source's storage.
class SourceParts {
  public:
    SourceParts(std::string_view text, const Value* whole, bool fold)
        : view_(text), whole_(whole), fold_(fold) {}
    SourceParts(const SourceParts&) = delete;
    SourceParts& operator=(const SourceParts&) = delete;

    std::string_view view() const { return view_; }
    // A part of the text as a new plain value.
    Value Part(std::string_view part) const {
        if (IsWhole(part)) return *whole_;
        if (!fold_) return Value(part);
        Value value;
        CopyPart(value.AssignLength(part.size()), part);
        return value;
    }
    // The same plain value stored into a variable's value. An unshared old text takes the part
    // over its own bytes, so a variable that PARSE sets on every run allocates nothing. The
    // source's text is never among those bytes: it is held by a value of its own (a copy, the
    // argument list, or the stack), so a text it shares is never unshared.
    void StorePart(Value& target, std::string_view part) const {
        if (IsWhole(part)) {
            target = *whole_;
        } else if (target.instanceId != 0) {
            target = Part(part);  // the old instance reference goes the general way
        } else if (part.empty() && AlreadyEmptyPlain(target)) {
            return;
        } else {
            CopyPart(target.AssignLength(part.size()), part);
        }
    }

  protected:
    std::string_view view_;
    const Value* whole_;
    bool fold_;

  private:
    bool IsWhole(std::string_view part) const {
        return whole_ && part.size() == view_.size() && part.size() != 0;
    }
    void CopyPart(char* out, std::string_view part) const {
        if (fold_) {
            PartCopy::Copy<true>(out, part);
        } else {
            PartCopy::Copy<false>(out, part);
        }
    }
};

// The source's own value can stand for a part that is all of it when it is plain text.
const Value* PlainSource(const Value& source) {
    return source.instanceId == 0 && source.byteStringMark == 0 ? &source : nullptr;
}

// A source string as the general way sees it: PARSE UPPER with a search folds the whole string
// first, into a buffer on the stack (or a value when it is long), since the search sees the case.
class SourceText : public SourceParts {
  public:
    SourceText(const Value& source, bool upperCase, bool foldParts)
        : SourceParts(source.view(), nullptr, upperCase && foldParts) {
        if (fold_) return;
        if (upperCase && HasLowerCaseLetter(view_)) {
            char* out = buffer_;
            if (view_.size() > sizeof buffer_) {
                long_.Resize(view_.size());
                out = long_.MutableData();
            }
            for (size_t i = 0; i < view_.size(); ++i) out[i] = UpperByte(view_[i]);
            view_ = std::string_view(out, view_.size());
            return;
        }
        whole_ = PlainSource(source);
    }

  private:
    static bool HasLowerCaseLetter(std::string_view text) {
        for (char c : text) {
            if (c >= 'a' && c <= 'z') return true;
        }
        return false;
    }

    char buffer_[256];
    Value long_;
};

// Placeholders only show in trace: with no assignment trace possible they take no value.
bool AssignmentsMayTrace(const ActivationContext& activation) {
    return activation.Traces(kAttendTraceResults);
}

// The variable of a pattern or a position; TRACE I shows the fetch, which only the general way
// writes.
void FetchTemplateVariable(ActivationContext& activation, const TemplateItem& item, Value& value) {
    if (!FetchThroughCache(activation, item.variable, item.text, value))
        activation.FetchVariable(value, item.text);
}

void TraceSourceString(const Clause& clause, const Value& text) {
    Value prefix = Format(" %4u +++ ", static_cast<unsigned>(clause.line));
    ErrorStreamWrite(prefix.view());
    text.Display(clause.depth, true);
}

// A simple variable of a pool known beforehand: one already set is changed in place through its
// cache, a new one is added under the name the cache upper-cased, which is all the general way
// does for it when nothing is traced.
[[gnu::always_inline]] inline void StoreSimple(VariablePool& pool, const TemplateItem& item,
                                               const SourceParts& parts, std::string_view part) {
    VariableSlotCache& cache = item.variable;
    if (Value* slot = SlotInPool(pool, cache)) {
        parts.StorePart(*slot, part);
    } else {
        pool.Set(cache.upperName, parts.Part(part));
    }
}

// The part of the string a pattern hands to the variables waiting before it.
struct Span {
    size_t from;
    size_t to;  // from >= to: the empty string
};

// Where the template stands in the string being parsed.
class Place {
  public:
    explicit Place(std::string_view text) : text_(text) {}

    Span Literal(std::string_view pattern, bool blank) {
        const size_t from = std::min(matchStart_ + matchLength_, text_.size());
        size_t found = std::string_view::npos;
        if (blank) {
            for (size_t p = from; p < text_.size(); ++p) {
                if (IsBlankOrTab(text_[p])) {
                    found = p;
                    break;
                }
            }
        } else if (pattern.size() == 1) {
            found = text_.find(pattern[0], from);  // one byte: no compare after the search
        } else if (!pattern.empty()) {
            found = text_.find(pattern, from);
        }
        size_t length = pattern.size();
        if (found == std::string_view::npos) {
            // Not found (an empty pattern never is): the match is the end of the string.
            found = text_.size();
            length = 0;
        }
        const Span given{cursor_, found};
        cursor_ = found + length;
        matchStart_ = found;
        matchLength_ = length;
        return given;
    }

    // kind is one of the three plain position kinds; `number` its number, already read.
    Span Position(int kind, int64_t number, bool variableForward) {
        const int64_t length = static_cast<int64_t>(text_.size());
        const int64_t start = static_cast<int64_t>(matchStart_);
        const int64_t cursor = static_cast<int64_t>(cursor_);
        int64_t position;
        if (kind == kTemplateAbsolute) {
            position = number <= 1 ? 0 : number - 1;
        } else if (kind == kTemplateForward) {
            position = variableForward && number <= 0 ? cursor : start + number;
        } else {
            position = start - number;
        }
        const bool beyondEnd = position > length;
        position = std::clamp<int64_t>(position, 0, length);
        Span given{cursor_, static_cast<size_t>(position)};
        if (position < cursor || position == 0 || beyondEnd) {
            given.to = text_.size();
        } else if (position == cursor) {
            // An absolute position on the cursor gives the empty string; a relative one the rest
            // of the string, as in classic REXX.
            given.to = kind == kTemplateAbsolute ? cursor_ : text_.size();
        }
        cursor_ = static_cast<size_t>(position);
        matchStart_ = cursor_;
        matchLength_ = 0;
        return given;
    }

    Span Rest() const { return {cursor_, text_.size()}; }

  private:
    std::string_view text_;
    size_t cursor_ = 0;
    size_t matchStart_ = 0;
    size_t matchLength_ = 0;
};

// A variable pattern or position, with the variable's value fetched.
Span MatchFetched(Place& place, const TemplateItem& item, const Value& value) {
    if (item.kind == kTemplateVariableLiteral) {
        const std::string_view pattern = value.view();
        return place.Literal(pattern, pattern.size() == 1 && pattern[0] == ' ');
    }
    return place.Position(item.kind - (kTemplateVariableAbsolute - kTemplateAbsolute),
                          TextToInt64(value.view()), item.kind == kTemplateVariableForward);
}

// Moves the place by the pattern item; answers the part it hands to the variables waiting.
// matchVariable(place, item) does it for a variable pattern or position, fetching the variable.
template <typename MatchVariable>
[[gnu::always_inline]] inline Span Match(Place& place, const TemplateItem& item,
                                         MatchVariable&& matchVariable) {
    switch (item.kind) {
        case kTemplateLiteral:
            return place.Literal(item.text.view(), item.blank);
        case kTemplateAbsolute:
        case kTemplateForward:
        case kTemplateBackward:
            return place.Position(item.kind, item.number, false);
        default:
            return matchVariable(place, item);
    }
}

// Items [first, end) share text[span]: each but the last takes a word, the last what remains;
// take(item, part) hands each its part.
template <typename Take>
[[gnu::always_inline]] inline void SplitSpan(const TemplateItem* first, const TemplateItem* end,
                                             std::string_view text, Span span, Take&& take) {
    if (first == end) return;
    const char* p = text.data() + span.from;
    const char* const stop = span.from < span.to ? text.data() + span.to : p;
    const TemplateItem* const last = end - 1;
    for (const TemplateItem* item = first; item != last; ++item) {
        while (p < stop && IsBlankOrTab(*p)) ++p;
        const char* const word = p;
        while (p < stop && !EndsWord(*p)) ++p;
        take(*item, std::string_view(word, static_cast<size_t>(p - word)));
        if (p < stop && *p == ' ') ++p;  // one blank, never a tab
    }
    take(*last, std::string_view(p, static_cast<size_t>(stop - p)));
}

// The nil value's text is long and rare, so the length tells almost every source apart.
const Value& SourceAt(const Value* sources, size_t count, size_t element) {
    const Value& given = element < count ? sources[element] : EmptyValue;
    return given.size() == NilValue.size() && given.IsNil() ? EmptyValue : given;
}

// The common case: nothing traced, every variable a simple name of a pool known beforehand, no
// source naming an instance, and no search under PARSE UPPER (Fold: the parts are folded while
// they are copied). The template's steps are applied straight; a part goes over its variable's
// own unshared text when the variable's slot is remembered, and everything rarer out of line,
// so that the usual store is a few compares and a copy.
template <bool Fold>
class DirectRun {
  public:
    DirectRun(ActivationContext& activation, VariablePool& pool) : activation_(activation), pool_(pool) {}

    void Run(const ParseTemplate& parseTemplate, const Value* sources, size_t count) {
        const TemplateStep* step = parseTemplate.steps.data();
        const TemplateStep* const stepsEnd = step + parseTemplate.steps.size();
        for (size_t element = 0; step != stepsEnd; ++element)
            step = Segment(SourceAt(sources, count, element), step);
    }

  private:
    // The steps of one source string, up to the one its end closes; answers the step after it.
    const TemplateStep* Segment(const Value& source, const TemplateStep* step) {
        const std::string_view text = source.view();
        const Value* const whole = Fold ? nullptr : PlainSource(source);
        auto take = [this, text, whole](const TemplateItem& item, std::string_view part) {
            if (item.kind == kTemplateVariable) Store(item, part, text, whole);
        };
        auto match = [this](Place& place, const TemplateItem& item) { return MatchVariable(place, item); };
        Place place(text);
        for (;;) {
            const TemplateStep& now = *step++;
            if (!now.pattern) {
                SplitSpan(now.first, now.end, text, place.Rest(), take);
                return step;
            }
            SplitSpan(now.first, now.end, text, Match(place, *now.pattern, match), take);
        }
    }

    // What StorePart does, for a plain variable whose slot is remembered; the rest out of line.
    [[gnu::always_inline]] void Store(const TemplateItem& item, std::string_view part, std::string_view text,
                                      const Value* whole) {
        const VariableSlotCache& cache = item.variable;
        if (cache.slot && cache.stamp == pool_.Stamp() && cache.slot->instanceId == 0) {
            Value& target = *cache.slot;
            if (part.empty()) {
                if (!AlreadyEmptyPlain(target)) target.AssignText(std::string_view());
            } else if (whole && part.size() == text.size()) {
                target = *whole;
            } else {
                PartCopy::Copy<Fold>(target.AssignLength(part.size()), part);
            }
            return;
        }
        StoreSlowly(item, part, text, whole);
    }
    [[gnu::noinline]] void StoreSlowly(const TemplateItem& item, std::string_view part, std::string_view text,
                                       const Value* whole) {
        const SourceParts parts(text, whole, Fold);
        StoreSimple(pool_, item, parts, part);
    }

    // The variable of a pattern or position is read where it is stored.
    [[gnu::noinline]] Span MatchVariable(Place& place, const TemplateItem& item) {
        VariableSlotCache& cache = item.variable;
        if (cache.kind == VariableSlotCache::kSimple) {
            if (const Value* slot = SlotInPool(pool_, cache)) return MatchFetched(place, item, *slot);
        }
        Value value;
        activation_.FetchVariable(value, item.text);
        return MatchFetched(place, item, value);
    }

    ActivationContext& activation_;
    VariablePool& pool_;
};

// PARSE UPPER's common way folds the parts; the other common way copies or shares them.
void RunDirectly(const ParseTemplate& parseTemplate, ActivationContext& activation, VariablePool& pool,
                 const Value* sources, size_t count) {
    if (parseTemplate.upper != 0) {
        DirectRun<true>(activation, pool).Run(parseTemplate, sources, count);
    } else {
        DirectRun<false>(activation, pool).Run(parseTemplate, sources, count);
    }
}

// Everything else: trace lines, sources naming instances, names that are not simple or whose
// pool only the general lookup finds. Simple names of a known pool are still stored directly
// when nothing is traced. The variables and placeholders of a run wait for the pattern after it
// (or the end of the source string), which tells the part of the string they share.
class GeneralRun {
  public:
    GeneralRun(const ParseTemplate& parseTemplate, ActivationContext& activation, bool traces, bool foldParts)
        : items_(parseTemplate.items.data()),
          itemCount_(parseTemplate.items.size()),
          activation_(activation),
          traces_(traces),
          upper_(parseTemplate.upper != 0),
          foldParts_(foldParts) {
        ActivationContext* owner = traces ? nullptr : SimpleNameOwner(activation);
        pool_ = owner ? &owner->simplePool : nullptr;
    }

    void Run(const Value* sources, size_t count, const Clause& clause) {
        size_t token = 0;
        for (size_t element = 0;; ++element) {
            token = Segment(SourceAt(sources, count, element), token, clause);
            if (token >= itemCount_) return;
            ++token;  // the comma
        }
    }

  private:
    // The items from `token` to the next comma applied to one source string; answers where
    // they stop.
    size_t Segment(const Value& source, size_t token, const Clause& clause) {
        const bool liveInstance = source.instanceId != 0 && FindInstance(source.instanceId) != nullptr;
        const SourceText text(source, upper_, foldParts_);
        if (traces_) TraceSourceString(clause, Value(text.view()));
        auto fetch = [this](Place& place, const TemplateItem& item) {
            Value value;
            FetchTemplateVariable(activation_, item, value);
            return MatchFetched(place, item, value);
        };
        auto take = [this, &text](const TemplateItem& item, std::string_view part) {
            Take(item, text, part);
        };
        Place place(text.view());
        const size_t segmentStart = token;
        while (token < itemCount_) {
            const TemplateItem& item = items_[token];
            if (item.kind == kTemplateComma) break;
            if (item.kind != kTemplateVariable && item.kind != kTemplatePlaceholder) {
                Match(place, item, fetch);  // nothing waits for its part
                ++token;
                continue;
            }
            size_t first = token;
            if (token == segmentStart && liveInstance && item.kind == kTemplateVariable) {
                activation_.AssignVariable(item.text, source);
                ++first;
            }
            const size_t end = item.runEnd;
            const bool closed = end < itemCount_ && items_[end].kind != kTemplateComma;
            const Span span = closed ? Match(place, items_[end], fetch) : place.Rest();
            SplitSpan(items_ + first, items_ + end, text.view(), span, take);
            token = closed ? end + 1 : end;
        }
        return token;
    }

    void Take(const TemplateItem& item, const SourceParts& text, std::string_view part) {
        if (item.kind != kTemplateVariable) {
            // A placeholder stores nothing; the assignment only traces the part it took.
            if (traces_) activation_.AssignVariable(NilValue, text.Part(part));
        } else if (pool_ && item.variable.kind == VariableSlotCache::kSimple) {
            StoreSimple(*pool_, item, text, part);
        } else {
            activation_.AssignVariable(item.text, text.Part(part));
        }
    }

    const TemplateItem* items_;
    size_t itemCount_;
    ActivationContext& activation_;
    bool traces_;
    bool upper_;
    bool foldParts_;
    VariablePool* pool_;  // null: every variable goes the general way
};

// Kept apart so that the common way's frame holds none of the general way's buffers.
[[gnu::noinline]] void ApplyGeneral(const ParseTemplate& parseTemplate, ActivationContext& activation,
                                    bool traces, const Value* sources, size_t count, const Clause& clause) {
    // The source string's trace line shows it upper-cased.
    const bool foldParts = !parseTemplate.searches && !traces;
    GeneralRun(parseTemplate, activation, traces, foldParts).Run(sources, count, clause);
}

bool NamesInstance(const Value* sources, size_t count) {
    for (size_t element = 0; element < count; ++element) {
        if (sources[element].instanceId != 0) return true;
    }
    return false;
}

bool IsTarget(int kind) {
    return kind == kTemplateVariable || kind == kTemplatePlaceholder;
}

}  // namespace

ParseTemplate::ParseTemplate(const Value& templateText, bool upperCase) : upper(upperCase ? 1 : 0) {
    items.reserve(10);
    std::string_view whole = templateText.view();
    size_t first = 0;
    while (first < whole.size() && IsBlankOrTab(whole[first])) ++first;
    text = Value(whole.substr(first));
    TemplateCompiler(text.view(), items).Run();
    size_t runEnd = items.size();
    simpleTargets = true;
    for (size_t k = items.size(); k-- > 0;) {
        TemplateItem& item = items[k];
        if (!IsTarget(item.kind)) runEnd = k;
        item.runEnd = runEnd;
        if (item.kind == kTemplateLiteral || item.kind == kTemplateVariableLiteral) searches = true;
        // Every name is classified now, not on each run.
        if (item.kind == kTemplateVariable || item.kind >= kTemplateVariableLiteral) {
            variable_cache_detail::Prepare(item.variable, item.text);
        }
        if (item.kind == kTemplateVariable && item.variable.kind != VariableSlotCache::kSimple)
            simpleTargets = false;
    }
    directForm = simpleTargets && !(upper && searches);
    // Each run with the pattern that closes it; a comma or the end closes a source string.
    segmentCount = 1;
    for (size_t k = 0;;) {
        const size_t start = k;
        while (k < items.size() && IsTarget(items[k].kind)) ++k;
        if (k < items.size() && items[k].kind != kTemplateComma) {
            steps.push_back({&items[k], &items[start], &items[k]});
            ++k;
            continue;
        }
        steps.push_back({nullptr, items.data() + start, items.data() + k});
        if (k == items.size()) break;
        ++k;
        ++segmentCount;
    }
}

void ParseTemplate::Apply(const Value* sources, size_t count, const Clause& clause) const {
    ActivationContext& activation = *CurrentActivation;
    const bool traces = AssignmentsMayTrace(activation);
    if (!traces && directForm) {
        ActivationContext* owner = SimpleNameOwner(activation);
        if (owner && !NamesInstance(sources, std::min(count, segmentCount))) {
            RunDirectly(*this, activation, owner->simplePool, sources, count);
            return;
        }
    }
    ApplyGeneral(*this, activation, traces, sources, count, clause);
}

bool ParseTemplate::ApplyToVariable(const Value& name) const {
    if (sourceVariable.kind == VariableSlotCache::kNotLooked)
        variable_cache_detail::Prepare(sourceVariable, name);
    return ApplyToRemembered(sourceVariable);
}

bool ParseTemplate::ApplyToRemembered(VariableSlotCache& cache) const {
    ActivationContext& activation = *CurrentActivation;
    if (!directForm || cache.kind != VariableSlotCache::kSimple || AssignmentsMayTrace(activation) ||
        activation.IsEnded())
        return false;
    ActivationContext* owner = SimpleNameOwner(activation);
    if (!owner) return false;
    const Value* slot = SlotInPool(owner->simplePool, cache);
    if (!slot || slot->instanceId != 0) return false;
    // A copy, so that the template may assign the variable itself while it takes the text apart.
    const Value source(*slot);
    RunDirectly(*this, activation, owner->simplePool, &source, 1);
    return true;
}

const ParseTemplate& ReadClauseTemplate(Clause& clause, bool upperCase) {
    clause.preparedTemplate = std::make_shared<const ParseTemplate>(clause.templateText, upperCase);
    return *clause.preparedTemplate;
}
