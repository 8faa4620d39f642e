/*
 * Checks that delimited text is cut and joined by matching rules. The delimiter alone picks the
 * way of cutting: comma with quoting, blank for words, line feed for lines, one other character,
 * or a longer string. Joining quotes for the comma alone, and a round trip feeds joined text back
 * into the split to show that both sides agree. The last test joins the elements of a VECTOR,
 * including one whose instance has been destroyed.
 */
#include "collections/delimited_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection_test_support.h"
#include "collections/joins.h"
#include "collections/vector_family.h"
#include "values/exception.h"

namespace {

using Texts = std::vector<std::string>;

Texts TextsOf(const ValueList& list) {
    Texts texts;
    for (const Value& v : list) texts.push_back(v.str());
    return texts;
}

ValueList ListOf(const Texts& texts) {
    ValueList list;
    for (const std::string& t : texts) list.emplace_back(t);
    return list;
}

// The fields are std::string rather than character pointers so that a case can hold a zero byte.
struct SplitCase {
    std::string delimiter;
    std::string text;
    Texts pieces;
};

}  // namespace

TEST(SplitDelimitedString, EachModeCutsItsTexts) {
    // A closing quote ends its element, so "a"b,c with a quoted gives three pieces, while a quote
    // inside unquoted text is an ordinary character. A leading blank gives an empty first piece,
    // but trailing blanks give none. In "a\n\r\rb" LF CR is one break and the second CR another,
    // hence the empty line.
    const SplitCase cases[] = {
        // Comma-separated values.
        {",", "a,,b", {"a", "", "b"}},
        {",", "a,", {"a", ""}},
        {",", ",", {"", ""}},
        {",", "\"a,b\",c", {"a,b", "c"}},
        // What JOIN writes for a,b and an empty element reads back to both.
        {",", "\"a,b\",", {"a,b", ""}},
        {",", "\"a\"\"b\"", {"a\"b"}},
        {",", "\"\"\"\"", {"\""}},
        {",", "\"a\"b,c", {"a", "b", "c"}},
        {",", "x,\"y,z\"", {"x", "y,z"}},
        {",", "\"open,end", {"open,end"}},
        {",", "a \"b\" ,c", {"a \"b\" ", "c"}},
        {",", std::string("a\0b,c", 5), {std::string("a\0b", 3), "c"}},
        // Words between runs of blanks and tabs.
        {" ", "a b", {"a", "b"}},
        {" ", "a   b", {"a", "b"}},
        {" ", "a\tb", {"a", "b"}},
        {" ", " a", {"", "a"}},
        {" ", "a \t ", {"a"}},
        // Lines.
        {"\n", "a\r\nb\r\n", {"a", "b"}},
        {"\n", "a\n\nb", {"a", "", "b"}},
        {"\n", "a\n\r\rb", {"a", "", "b"}},
        {"\n", "a\rb", {"a", "b"}},
        // One character.
        {";", ";a;;b;", {"", "a", "", "b", ""}},
        {";", "a", {"a"}},
        {";", std::string("a\0;b", 4), {std::string("a\0", 2), "b"}},
        {"", "abc", {"abc"}},
        {",", "", {}},
        {";", "", {}},
        {"::", "", {}},
        // A string.
        {"::", "a::b::", {"a", "b", ""}},
        {"::", "a:b", {"a:b"}},
        {"::", "::::", {"", "", ""}},
        {"ab", "xabyab", {"x", "y", ""}},
    };
    for (const SplitCase& c : cases) {
        // The list starts with an element in it, so a split that appended instead of replacing
        // would fail every case.
        ValueList pieces{Value("left over")};
        SplitDelimitedString(pieces, Value(c.text), Value(c.delimiter));
        EXPECT_EQ(TextsOf(pieces), c.pieces) << "'" << c.text << "' at '" << c.delimiter << "'";
    }
}

TEST(JoinDelimitedString, QuotesOnlyTextsHoldingTheDelimiterOrAQuote) {
    // A lone quote becomes four: it is doubled and then enclosed. Tabs and line ends do not cause
    // quoting.
    const std::pair<Texts, std::string> cases[] = {
        {{"a,b", "c", "\""}, "\"a,b\",c,\"\"\"\""},
        {{"a b", "c"}, "a b,c"},
        {{"", ""}, ","},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"tab\there", "line\nend"}, "tab\there,line\nend"},
        {{}, ""},
    };
    for (const auto& [texts, joined] : cases) {
        // With false as the last argument the old text is replaced, not extended.
        Value out("old");
        EXPECT_EQ(JoinDelimitedString(ListOf(texts), out, ',', false).str(), joined);
    }
}

TEST(JoinDelimitedString, WhatItWritesSplitsBackToTheSameElements) {
    // A list of one empty text cannot be in this table: it joins to an empty text, which splits
    // into no elements at all.
    const Texts lists[] = {
        {"a,b", ""}, {"a", "", "b"}, {"\"", "x"}, {"\"a\"", "b,", ",c"}, {"x", "y z", ""}, {"", "", "a"},
    };
    for (const Texts& texts : lists) {
        Value joined;
        JoinDelimitedString(ListOf(texts), joined, ',', false);
        ValueList back;
        SplitDelimitedString(back, joined, Value(","));
        EXPECT_EQ(TextsOf(back), texts) << joined.str();
    }
}

TEST(JoinValues, PutsTheDelimiterBetweenTextsAndQuotesOnlyForTheComma) {
    const ValueList values{Value("a,b"), Value("c")};
    Value out("kept:");
    // The delimiter here is a comma and a blank, so "a,b" stays unquoted although it holds a
    // comma. True keeps the text already in the result.
    EXPECT_EQ(JoinValues(values, out, Value(", "), true).str(), "kept:a,b, c");
    Value fresh("x");
    EXPECT_EQ(JoinValues(values, fresh, Value(","), false).str(), "\"a,b\",c");
    EXPECT_EQ(JoinValues(values, fresh, Value(""), false).str(), "a,bc");
}

TEST(JoinSequenceElements, JoinsElementTextsAndReportsEndedInstances) {
    const Value held = NewCollectionOf("VECTOR");
    AggregateClassInstance& v = AggregateOf(held);
    const Value gone = NewTextInstance([] { return Value("never"); });
    // The number is saved and the value appended while the instance still lives. Destroying it
    // afterwards leaves the element with a number that finds nothing, which the join reports in
    // place of a text.
    const uint32_t goneNumber = gone.instanceId;
    v.AppendAll(ValueList{Value("a,b"), NewTextInstance([] { return Value("inner"); }), gone});
    // An element can outlive its instance only through a stale number.
    DestroyInstance(goneNumber);
    ASSERT_EQ(FindInstance(goneNumber), nullptr);
    Value result;
    ValueList comma{Value(",")};
    v.ToDelimitedString(result, comma);
    EXPECT_EQ(result.str(), "\"a,b\",inner,An invalid instance was encountered #" +
                                std::to_string(goneNumber) + ". Context: VectorClass^ToDelimitedString");
    // The delimiter argument is required; an empty argument list throws.
    ValueList none;
    EXPECT_THROW(v.ToDelimitedString(result, none), ExecutorException);
}
