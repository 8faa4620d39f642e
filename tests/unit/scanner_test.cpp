/*
 * Feeds source lines to the scanner and checks the tokens that come out: their text, kind,
 * position and operator code. Many of the tests go through ScanAll, which calls ScanToken until
 * the source ends or a token is bad and renders the stream as one string. The scan position
 * belongs to the caller: line counts from 1, column from 0, and both are handed on from one call
 * to the next. Other tests build tokens by hand, run the reading loop for its error number and its
 * report on stderr, or check the operator table and the store of shared token texts.
 */
#include "source/scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/source_file.h"
#include "source/token.h"

namespace {

// Every token of the lines up to the end of source (or the first bad token), one word each:
// "_" a space, "$" an end of line, "!open-quote" etc. for bad tokens, the text otherwise.
std::string ScanAll(const std::vector<Value>& lines, std::vector<Token>* out = nullptr) {
    std::string rendered;
    int line = 1;
    int column = 0;
    // Starting as if a line had just ended makes leading blanks on the first line vanish, as they
    // do on later lines.
    int lastKind = TokenKind::endOfLine;
    // The bound turns a scanner that stops advancing into a failed comparison instead of a test
    // that hangs.
    for (int guard = 0; guard < 1000; ++guard) {
        Token token;
        ScanToken(token, lines, nullptr, line, column, lastKind);
        // The end of source is neither rendered nor stored, so the last stored token is a real
        // one.
        if (token.kind == TokenKind::endOfSource) break;
        if (!rendered.empty()) rendered += ' ';
        switch (token.kind) {
            case TokenKind::space:
                rendered += "_";
                break;
            case TokenKind::endOfLine:
                rendered += "$";
                break;
            case TokenKind::openRemark:
                rendered += "!open-remark";
                break;
            case TokenKind::openQuote:
                rendered += "!open-quote";
                break;
            case TokenKind::unknownCharacter:
                rendered += "!unknown";
                break;
            default:
                rendered += token.text.str();
                break;
        }
        // Stored before the check for a bad token, so that after a failed scan the bad token is
        // the last one in the list.
        if (out) out->push_back(token);
        if (token.IsBad()) break;
    }
    return rendered;
}

struct ScanCase {
    std::vector<Value> lines;
    const char* expected;
};

TEST(Scanner, SplitsLinesIntoTokens) {
    // A sign after the E belongs to the number, so "3.14E-2x+.5" splits only at the plus. Doubled
    // quotes stay doubled in the token text. The literal "\xAA" is cut before the "a" because a
    // hexadecimal escape would otherwise take that letter in as a further digit.
    const ScanCase cases[] = {
        {{"x = 1 -- note"}, "x _ = _ 1 _ $"},
        {{"a--b"}, "a $"},
        {{"a /* one /* two */ still */ b"}, "a _ b $"},
        {{"a/* x */ b"}, "a _ b $"},
        {{"a/* x */b"}, "a b $"},
        {{"say 'it''s'"}, "say _ 'it''s' $"},
        {{"say \"a\"\"b\" 'c'"}, "say _ \"a\"\"b\" _ 'c' $"},
        {{"x=3.14E-2x+.5"}, "x = 3.14E-2x + .5 $"},
        {{"1E .5e 1.5.3 12abc 1E+5"}, "1E _ .5e _ 1.5.3 _ 12abc _ 1E+5 $"},
        {{".abc.d"}, ".abc.d $"},
        {{"a\tb"}, "a _ b $"},
        {{"   say  \t x"}, "say _ x $"},
        {{"x=a<>b"}, "x = a < > b $"},
        {{"{a[1]}~m;"}, "{ a [ 1 ] } ~ m ; $"},
        {{"n = \xAA"
          "a"},
         "n _ = _ \xAA a $"},
        {{"", "a", ""}, "$ a $ $"},
        {{"/* multi", "   line */ say 1"}, "_ say _ 1 $"},
        {{"say 1 /* multi", "   line */ + 2"}, "say _ 1 _ + _ 2 $"},
        {{"!dir"}, "!dir $"},
    };
    for (const ScanCase& c : cases) {
        EXPECT_EQ(ScanAll(c.lines), c.expected) << c.lines[0].str();
    }
}

TEST(Scanner, SkipsAnInterpreterLineWithOrWithoutBlank) {
    const ScanCase cases[] = {
        {{"#! /usr/bin/zav", "say 1"}, "say _ 1 $"},
        {{"#!/usr/bin/env zav", "say 1"}, "say _ 1 $"},
        {{"#!", "say 1"}, "say _ 1 $"},
        {{"say 1", "#! x"}, "say _ 1 $ #! _ x $"},
    };
    for (const ScanCase& c : cases) {
        EXPECT_EQ(ScanAll(c.lines), c.expected) << c.lines[0].str();
    }
    std::vector<Token> tokens;
    ScanAll({"#!/usr/bin/env zav", "say"}, &tokens);
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens[0].line, 2);
}

// In "a  b" the two blanks make one space token at column 1, and b follows at column 3.
TEST(Scanner, RecordsWhereScanningStarted) {
    std::vector<Token> tokens;
    ScanAll({"a  b", "  c"}, &tokens);
    ASSERT_EQ(tokens.size(), 6u);  // a _ b $ c $
    EXPECT_EQ(tokens[0].column, 0);
    EXPECT_EQ(tokens[1].column, 1);
    EXPECT_EQ(tokens[2].column, 3);
    EXPECT_EQ(tokens[4].line, 2);
    EXPECT_EQ(tokens[4].column, 0);  // before the skipped leading blanks
    // A space is also an operator, concatenation with a blank, so it carries code 0 and a
    // precedence from the start. Code 0 is therefore a real operator and not a sign that there is
    // none.
    EXPECT_EQ(tokens[1].operatorCode, 0);
    EXPECT_EQ(tokens[1].precedence, 4);
    EXPECT_EQ(tokens[0].operatorCode, Token::kNoOperator);
    EXPECT_EQ(tokens[0].builtinIndex, Token::kBuiltinNotLooked);
    EXPECT_FALSE(tokens[0].noSourcePosition);
}

TEST(Scanner, ReportsBadTokens) {
    struct BadCase {
        std::vector<Value> lines;
        int kind;
        int line;
        int error;
    };
    const BadCase cases[] = {
        {{"say 'abc"}, TokenKind::openQuote, 1, 6},
        {{"a", "b", "c /* open", "d"}, TokenKind::openRemark, 3, 6},
        {{"say `x`"}, TokenKind::unknownCharacter, 1, 13},
    };
    for (const BadCase& c : cases) {
        std::vector<Token> tokens;
        ScanAll(c.lines, &tokens);
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // scanned.
        ASSERT_FALSE(tokens.empty());
        EXPECT_EQ(tokens.back().kind, c.kind) << c.lines[0].str();
        EXPECT_EQ(tokens.back().line, c.line) << c.lines[0].str();
        EXPECT_EQ(tokens.back().ErrorNumber(), c.error) << c.lines[0].str();
    }
}

TEST(Scanner, ErrorTextShowsTheLineWithACaret) {
    SourceFile source(Value("say `x`"));
    int line = 1;
    int column = 0;
    std::vector<Token> tokens;
    for (;;) {
        // This constructor scans one token and moves line and column on, so the loop needs no step
        // of its own.
        tokens.emplace_back(source, line, column);
        if (tokens.back().kind == TokenKind::endOfSource || tokens.back().IsBad()) break;
    }
    const Token& bad = tokens.back();
    ASSERT_EQ(bad.kind, TokenKind::unknownCharacter);
    Value text;
    bad.ErrorText(text);
    // The offset is the column counted from 0, so the first backquote of "say `x`" is at 4. The
    // source line is indented by two, which puts the caret after 2 + 4 = 6 blanks.
    EXPECT_EQ(text.str(),
              "Unknown character\nError detected at line 1 offset 4\nSource line:\n  say `x`\n      ^\n\n");

    // A token with nothing but a kind is enough to choose the heading, so only the first line of
    // the text is compared.
    Token quote;
    quote.kind = TokenKind::openQuote;
    Value message;
    EXPECT_EQ(quote.ErrorText(message).str().substr(0, 11), "Open quote\n");
    quote.kind = TokenKind::openRemark;
    message = "";
    EXPECT_EQ(quote.ErrorText(message).str().substr(0, 12), "Open remark\n");
}

TEST(Scanner, ConstructorFormRestartsForEachSource) {
    // The first token of a new source starts as after an end of line: leading blanks vanish.
    SourceFile first(Value("a "));
    SourceFile second(Value("  b"));
    int line = 1;
    int column = 0;
    Token a(first, line, column);
    // The first source is dropped after its space token. No last kind is passed to this
    // constructor, so a leftover "space" would show up as a blank before b in the second source.
    Token blank(first, line, column);
    EXPECT_EQ(blank.kind, TokenKind::space);
    line = 1;
    column = 0;
    Token b(second, line, column);
    EXPECT_EQ(b.text.str(), "b");
}

// The reading loop answers the error number, 6 for an open quote or remark and 0 for success, and
// writes the report to stderr. Neither the bad token nor the end of source is put in the list.
TEST(Scanner, ReadingLoopReportsTheFirstBadToken) {
    testing::internal::CaptureStderr();
    std::vector<Token> tokens;
    EXPECT_EQ(ReadLineTokens({"say 1", "x = 'open"}, tokens), 6);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Open quote\nError detected at line 2 offset 4\n"), std::string::npos) << err;
    for (const Token& t : tokens) EXPECT_FALSE(t.IsBad());

    testing::internal::CaptureStderr();
    tokens.clear();
    EXPECT_EQ(ReadLineTokens({"/* never closed", "say 1"}, tokens), 6);
    EXPECT_EQ(testing::internal::GetCapturedStderr().substr(0, 12), "Open remark\n");

    tokens.clear();
    EXPECT_EQ(ReadLineTokens({"say 1", ""}, tokens), 0);
    ASSERT_FALSE(tokens.empty());
    EXPECT_NE(tokens.back().kind, TokenKind::endOfSource);
}

// The type of the first argument picks the constructor: a char makes a blank or a separator, an
// int makes the operator with that code, so 1 gives "||". Both are marked as having no source
// position, whereas the text form with true as its last argument has one.
TEST(Scanner, TokenConstructorsMakeProgramTokens) {
    Token blank(' ', 3, 4);
    EXPECT_EQ(blank.kind, TokenKind::space);
    EXPECT_EQ(blank.operatorCode, 0);
    EXPECT_EQ(blank.precedence, 4);
    EXPECT_TRUE(blank.noSourcePosition);
    Token comma(',', 3, 4);
    EXPECT_EQ(comma.kind, TokenKind::segment);
    EXPECT_EQ(comma.operatorCode, Token::kNoOperator);
    Token concat(1, 2, 5);
    EXPECT_EQ(concat.text.str(), "||");
    EXPECT_EQ(concat.operatorCode, 1);
    EXPECT_EQ(concat.precedence, 4);
    Token text(Value("abc"), 1, 2, true);
    EXPECT_FALSE(text.noSourcePosition);
    Token fresh;
    EXPECT_EQ(fresh.kind, TokenKind::unknownCharacter);
    EXPECT_EQ(fresh.builtinIndex, -1);

    // Without a source position the location is the token's own text.
    Value out("x");
    EXPECT_EQ(concat.LocationText(out).str(), "||");
    EXPECT_EQ(out.str(), "x");
}

// Several spellings share a code: "<>" and "><" are both 10, ">>=" and "/<<" both 19, and the
// backslash and \xAA are interchangeable. Precedence 0 belongs to real operators such as "^", so a
// failed lookup is told by the code kNoOperator and not by the precedence.
TEST(Scanner, OperatorTableGivesCodesAndPrecedences) {
    struct OperatorCase {
        const char* text;
        int code;
        int precedence;
    };
    const OperatorCase cases[] = {
        {"<>", 10, 3}, {"><", 10, 3}, {"\\==", 16, 3}, {"\xAA==", 16, 3}, {"~", 24, 5},
        {"[", 29, 7},  {"**", 8, 7},  {"&&", 23, 1},   {"\\", 31, 0},     {"\xAA", 31, 0},
        {"^^", 26, 0}, {"^", 25, 0},  {"//", 7, 6},    {">>=", 19, 3},    {"/<<", 19, 3},
        {" ", 0, 4},   {"||", 1, 4},  {"|", 22, 1},    {"\xAA>", 14, 3},  {"=", 9, 3},
    };
    for (const OperatorCase& c : cases) {
        Token token(Value(c.text), 1, 0, false);
        EXPECT_TRUE(token.AssignOperatorCode()) << c.text;
        EXPECT_EQ(token.operatorCode, c.code) << c.text;
        EXPECT_EQ(token.precedence, c.precedence) << c.text;
    }
    SourceFile source(Value("x => y"));
    Token bad(Value("=>"), 1, 2, true);
    // The source is attached by hand so that the report can quote the line. The offset 2 and the
    // indent of two put the caret after four blanks.
    bad.source = &source;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(bad.AssignOperatorCode());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Invalid operator character sequence\nError detected at line 1 offset 2\nSource line:\n"
              "  x => y\n    ^\n\n\n");
    EXPECT_EQ(bad.operatorCode, Token::kNoOperator);
    EXPECT_EQ(bad.precedence, 0);
}

TEST(TokenTexts, EachTextIsKeptOnceAndStaysItsOwn) {
    TokenTexts texts;
    // Enough words for the table to grow several times: a text found before it grew is the very
    // one found after.
    std::vector<std::string> words;
    for (int i = 0; i < 5000; ++i) words.push_back("w" + std::to_string(i));
    // These are copies, so they stay valid when the table grows or is cleared. A copy keeps the
    // identity of the text it shares, which is what the comparison below relies on.
    std::vector<Value> first;
    for (const std::string& word : words) first.push_back(texts.Text(word));
    for (size_t i = 0; i < words.size(); ++i) {
        const Value& again = texts.Text(words[i]);
        EXPECT_EQ(again.view(), words[i]);
        EXPECT_EQ(again.TextIdentity(), first[i].TextIdentity()) << words[i];
    }
    // A token that changes its share changes a copy: the kept text stays as read.
    Value token = texts.Text("name");
    token.Append("x");
    EXPECT_EQ(token.view(), "namex");
    EXPECT_EQ(texts.Text("name").view(), "name");
    // After Clear an equal text is made afresh; the one handed out before is untouched.
    texts.Clear();
    const Value& afresh = texts.Text("w7");
    EXPECT_EQ(afresh.view(), "w7");
    EXPECT_NE(afresh.TextIdentity(), first[7].TextIdentity());
    EXPECT_EQ(first[7].view(), "w7");
    EXPECT_EQ(texts.Text("w8").view(), "w8");
}

// Code 31 is the last with a name. Codes past it and negative ones answer the same fallback text,
// so the lookup has to check both ends of its range.
TEST(Scanner, OperatorNamesFollowTheCodes) {
    EXPECT_STREQ(OperatorName(0), "SpaceConcatenation");
    EXPECT_STREQ(OperatorName(25), "PrefixMethodInvocation");
    EXPECT_STREQ(OperatorName(31), "Not");
    EXPECT_STREQ(OperatorName(32), "Operator interpretation problem");
    EXPECT_STREQ(OperatorName(999), "Operator interpretation problem");
    EXPECT_STREQ(OperatorName(-1), "Operator interpretation problem");
}

}  // namespace
