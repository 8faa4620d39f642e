/*
 * Builds tokens the program makes itself, matches operator texts to their codes and precedences,
 * and words the reports for bad tokens. The operator table is indexed by first byte at compile
 * time, so a lookup compares only the few rows that could match. Reports join a message to a
 * location text, which takes the source line from the token's source and marks the column with a
 * caret. A failed operator lookup writes its own report, while a bad token's text is returned for
 * the caller to use.
 */
#include "source/token.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/error_stream.h"
#include "source/source_file.h"

namespace {

// `text` must not be empty, since the index below is built from its first byte.
struct OperatorRow {
    int precedence;
    OperatorCode code;
    std::string_view text;
};

// Searched in this order by exact text; the first match wins. "~" binds like "+" and "-";
// "[" and "]" share the highest precedence with "**".
// clang-format off
constexpr OperatorRow OperatorTable[] = {
    {4, OperatorCode::SpaceConcatenation, " "},
    {4, OperatorCode::Concatenate, "||"},
    {5, OperatorCode::Add, "+"},
    {5, OperatorCode::Subtract, "-"},
    {6, OperatorCode::Multiply, "*"},
    {6, OperatorCode::Divide, "/"},
    {6, OperatorCode::Quotient, "%"},
    {6, OperatorCode::Remainder, "//"},
    {7, OperatorCode::Power, "**"},
    {5, OperatorCode::InfixMethodInvocation, "~"},
    {7, OperatorCode::LeftBracket, "["},
    {7, OperatorCode::RightBracket, "]"},
    {3, OperatorCode::Equal, "="},
    {3, OperatorCode::Unequal, "\\="},
    {3, OperatorCode::Unequal, "/="},
    {3, OperatorCode::Unequal, "\xAA="},
    {3, OperatorCode::Unequal, "><"},
    {3, OperatorCode::Unequal, "<>"},
    {3, OperatorCode::Greater, ">"},
    {3, OperatorCode::Less, "<"},
    {3, OperatorCode::GreaterOrEqual, ">="},
    {3, OperatorCode::GreaterOrEqual, "\\<"},
    {3, OperatorCode::GreaterOrEqual, "/<"},
    {3, OperatorCode::GreaterOrEqual, "\xAA<"},
    {3, OperatorCode::LessOrEqual, "<="},
    {3, OperatorCode::LessOrEqual, "\\>"},
    {3, OperatorCode::LessOrEqual, "/>"},
    {3, OperatorCode::LessOrEqual, "\xAA>"},
    {3, OperatorCode::StrictlyEqual, "=="},
    {3, OperatorCode::StrictlyUnequal, "\\=="},
    {3, OperatorCode::StrictlyUnequal, "/=="},
    {3, OperatorCode::StrictlyUnequal, "\xAA=="},
    {3, OperatorCode::StrictlyGreater, ">>"},
    {3, OperatorCode::StrictlyLess, "<<"},
    {3, OperatorCode::StrictlyGreaterOrEqual, ">>="},
    {3, OperatorCode::StrictlyGreaterOrEqual, "\\<<"},
    {3, OperatorCode::StrictlyGreaterOrEqual, "/<<"},
    {3, OperatorCode::StrictlyGreaterOrEqual, "\xAA<<"},
    {3, OperatorCode::StrictlyLessOrEqual, "<<="},
    {3, OperatorCode::StrictlyLessOrEqual, "\\>>"},
    {3, OperatorCode::StrictlyLessOrEqual, "/>>"},
    {3, OperatorCode::StrictlyLessOrEqual, "\xAA>>"},
    {2, OperatorCode::And, "&"},
    {1, OperatorCode::Or, "|"},
    {1, OperatorCode::ExclusiveOr, "&&"},
    {0, OperatorCode::Not, "\\"},
    {0, OperatorCode::Not, "\xAA"},
    {0, OperatorCode::InstanceCreation, "^^"},
    {0, OperatorCode::PrefixMethodInvocation, "^"},
};
// clang-format on
static_assert(sizeof(OperatorTable) / sizeof(OperatorTable[0]) == 49);

// The rows of the table by the first byte of their text, each list ended by -1: every operator
// a program holds is looked up once while it loads, and no first byte starts more than eight
// rows ("/" starts the most), so a lookup compares a few texts where the table has 49. The texts
// are all different, so which row matches does not depend on the order they are tried in.
constexpr size_t kRowsPerFirstByte = 9;
using RowsByFirstByte = std::array<std::array<int8_t, kRowsPerFirstByte>, 256>;
// Every slot starts as -1, and rows fill their list from the front in table order, so the first -1
// ends a list.
constexpr RowsByFirstByte MakeRowsByFirstByte() {
    RowsByFirstByte rows{};
    for (auto& list : rows) list.fill(-1);
    std::array<size_t, 256> used{};
    for (size_t i = 0; i < std::size(OperatorTable); ++i) {
        // The cast matters for 0xAA, which is negative where char is signed and would index
        // outside the array.
        const auto first = static_cast<unsigned char>(OperatorTable[i].text[0]);
        // A row number must fit in int8_t, which the table's 49 rows do.
        rows[first][used[first]++] = static_cast<int8_t>(i);
    }
    return rows;
}
constexpr RowsByFirstByte kRowsByFirstByte = MakeRowsByFirstByte();
// For each of these crowded first bytes the ninth slot must still be -1. A ninth row would take
// the place of the end mark, and a tenth would index past the list and fail to compile.
static_assert(kRowsByFirstByte[static_cast<unsigned char>('/')][kRowsPerFirstByte - 1] == -1);
static_assert(kRowsByFirstByte[static_cast<unsigned char>('\\')][kRowsPerFirstByte - 1] == -1);
static_assert(kRowsByFirstByte[0xAA][kRowsPerFirstByte - 1] == -1);

}  // namespace


Token::Token(char c, int tokenLine, int tokenColumn)
    : noSourcePosition(true), kind(TokenKind::segment), line(tokenLine), column(tokenColumn), text(&c, 1) {
    // A blank gets the code and precedence of the table's " " row at once; any other character
    // stays without an operator until AssignOperatorCode is called.
    if (c == ' ') {
        kind = TokenKind::space;
        operatorCode = static_cast<int>(OperatorCode::SpaceConcatenation);
        precedence = 4;
    }
}

Token::Token(const Value& tokenText, int tokenLine, int tokenColumn, bool hasSourcePosition)
    : noSourcePosition(!hasSourcePosition),
      kind(TokenKind::segment),
      line(tokenLine),
      column(tokenColumn),
      text(tokenText) {}

// Code 0 makes a blank token and any other code one reading "||", so only 0 and 1 give a text that
// agrees with the code.
Token::Token(int code, int tokenLine, int tokenColumn)
    : noSourcePosition(true),
      kind(code == 0 ? TokenKind::space : TokenKind::segment),
      operatorCode(static_cast<int16_t>(code)),
      line(tokenLine),
      column(tokenColumn),
      text(code == 0 ? " " : "||") {
    // Both concatenations bind at 4 in the operator table, so these tokens need no lookup.
    precedence = 4;
}

Value& Token::ErrorText(Value& out) const {
    switch (kind) {
        case TokenKind::unknownCharacter:
            out.Append("Unknown character");
            break;
        case TokenKind::invalidNumber:
            out.Append("Invalid number");
            break;
        case TokenKind::openRemark:
            out.Append("Open remark");
            break;
        // Meant for openQuote, but every kind not named above also gets this wording.
        default:
            out.Append("Open quote");
            break;
    }
    out.Append('\n');
    LocationText(out);
    return out;
}

const Value& Token::LocationText(Value& out) const {
    if (noSourcePosition) return text;
    // Asks without force, so a chilled source shows its placeholder here and not its text. A null
    // source or a missing line gives null, and the report then has an empty source line.
    const Value* sourceLine = SourceFile::Line(source, line, false);
    out.Append("Error detected at line ");
    out.Append(std::to_string(line));
    out.Append(" offset ");
    out.Append(std::to_string(column));
    out.Append("\nSource line:\n  ");
    if (sourceLine) out.Append(sourceLine->view());
    out.Append("\n  ");
    // The source line is indented by two blanks and so is this one, so column 3 puts the caret
    // under the line's fourth character. A negative column counts as 0, as the cast would
    // otherwise make it a huge count.
    out.Append(static_cast<size_t>(column > 0 ? column : 0), ' ');
    out.Append("^\n\n");
    return out;
}

int Token::ErrorNumber() const {
    if (kind == TokenKind::unknownCharacter) return kErrorInvalidCharacter;
    if (kind == TokenKind::invalidNumber) return kErrorBadArithmeticConversion;
    // Open remarks and open quotes share this number, and any kind not tested above gets it too.
    return kErrorUnmatchedRemarkOrQuote;
}

// The whole text must equal a row's text: "=>" is compared with "=" and "==", matches neither and
// is reported. On failure the operator code and precedence keep their earlier values.
bool Token::AssignOperatorCode() {
    const std::string_view written = text.view();
    if (!written.empty()) {
        for (const int8_t index : kRowsByFirstByte[static_cast<unsigned char>(written[0])]) {
            if (index < 0) break;
            const OperatorRow& row = OperatorTable[index];
            if (written == row.text) {
                operatorCode = static_cast<int>(row.code);
                precedence = static_cast<int8_t>(row.precedence);
                return true;
            }
        }
    }
    Value report("Invalid operator character sequence\n");
    Value location;
    // The returned reference is appended, not `location`: for a token without a source position it
    // is the token's own text and `location` stays empty.
    report.Append(LocationText(location).view());
    report.Append('\n');
    ErrorStreamWrite(report.view());
    return false;
}

const char* OperatorName(int code) {
    // The range is checked first, so OperatorCodeName is called only with a code from 0 up to the
    // count less one.
    if (code < 0 || code >= kOperatorCodeCount) return "Operator interpretation problem";
    return OperatorCodeName(code);
}
