/*
 * Walks trees of nodes linked by child and successor, once as an indented outline and once as XML,
 * and checks how the walks behave on failing and on very long trees. Nodes live in the instance
 * table and are held by counted Values, so a tree hangs on the handle of its first node.
 * TreeDumpDepth is shared by the outline walks and has to be back at 0 after each one, also when a
 * part throws.
 */
#include <gtest/gtest.h>

#include <string>

#include "collection_test_support.h"
#include "collections/tree.h"
#include "values/exception.h"

namespace {

// The cast is unchecked, so held has to refer to a live TREE instance.
TreeClassInstance& NodeOf(const Value& held) {
    return *static_cast<TreeClassInstance*>(FindInstance(held.instanceId));
}

// A node as ^^tree(content) makes it: the missing parts are the nil value.
Value NewNode(const Value& content) {
    Value node = NewBuiltinInstance("TREE");
    ValueList args{content};
    Value ignored;
    NodeOf(node).Initialize(ignored, args);
    return node;
}

std::string Outline(const Value& node) {
    Value text;
    NodeOf(node).DumpNode(text);
    return text.str();
}

std::string Markup(const Value& node) {
    Value text;
    ValueList none;
    NodeOf(node).ToXmlString(text, none);
    return text.str();
}

// The callback throws when the walk asks for the text, not when the node is made, so the error
// strikes in the middle of the output.
Value Failing() {
    return NewTextInstance([]() -> Value { throw ExecutorException(kConditionSyntax, 41, "no string form"); });
}

}  // namespace

TEST(TreeWalk, AnErrorInANestedPartLeavesTheDepthAndTheNodesAsTheyWere) {
    // The failing part two levels down: the child's child's content.
    const Value top = NewNode(Value("top"));
    const Value middle = NewNode(Value("middle"));
    const Value bottom = NewNode(Failing());
    NodeOf(top).child = middle;
    NodeOf(middle).child = bottom;
    // The second round starts from whatever the first failure left behind; a depth or an open mark
    // not put back would show up here.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(Outline(top), ExecutorException);
        EXPECT_EQ(TreeDumpDepth, 0);
        EXPECT_THROW(Markup(top), ExecutorException);
    }
    // Nothing stays open or deeper: the same nodes write in full, from the first column.
    NodeOf(bottom).content = Value("bottom");
    EXPECT_EQ(Outline(top), "+ top\n  {  + middle\n   {   + bottom\n\n   }\n\n  }\n");
    EXPECT_EQ(TreeDumpDepth, 0);
}

TEST(TreeWalk, LongChainsAreWrittenAndReleasedWithoutDeepRecursion) {
    constexpr int kLength = 100000;
    Value first = NewNode(Value("0"));
    {
        // This handle has to end with the block: still alive, it would keep the last node from
        // being released at the end.
        Value last = first;
        for (int i = 1; i < kLength; ++i) {
            Value next = NewNode(Value(std::to_string(i % 10)));
            NodeOf(last).successor = next;
            last = next;
        }
    }
    const std::string outline = Outline(first);
    // Four bytes a node: plus sign, blank, one digit and line end. Taking i % 10 keeps the number
    // at one digit.
    EXPECT_EQ(outline.size(), static_cast<size_t>(kLength) * 4);
    EXPECT_EQ(outline.substr(0, 8), "+ 0\n+ 1\n");
    const std::string xml = Markup(first);
    EXPECT_EQ(xml.substr(0, 43), "<zav:tree>\n<zav:treeNode>\n0\n</zav:treeNode>");

    Value deep = NewNode(Value("d"));
    {
        Value node = deep;
        for (int i = 1; i < kLength; ++i) {
            Value next = NewNode(Value("c"));
            NodeOf(node).child = next;
            node = next;
        }
    }
    EXPECT_EQ(Markup(deep).substr(0, 10), "<zav:tree>");

    // Each chain hangs on one handle, so two Clear calls have to release 2 * 100000 instances.
    const size_t before = Instances().size();
    first.Clear();
    deep.Clear();
    EXPECT_EQ(Instances().size(), before - 2 * kLength);
}
