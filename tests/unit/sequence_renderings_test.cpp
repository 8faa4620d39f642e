/*
 * Checks how VECTOR, STACK, LIST and QUEUE collections are written as plain, joined, HTML and XML
 * text, and what becomes of them when they hold ended elements, hold each other or nest very
 * deeply. The tests fill collections through AggregateOf and mostly compare whole strings, so
 * separators and line breaks count as much as the elements. Instances live in a table shared by
 * the tests, so the last test compares its size with the size it found at the start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection_test_support.h"
#include "collections/joins.h"
#include "values/exception.h"

namespace {

std::string Render(const Value& held, const char* method, ValueList args = {}) {
    Value result;
    AggregateOf(held).InvokeMethod(result, Value(method), args);
    return result.str();
}

}  // namespace

TEST(SequenceRenderings, AnEndedElementInstanceIsWrittenAsTheReportInEveryFamily) {
    for (const char* className : {"VECTOR", "STACK", "LIST", "QUEUE"}) {
        SCOPED_TRACE(className);
        const Value held = NewCollectionOf(className);
        const Value gone = NewTextInstance([] { return Value("never"); });
        // The number is kept before the instance is destroyed, because the expected report names
        // it. The collection still holds the element at that point, and the text "never" must not
        // appear in its place.
        const uint32_t goneNumber = gone.instanceId;
        AggregateOf(held).AppendAll(ValueList{Value("a"), gone});
        DestroyInstance(goneNumber);
        const std::string family = std::string(className) == "VECTOR" || std::string(className) == "STACK"
                                       ? "VectorClass"
                                       : "ListClass";
        const std::string report = "An invalid instance was encountered #" + std::to_string(goneNumber) +
                                   ". Context: " + family;
        EXPECT_EQ(Render(held, "TOHTMLSTRING"),
                  "<UL>\n<LI>a</LI>\n<LI>" + report + "^ToHtmlString</LI>\n</UL>");
        // Only the XML form differs by family: ListClass ends its lines with CR LF and VectorClass
        // with LF, while both write HTML with LF.
        const std::string separator = family == "ListClass" ? "\r\n" : "\n";
        EXPECT_EQ(Render(held, "TOXMLSTRING", {Value("l"), Value("i")}),
                  "<l>" + separator + "<i>a</i>" + separator + "<i>" + report + "^ToXmlString</i>" + separator +
                      "</l>");
    }
}

TEST(SequenceRenderings, ElementMarkupWritesAnInstanceInTheModeItsMethodNames) {
    const Value inner = NewCollectionOf("VECTOR");
    AggregateOf(inner).Append(Value("x"));
    Value result;
    // A value that is no instance comes back as it stands, with its markup characters unescaped.
    EXPECT_EQ(ElementMarkup(result, Value("<b>"), Value("MapClass^ToHtmlString")).str(), "<b>");
    EXPECT_EQ(ElementMarkup(result, inner, Value("MapClass^ToHtmlString")).str(), "<UL>\n<LI>x</LI>\n</UL>");
    EXPECT_EQ(ElementMarkup(result, inner, Value("MapClass^ToXmlString")).str(),
              "<zav:list>\n<zav:listitem>x</zav:listitem>\n</zav:list>");
    EXPECT_EQ(ElementMarkup(result, inner, Value("MapClass^Join")).str(), "x");
}

TEST(SequenceRenderings, ACollectionInsideItselfIsWrittenByItsDisplayName) {
    const Value outer = NewCollectionOf("LIST");
    const Value inner = NewCollectionOf("VECTOR");
    AggregateOf(outer).AppendAll(ValueList{Value("a"), inner});
    // The inner vector holds the list that holds it and also itself, so both a long and a short
    // cycle are met.
    AggregateOf(inner).AppendAll(ValueList{outer, inner});
    const std::string outerName = "LIST #" + std::to_string(outer.instanceId);
    const std::string innerName = "VECTOR #" + std::to_string(inner.instanceId);
    // The list writes "a" and goes into the vector. There both elements are already being written,
    // so each gives only its name, and the nested text with its comma stands in quotes.
    EXPECT_EQ(Render(outer, "TOSTRING"), "a,\"" + outerName + "," + innerName + "\"");
    // The given blank parts only the outermost elements; the nested list keeps its own comma.
    EXPECT_EQ(Render(inner, "JOIN", {Value(" ")}), "a," + innerName + " " + innerName);
    EXPECT_EQ(Render(inner, "TOHTMLSTRING"),
              "<UL>\n<LI><UL>\n<LI>a</LI>\n<LI>" + innerName + "</LI>\n</UL></LI>\n<LI>" + innerName + "</LI>\n</UL>");
    // The cycle is broken by hand, so that the two end.
    AggregateOf(inner).Clear();
}

TEST(SequenceRenderings, ALongChainOfNestedCollectionsEndsWhenItsOutermostGoes) {
    const size_t before = Instances().size();
    {
        Value chain = NewCollectionOf("VECTOR");
        for (int i = 0; i < 200000; ++i) {
            Value next = NewCollectionOf(i % 2 ? "VECTOR" : "LIST");
            AggregateOf(next).Append(chain);
            // From here the previous collection is held only by the new one, so releasing the
            // outermost must release all 200001 in turn. One nested call per level could exhaust
            // the stack at this depth.
            chain = next;
        }
        EXPECT_EQ(Instances().size(), before + 200001);
    }
    EXPECT_EQ(Instances().size(), before);
}
