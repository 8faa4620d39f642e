#include "engine/parse_template.h"

#include <algorithm>
#include <cstdint>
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

constexpr int kInvalidTemplateError = 38;

[[noreturn]] void ThrowInvalidTemplate() {
    throw ExecutorException(kConditionSyntax, kInvalidTemplateError, EmptyValue);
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

// The text of one source string as the template sees it: the source's own text, or its
// upper-cased copy in a buffer on the stack (or a value when it is long).
class SourceText {
  public:
    SourceText(const Value& source, bool upperCase) {
        view_ = source.view();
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
        // The source's own value can stand for a part that is all of it when it is plain text.
        if (source.instanceId == 0 && source.byteStringMark == 0) whole_ = &source;
    }
    SourceText(const SourceText&) = delete;
    SourceText& operator=(const SourceText&) = delete;

    std::string_view view() const { return view_; }
    // A part of the text as a new plain value, sharing the source's storage when it is all of it.
    Value Part(std::string_view part) const {
        if (IsWhole(part)) return *whole_;
        return Value(part);
    }
    // The same plain value stored into a variable's value. An unshared old text takes the part
    // over its own bytes, so a variable that PARSE sets on every run allocates nothing. The
    // source's text is never among those bytes: it is held by a value of its own (a copy, the
    // argument list, or the stack), so a text it shares is never unshared.
    void StorePart(Value& target, std::string_view part) const {
        if (IsWhole(part)) {
            target = *whole_;
        } else {
            target.AssignText(part);
        }
    }

  private:
    static bool HasLowerCaseLetter(std::string_view text) {
        for (char c : text) {
            if (c >= 'a' && c <= 'z') return true;
        }
        return false;
    }
    bool IsWhole(std::string_view part) const {
        return whole_ && part.size() == view_.size() && part.size() != 0;
    }

    std::string_view view_;
    const Value* whole_ = nullptr;
    char buffer_[256];
    Value long_;
};

// Placeholders only show in trace: with no assignment trace possible they take no value.
bool AssignmentsMayTrace() {
    const ActivationContext* current = CurrentActivation;
    return current && current->traceSuppressCount < 1 &&
           (current->traceLetter == 'I' || current->traceLetter == 'R');
}

// The matching state of the string being parsed. The variables waiting for text are always a
// run of neighbouring template items, so they are kept as a range of item numbers.
class Matcher {
  public:
    // Nothing a PARSE clause does changes the trace setting or where its simple names live, so
    // both are looked at once.
    Matcher(ActivationContext& activation, const ParseTemplate& parseTemplate)
        : activation_(activation), items_(parseTemplate.items.data()), mayTrace_(AssignmentsMayTrace()) {
        ActivationContext* owner = mayTrace_ ? nullptr : SimpleNameOwner(activation);
        pool_ = owner ? &owner->simplePool : nullptr;
    }

    void Start(const SourceText& text) {
        source_ = &text;
        text_ = text.view();
        cursor_ = 0;
        matchStart_ = 0;
        matchLength_ = 0;
        waitBegin_ = waitEnd_ = 0;
    }

    // Items [first, end) wait for text, after any that wait already.
    void Wait(size_t first, size_t end) {
        if (waitBegin_ == waitEnd_) waitBegin_ = first;
        waitEnd_ = end;
    }

    void Literal(std::string_view pattern, bool blank) {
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
        Give(cursor_, found);
        cursor_ = found + length;
        matchStart_ = found;
        matchLength_ = length;
    }

    // kind is one of the three plain position kinds; `number` its number, already read.
    void Position(int kind, int64_t number, bool variableForward) {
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
        if (position < cursor || position == 0 || beyondEnd) {
            Give(cursor_, text_.size());
        } else if (position == cursor) {
            // An absolute position on the cursor gives the empty string; a relative one the rest
            // of the string, as in classic REXX.
            Give(cursor_, kind == kTemplateAbsolute ? cursor_ : text_.size());
        } else {
            Give(cursor_, static_cast<size_t>(position));
        }
        cursor_ = static_cast<size_t>(position);
        matchStart_ = cursor_;
        matchLength_ = 0;
    }

    void End() { Give(cursor_, text_.size()); }

  private:
    // The waiting variables and placeholders share text[from, to): each but the last takes a
    // word, the last what remains.
    void Give(size_t from, size_t to) {
        if (waitBegin_ == waitEnd_) return;
        const std::string_view piece = from < to ? text_.substr(from, to - from) : std::string_view();
        size_t p = 0;
        for (size_t k = waitBegin_; k < waitEnd_; ++k) {
            std::string_view part;
            if (k + 1 == waitEnd_) {
                part = piece.substr(std::min(p, piece.size()));
            } else {
                while (p < piece.size() && IsBlankOrTab(piece[p])) ++p;
                const size_t wordStart = p;
                while (p < piece.size() && !IsBlankOrTab(piece[p])) ++p;
                part = piece.substr(wordStart, p - wordStart);
                if (p < piece.size() && piece[p] == ' ') ++p;  // one blank, never a tab
            }
            const TemplateItem& item = items_[k];
            if (item.kind == kTemplateVariable) {
                Assign(item, part);
            } else if (mayTrace_) {
                // A placeholder stores nothing; the assignment only traces the part it took.
                activation_.AssignVariable(NilValue, Value(part));
            }
        }
        waitBegin_ = waitEnd_;
    }

    // Trace lines and every name but a simple one of the activation's own pool take the general
    // way.
    void Assign(const TemplateItem& item, std::string_view part) {
        if (pool_ && StoreInPool(item, part)) return;
        activation_.AssignVariable(item.text, source_->Part(part));
    }

    // A variable already set is changed in place through its cache; a new one is added under
    // the name the cache upper-cased, which is all the general way does for a simple name when
    // nothing is traced.
    bool StoreInPool(const TemplateItem& item, std::string_view part) {
        VariableSlotCache& cache = item.variable;
        if (cache.kind == VariableSlotCache::kNotLooked) variable_cache_detail::Prepare(cache, item.text);
        if (cache.kind != VariableSlotCache::kSimple) return false;
        if (Value* slot = SlotInPool(*pool_, cache)) {
            source_->StorePart(*slot, part);
        } else {
            pool_->Set(cache.upperName, source_->Part(part));
        }
        return true;
    }

    ActivationContext& activation_;
    const TemplateItem* items_;
    const SourceText* source_ = nullptr;
    std::string_view text_;
    size_t cursor_ = 0;
    size_t matchStart_ = 0;
    size_t matchLength_ = 0;
    size_t waitBegin_ = 0;
    size_t waitEnd_ = 0;
    bool mayTrace_;
    VariablePool* pool_;  // null: every variable goes the general way
};

// The variable of a pattern or a position; TRACE I shows the fetch, which only the general way
// writes.
void FetchTemplateVariable(ActivationContext& activation, const TemplateItem& item, Value& value) {
    if (!FetchThroughCache(activation, item.variable, item.text, value))
        activation.FetchVariable(value, item.text);
}

// The nil value's text is long and rare, so the length tells almost every source apart.
bool IsNilSource(const Value& source) {
    return source.size() == NilValue.size() && source.IsNil();
}

void TraceSourceString(const Clause& clause, const Value& text) {
    Value prefix = Format(" %4u +++ ", static_cast<unsigned>(clause.line));
    ErrorStreamWrite(prefix.view());
    text.Display(clause.depth, true);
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
    for (size_t k = items.size(); k-- > 0;) {
        const int kind = items[k].kind;
        if (kind != kTemplateVariable && kind != kTemplatePlaceholder) runEnd = k;
        items[k].runEnd = runEnd;
    }
}

void ParseTemplate::Apply(const Value* sources, size_t count, const Clause& clause) const {
    ActivationContext& activation = *CurrentActivation;
    const bool trace = (activation.traceLetter == 'I' || activation.traceLetter == 'R') &&
                       activation.traceSuppressCount <= 0;
    Matcher matcher(activation, *this);
    // Held in locals: the stores made on the way could otherwise be the vector's own fields.
    const size_t itemCount = items.size();
    const TemplateItem* const item0 = items.data();
    size_t element = 0;
    size_t token = 0;
    for (;;) {
        const Value& given = element < count ? sources[element] : EmptyValue;
        const Value& source = IsNilSource(given) ? EmptyValue : given;
        const bool liveInstance = source.instanceId != 0 && FindInstance(source.instanceId) != nullptr;
        const SourceText text(source, upper != 0);
        if (trace) TraceSourceString(clause, Value(text.view()));
        matcher.Start(text);

        const size_t segmentStart = token;
        for (; token < itemCount && item0[token].kind != kTemplateComma; ++token) {
            const TemplateItem& item = item0[token];
            switch (item.kind) {
                case kTemplateVariable:
                case kTemplatePlaceholder:
                    if (token == segmentStart && liveInstance && item.kind == kTemplateVariable) {
                        activation.AssignVariable(item.text, source);
                    } else {
                        // The whole run waits at once: one step of the loop instead of one each.
                        matcher.Wait(token, item.runEnd);
                        token = item.runEnd - 1;
                    }
                    break;
                case kTemplateLiteral:
                    matcher.Literal(item.text.view(), item.blank);
                    break;
                case kTemplateVariableLiteral: {
                    Value pattern;
                    FetchTemplateVariable(activation, item, pattern);
                    matcher.Literal(pattern.view(), pattern.view() == " ");
                    break;
                }
                case kTemplateAbsolute:
                case kTemplateForward:
                case kTemplateBackward:
                    matcher.Position(item.kind, item.number, false);
                    break;
                default: {  // the variable positions
                    Value number;
                    FetchTemplateVariable(activation, item, number);
                    matcher.Position(item.kind - (kTemplateVariableAbsolute - kTemplateAbsolute),
                                     TextToInt64(number.view()), item.kind == kTemplateVariableForward);
                    break;
                }
            }
        }
        matcher.End();
        if (token >= itemCount) break;
        ++token;  // the comma
        ++element;
    }
}

const ParseTemplate& ReadClauseTemplate(Clause& clause, bool upperCase) {
    clause.preparedTemplate = std::make_shared<const ParseTemplate>(clause.templateText, upperCase);
    return *clause.preparedTemplate;
}
