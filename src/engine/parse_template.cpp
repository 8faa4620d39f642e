#include "engine/parse_template.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "classes/instance.h"
#include "engine/activation.h"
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
    TemplateCompiler(std::string_view text, std::vector<int>& kinds, std::vector<Value>& texts)
        : text_(text), kinds_(kinds), texts_(texts) {}

    void Run() {
        SkipBlanks();
        while (i_ < text_.size()) {
            Token();
            SkipBlanks();
        }
    }

  private:
    void Add(int kind, Value tokenText) {
        kinds_.push_back(kind);
        texts_.push_back(std::move(tokenText));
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
    std::vector<int>& kinds_;
    std::vector<Value>& texts_;
    size_t i_ = 0;
};

// The matching state of the string being parsed.
class Matcher {
  public:
    Matcher(ActivationContext& activation, const ParseTemplate& parseTemplate)
        : activation_(activation), template_(parseTemplate) {
        waiting_.reserve(10);
    }

    void Start(const Value& text) {
        text_ = text;
        cursor_ = 0;
        matchStart_ = 0;
        matchLength_ = 0;
        waiting_.clear();
    }

    void Wait(size_t token) { waiting_.push_back(token); }

    void Literal(const Value& pattern) {
        const std::string_view text = text_.view();
        const size_t from = std::min(matchStart_ + matchLength_, text.size());
        size_t found = std::string_view::npos;
        if (pattern.view() == " ") {
            for (size_t p = from; p < text.size(); ++p) {
                if (IsBlankOrTab(text[p])) {
                    found = p;
                    break;
                }
            }
        } else if (!pattern.empty()) {
            found = text.find(pattern.view(), from);
        }
        size_t length = pattern.size();
        if (found == std::string_view::npos) {
            // Not found (an empty pattern never is): the match is the end of the string.
            found = text.size();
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
        if (waiting_.empty()) return;
        const std::string_view piece = from < to ? text_.view().substr(from, to - from) : std::string_view();
        size_t p = 0;
        for (size_t k = 0; k < waiting_.size(); ++k) {
            std::string_view part;
            if (k + 1 == waiting_.size()) {
                part = piece.substr(std::min(p, piece.size()));
            } else {
                while (p < piece.size() && IsBlankOrTab(piece[p])) ++p;
                const size_t wordStart = p;
                while (p < piece.size() && !IsBlankOrTab(piece[p])) ++p;
                part = piece.substr(wordStart, p - wordStart);
                if (p < piece.size() && piece[p] == ' ') ++p;  // one blank, never a tab
            }
            const size_t token = waiting_[k];
            if (template_.kinds[token] == kTemplateVariable) {
                activation_.AssignVariable(template_.texts[token], Value(part));
            } else {
                // A placeholder stores nothing; the assignment only traces the part it took.
                activation_.AssignVariable(NilValue, Value(part));
            }
        }
        waiting_.clear();
    }

    ActivationContext& activation_;
    const ParseTemplate& template_;
    Value text_;
    size_t cursor_ = 0;
    size_t matchStart_ = 0;
    size_t matchLength_ = 0;
    std::vector<size_t> waiting_;
};

void TraceSourceString(const Clause& clause, const Value& text) {
    Value prefix = Format(" %4u +++ ", static_cast<unsigned>(clause.line));
    ErrorStreamWrite(prefix.view());
    text.Display(clause.depth, true);
}

}  // namespace

ParseTemplate::ParseTemplate(const Value& templateText, bool upperCase) : upper(upperCase ? 1 : 0) {
    kinds.reserve(10);
    texts.reserve(10);
    std::string_view whole = templateText.view();
    size_t first = 0;
    while (first < whole.size() && IsBlankOrTab(whole[first])) ++first;
    text = Value(whole.substr(first));
    TemplateCompiler(text.view(), kinds, texts).Run();
}

void ParseTemplate::Apply(const std::vector<Value>& sources, const Clause& clause) const {
    ActivationContext& activation = *CurrentActivation;
    const bool trace = (activation.traceLetter == 'I' || activation.traceLetter == 'R') &&
                       activation.traceSuppressCount <= 0;
    Matcher matcher(activation, *this);
    size_t element = 0;
    size_t token = 0;
    for (;;) {
        Value source = element < sources.size() ? sources[element] : EmptyValue;
        if (source.IsNil()) source = EmptyValue;
        const bool liveInstance = source.instanceId != 0 && FindInstance(source.instanceId) != nullptr;
        Value text(source.view());
        if (upper) text = text.ToUpper();
        if (trace) TraceSourceString(clause, text);
        matcher.Start(text);

        const size_t segmentStart = token;
        for (; token < kinds.size() && kinds[token] != kTemplateComma; ++token) {
            const int kind = kinds[token];
            switch (kind) {
                case kTemplateVariable:
                    if (token == segmentStart && liveInstance) {
                        activation.AssignVariable(texts[token], source);
                    } else {
                        matcher.Wait(token);
                    }
                    break;
                case kTemplatePlaceholder:
                    matcher.Wait(token);
                    break;
                case kTemplateLiteral:
                    matcher.Literal(texts[token]);
                    break;
                case kTemplateVariableLiteral: {
                    Value pattern;
                    activation.FetchVariable(pattern, texts[token]);
                    matcher.Literal(Value(pattern.view()));
                    break;
                }
                case kTemplateAbsolute:
                case kTemplateForward:
                case kTemplateBackward:
                    matcher.Position(kind, TextToInt64(texts[token].view()), false);
                    break;
                default: {  // the variable positions
                    Value number;
                    activation.FetchVariable(number, texts[token]);
                    matcher.Position(kind - (kTemplateVariableAbsolute - kTemplateAbsolute),
                                     TextToInt64(number.view()), kind == kTemplateVariableForward);
                    break;
                }
            }
        }
        matcher.End();
        if (token >= kinds.size()) break;
        ++token;  // the comma
        ++element;
    }
}
