/*
 * Runs statistical methods on small collections of texts and compares the text they return, or the
 * number of the error they raise, with expected answers. Rows of a table go through Answer, which
 * fills a new collection, invokes the method by name and turns an ExecutorException into text. The
 * whole table is run for VECTOR and again for LIST, so both classes must answer alike. A last test
 * lowers the numeric digits, a setting held outside the collection, and puts it back.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "collection_test_support.h"
#include "values/exception.h"
#include "values/numeric.h"

namespace {

struct StatisticCase {
    const char* elements;  // blank-separated, "''" the empty text
    const char* method;
    const char* option;    // null: no argument
    const char* answer;    // "E<n>" for an error
};

std::string Answer(const char* className, const StatisticCase& c) {
    // This value stays in scope until the return, because collection is only a reference obtained
    // through it.
    const Value held = NewCollectionOf(className);
    AggregateClassInstance& collection = AggregateOf(held);
    std::istringstream in(c.elements);
    // Reading by words skips blanks, so an empty element needs the '' mark: "ab ''" appends two
    // elements, the second empty, while "" appends none.
    for (std::string word; in >> word;) collection.Append(Value(word == "''" ? std::string() : word));
    ValueList args;
    if (c.option) args.emplace_back(c.option);
    Value result;
    try {
        collection.InvokeMethod(result, Value(c.method), args);
    } catch (const ExecutorException& e) {
        return "E" + std::to_string(e.errorNumber);
    }
    return result.str();
}

}  // namespace

TEST(AggregateStatistics, ExtremesLengthsAndDecimalResults) {
    const StatisticCase cases[] = {
        // MAX without the option compares as REXX does, numbers as numbers; with S, bytes.
        {"9 10", "MAX", nullptr, "10"},
        {"9 10", "MAX", "S", "9"},
        {"9 10", "MIN", nullptr, "9"},
        {"9 10", "MIN", "s", "10"},
        {"-5 -3", "MAX", nullptr, "-3"},
        {"-5 -3", "MIN", nullptr, "-5"},
        {"b ab", "MAX", nullptr, "b"},
        // An empty collection: MAX starts at 0, MAX S and MIN at the empty text.
        {"", "MAX", nullptr, "0"},
        {"", "MAX", "S", ""},
        {"", "MIN", nullptr, ""},
        {"", "MAXLENGTH", nullptr, "0"},
        {"", "MINLENGTH", nullptr, ""},
        {"", "SUM", nullptr, "0"},
        {"", "MEAN", nullptr, "0"},
        {"", "VARIANCE", nullptr, "0"},
        {"", "STANDARDDEVIATION", nullptr, "0"},
        {"ab ''", "MINLENGTH", nullptr, "0"},
        {"ab ''", "MAXLENGTH", nullptr, "2"},
        {"1 2 3", "SUM", nullptr, "6"},
        {"1 2 3", "MEAN", nullptr, "2"},
        {"1 2 3", "AVERAGE", nullptr, "2"},
        {"1 2 3", "VARIANCE", nullptr, "1"},
        {"1 2 3", "STANDARDDEVIATION", nullptr, "1"},
        {"1 2 4", "MEAN", nullptr, "2.33333333"},
        {"2 4 4 4 5 5 7 9", "VARIANCE", nullptr, "4.57142857"},
        {"1.5 2.5", "SUM", nullptr, "4.0"},
        {"5", "VARIANCE", nullptr, "0"},
        {"5", "STANDARDDEVIATION", nullptr, "0"},
        // Elements that are not numbers stop the arithmetic as the operators do.
        {"1 x", "SUM", nullptr, "E41"},
        {"1 x", "VARIANCE", nullptr, "E41"},
        {"1 2", "SUM", "1", "E40"},
        {"1 2", "MAX", "X", "E40"},
    };
    for (const char* className : {"VECTOR", "LIST"}) {
        for (const StatisticCase& c : cases) {
            SCOPED_TRACE(std::string(c.method) + " of [" + c.elements + "] in a " + className);
            EXPECT_EQ(Answer(className, c), c.answer);
        }
    }
}

TEST(AggregateStatistics, ResultsFollowTheCurrentDigits) {
    const int saved = GetNumericDigits();
    SetNumericDigits(4);
    // 7/3 is cut to four digits here, where the table above expects nine.
    const StatisticCase c{"1 2 4", "MEAN", nullptr, "2.333"};
    // EXPECT rather than ASSERT, so that a mismatch still reaches the line that restores the
    // digits.
    EXPECT_EQ(Answer("VECTOR", c), c.answer);
    SetNumericDigits(saved);
}
