// TREE: one node of a first-child, next-sibling tree. A node holds a content, a child and a
// successor, normally Values naming other TREE nodes, though any Value may stand in each place;
// it renders the structure from itself on as an indented outline, as HTML or as XML.
#pragma once

#include "classes/instance.h"

// The depth of the outline being written, 0 outside every outline: a content or child that
// writes an outline of its own from inside one indents it one level further.
extern int TreeDumpDepth;

class TreeClassInstance : public Instance {
  public:
    explicit TreeClassInstance(ClassDefinition* classObject) : Instance(classObject) {}
    // A chain of successors ends node after node, never one inside the other's release.
    ~TreeClassInstance() override;

    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;
    void ToHtmlString(Value& result, ValueList& args) override;
    void ToXmlString(Value& result, ValueList& args) override;

    // The outline of TOSTRING from this node on, at the current TreeDumpDepth.
    void DumpNode(Value& result);

    // --- The methods: (result, arguments) ----------------------------------------------------
    void Initialize(Value& result, ValueList& args);
    void GetContent(Value& result, ValueList& args);
    void GetChild(Value& result, ValueList& args);
    void GetSuccessor(Value& result, ValueList& args);
    void HasContent(Value& result, ValueList& args);
    void HasChild(Value& result, ValueList& args);
    void HasSuccessor(Value& result, ValueList& args);
    void SetContent(Value& result, ValueList& args);
    void SetChild(Value& result, ValueList& args);
    void SetSuccessor(Value& result, ValueList& args);
    void ToStringMethod(Value& result, ValueList& args);

    Value content;
    Value child;
    Value successor;

  private:
    friend class TreeWalk;
    enum class Markup { kHtml, kXml };
    void RenderMarkup(Value& result, ValueList& args, Markup mode);

    // Set while a rendering has this node open: reaching it again is a cycle, and the repeat is
    // written as the node's display name.
    bool open_ = false;
};
