#include "collections/tree.h"

#include <utility>
#include <vector>

#include "classes/builtin_dispatch.h"
#include "classes/builtin_methods.h"
#include "classes/class_definition.h"
#include "collections/markup_tags.h"
#include "collections/method_map.h"
#include "values/arguments.h"

int TreeDumpDepth = 0;

namespace {

using N = TreeClassInstance;

const MethodMap<N>& TreeMethods() {
    static const MethodMap<N> map{
        {"GETCHILD", &N::GetChild},
        {"GETCONTENT", &N::GetContent},
        {"GETSUCCESSOR", &N::GetSuccessor},
        {"HASCHILD", &N::HasChild},
        {"HASCONTENT", &N::HasContent},
        {"HASSUCCESSOR", &N::HasSuccessor},
        {"INITIALIZE", &N::Initialize},
        {"SETCHILD", &N::SetChild},
        {"SETCONTENT", &N::SetContent},
        {"SETSUCCESSOR", &N::SetSuccessor},
        {"TOHTMLSTRING", &N::ToHtmlString},
        {"TOSTRING", &N::ToStringMethod},
        {"TOXMLSTRING", &N::ToXmlString},
    };
    return map;
}

const Value kToStringName("TOSTRING");

// A part is absent when its text is the nil value's; a Value naming an instance has an empty
// text and so is present.
bool IsPresent(const Value& part) {
    return part.view() != kOmittedArgumentText;
}

void CheckNone(const char* label, const ValueList& args) {
    if (!args.empty()) CheckArgumentList(label, nullptr, 0, args);
}

// The first argument, or the nil value when it is omitted.
Value& GetPart(Value& result, const ValueList& args, const Value& part, const char* label) {
    CheckNone(label, args);
    result = part;
    return result;
}

void HasPart(Value& result, const ValueList& args, const Value& part, const char* label) {
    CheckNone(label, args);
    result.AssignText(IsPresent(part) ? "1" : "0");
}

// SETxxx(value): the previous part; with the value omitted, the part unchanged.
void SetPart(Value& result, const ValueList& args, Value& part, const char* label) {
    static const ArgumentSpec spec{1, kArgAny, kOptional, nullptr, 0};
    CheckArgumentList(label, &spec, 1, args);
    if (args.empty() || !IsArgumentGiven(args[0])) {
        result = part;
        return;
    }
    Value previous = std::move(part);
    part = args[0];
    result = std::move(previous);
}

// The live TREE node a part names, or null.
TreeClassInstance* TreeNodeOf(const Value& part) {
    if (!part.NamesInstance()) return nullptr;
    return dynamic_cast<TreeClassInstance*>(FindInstance(part.instanceId));
}

// A TREE node whose TOSTRING is the outline (no user class of its lineage replaces it): its
// string form is written by the same walk.
TreeClassInstance* OutlineNodeOf(const Value& part) {
    TreeClassInstance* node = TreeNodeOf(part);
    if (!node) return nullptr;
    for (const ClassDefinition* cls = node->classObject; cls; cls = cls->baseClass) {
        if (cls->IsBuiltin()) return node;
        if (cls->DefinesMethod(kToStringName)) return nullptr;
    }
    return node;
}

// Sets TreeDumpDepth for the guard's lifetime, back to what it was on every way out.
class DumpDepthScope {
  public:
    explicit DumpDepthScope(int depth) : saved_(TreeDumpDepth) { TreeDumpDepth = depth; }
    ~DumpDepthScope() { TreeDumpDepth = saved_; }
    DumpDepthScope(const DumpDepthScope&) = delete;
    DumpDepthScope& operator=(const DumpDepthScope&) = delete;

  private:
    int saved_;
};

struct TreeTags {
    MarkupTag tree, node, child;
};

}  // namespace

// The renderings walk the nodes with a stack of their own instead of the machine's: a node's
// text, its content, its child and its successor are pushed as pieces to write in order, so that
// neither a long chain of successors nor a deep tree goes deeper into the machine's stack. A node
// stays open from its first piece until its successors are written; one reached again while open
// (a cycle through content, child or successor) is written as its display name.
class TreeWalk {
  public:
    explicit TreeWalk(Value& out) : out_(out) {}
    ~TreeWalk() {
        for (const Value& held : open_) {
            if (TreeClassInstance* node = TreeNodeOf(held)) node->open_ = false;
        }
    }
    TreeWalk(const TreeWalk&) = delete;
    TreeWalk& operator=(const TreeWalk&) = delete;

    // The outline of TOSTRING from the node at the depth.
    void Outline(TreeClassInstance& top, int depth) {
        pieces_.push_back({Value(top), Piece::kNode, depth});
        Run([this](Piece& piece) { OutlinePiece(piece); });
    }

    // The markup of TOHTMLSTRING or TOXMLSTRING from the node, in the caller's tags; nested nodes
    // (content and child) take the defaults, successors the tags of the node they follow.
    void Markup(TreeClassInstance& top, const TreeTags& callers, const TreeTags& defaults, bool html,
                const Value& context) {
        tags_[0] = &callers;
        tags_[1] = &defaults;
        html_ = html;
        context_ = &context;
        pieces_.push_back({Value(top), Piece::kNode, 0});
        Run([this](Piece& piece) { MarkupPiece(piece); });
    }

  private:
    struct Piece {
        enum Kind { kText, kNode, kPart, kSuccessor, kClose };
        Value value;
        Kind kind;
        int level;  // the outline's depth; in markup, which tags (0 the caller's, 1 the defaults)
    };

    template <typename Write>
    void Run(Write write) {
        while (!pieces_.empty()) {
            Piece piece = std::move(pieces_.back());
            pieces_.pop_back();
            if (piece.kind == Piece::kText) {
                out_.Append(piece.value.view());
            } else if (piece.kind == Piece::kClose) {
                if (TreeClassInstance* node = TreeNodeOf(open_.back())) node->open_ = false;
                open_.pop_back();
            } else {
                write(piece);
            }
        }
    }

    void Text(Value text) { pieces_.push_back({std::move(text), Piece::kText, 0}); }
    void Push(const Value& value, Piece::Kind kind, int level) { pieces_.push_back({value, kind, level}); }

    // Opens the node, or writes its display name when it is open already; false then.
    bool Open(TreeClassInstance& node) {
        if (node.open_) {
            Value name;
            node.DisplayName(name);
            out_.Append(name.view());
            return false;
        }
        node.open_ = true;
        open_.push_back(Value(node));
        pieces_.push_back({Value(), Piece::kClose, 0});
        return true;
    }

    void OutlinePiece(Piece& piece) {
        TreeClassInstance* node = piece.kind == Piece::kNode ? TreeNodeOf(piece.value) : OutlineNodeOf(piece.value);
        if (!node) {
            // Any other part writes its own string form, a nested outline in it one level deeper.
            const DumpDepthScope depth(piece.level);
            out_.Append(piece.value.ToString().view());
            return;
        }
        if (!Open(*node)) return;
        const int d = piece.level;
        const Value indent(std::string(static_cast<size_t>(d), ' '));
        out_.Append(indent.view());
        out_.Append("+ ");
        // Pushed last to first.
        if (IsPresent(node->successor)) Push(node->successor, Piece::kPart, d);
        if (IsPresent(node->child)) {
            Text(indent + "  }\n");
            Text(Value("\n"));
            Push(node->child, Piece::kPart, d + 1);
            Text(Value("\n") + indent.view() + "  { ");
        } else {
            Text(Value("\n"));
        }
        if (IsPresent(node->content)) Push(node->content, Piece::kPart, d + 1);
    }

    void MarkupPiece(Piece& piece) {
        const Value& part = piece.value;
        TreeClassInstance* node = TreeNodeOf(part);
        if (!node) {
            WriteOtherMarkup(piece);
            return;
        }
        if (!Open(*node)) return;
        const TreeTags& tags = *tags_[piece.level];
        out_.Append("<");
        out_.Append(tags.tree.open.view());
        out_.Append(">");
        // Pushed last to first: the successor in these tags, content and child in the defaults.
        if (IsPresent(node->successor)) Push(node->successor, Piece::kSuccessor, piece.level);
        Text(Value("\n</") + tags.tree.close.view() + ">");
        if (IsPresent(node->child)) Element(node->child, tags.child);
        if (IsPresent(node->content)) Element(node->content, tags.node);
    }

    // "\n<tag>\n", the part's markup, "\n</close>", pushed last to first.
    void Element(const Value& part, const MarkupTag& tag) {
        Text(Value("\n</") + tag.close.view() + ">");
        Push(part, Piece::kPart, 1);
        Text(Value("\n<") + tag.open.view() + ">\n");
    }

    // A part that is no TREE node: an instance's own markup (a successor's in the tags it
    // follows), the invalid-instance report for one that has ended, else its text.
    void WriteOtherMarkup(const Piece& piece) {
        const Value& part = piece.value;
        if (!part.NamesInstance()) {
            out_.Append(part.view());
            return;
        }
        Instance* instance = FindInstance(part.instanceId);
        Value markup;
        if (!instance) {
            ReportInvalidInstance(markup, part.instanceId, *context_);
        } else {
            ValueList args;
            if (piece.kind == Piece::kSuccessor) {
                const TreeTags& tags = *tags_[piece.level];
                args = {tags.tree.open, tags.node.open, tags.child.open};
            }
            if (html_)
                instance->ToHtmlString(markup, args);
            else
                instance->ToXmlString(markup, args);
        }
        out_.Append(markup.view());
    }

    Value& out_;
    std::vector<Piece> pieces_;
    std::vector<Value> open_;  // the open nodes, innermost last
    const TreeTags* tags_[2] = {nullptr, nullptr};
    bool html_ = true;
    const Value* context_ = nullptr;
};

TreeClassInstance::~TreeClassInstance() {
    // Each node ending releases the next: done inside one another, a long chain would end by
    // recursion as deep as it is long. The first node to end here releases the parts of every
    // node that ends meanwhile, one after the other, in their own order.
    static auto* pending = new std::vector<Value>();
    static bool releasing = false;
    pending->push_back(std::move(successor));
    pending->push_back(std::move(child));
    pending->push_back(std::move(content));
    if (releasing) return;
    releasing = true;
    while (!pending->empty()) {
        Value part = std::move(pending->back());
        pending->pop_back();
    }
    releasing = false;
}

void TreeClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    if (!TreeMethods().Run(*this, result, name, args)) DispatchUnhandledName(*this, result, name, args);
}

void TreeClassInstance::Initialize(Value& result, ValueList& args) {
    static const ArgumentSpec specs[] = {{1, kArgAny, kOptional, nullptr, 0},
                                         {2, kArgAny, kOptional, nullptr, 0},
                                         {3, kArgAny, kOptional, nullptr, 0}};
    CheckArgumentList("TreeClassInstance^Initialize", specs, 3, args);
    Value* parts[] = {&content, &child, &successor};
    for (size_t i = 0; i < 3; ++i) *parts[i] = i < args.size() && IsArgumentGiven(args[i]) ? args[i] : NilValue;
    result.AssignText("");
}

void TreeClassInstance::GetContent(Value& result, ValueList& args) {
    GetPart(result, args, content, "TreeClassInstance^GetContent");
}

void TreeClassInstance::GetChild(Value& result, ValueList& args) {
    GetPart(result, args, child, "TreeClassInstance^GetChild");
}

void TreeClassInstance::GetSuccessor(Value& result, ValueList& args) {
    GetPart(result, args, successor, "TreeClassInstance^GetSuccessor");
}

void TreeClassInstance::HasContent(Value& result, ValueList& args) {
    HasPart(result, args, content, "TreeClassInstance^HasContent");
}

void TreeClassInstance::HasChild(Value& result, ValueList& args) {
    HasPart(result, args, child, "TreeClassInstance^HasChild");
}

void TreeClassInstance::HasSuccessor(Value& result, ValueList& args) {
    HasPart(result, args, successor, "TreeClassInstance^HasSuccessor");
}

void TreeClassInstance::SetContent(Value& result, ValueList& args) {
    SetPart(result, args, content, "TreeClassInstance^SetContent");
}

void TreeClassInstance::SetChild(Value& result, ValueList& args) {
    SetPart(result, args, child, "TreeClassInstance^SetChild");
}

void TreeClassInstance::SetSuccessor(Value& result, ValueList& args) {
    SetPart(result, args, successor, "TreeClassInstance^SetSuccessor");
}

void TreeClassInstance::ToStringMethod(Value& result, ValueList& args) {
    CheckNone("TreeClassInstance^ToString", args);
    DumpNode(result);
}

void TreeClassInstance::DumpNode(Value& result) {
    const DumpDepthScope depth(TreeDumpDepth);
    Value text;
    {
        TreeWalk walk(text);
        walk.Outline(*this, TreeDumpDepth);
    }
    result = std::move(text);
}

void TreeClassInstance::ToHtmlString(Value& result, ValueList& args) {
    RenderMarkup(result, args, Markup::kHtml);
}

void TreeClassInstance::ToXmlString(Value& result, ValueList& args) {
    RenderMarkup(result, args, Markup::kXml);
}

void TreeClassInstance::RenderMarkup(Value& result, ValueList& args, Markup mode) {
    static const ArgumentSpec specs[] = {{1, kArgNonBlankString, kOptional, nullptr, 0},
                                         {2, kArgNonBlankString, kOptional, nullptr, 0},
                                         {3, kArgNonBlankString, kOptional, nullptr, 0}};
    static const Value kHtmlLabel("TreeClassInstance^ToHtmlString");
    static const Value kXmlLabel("TreeClassInstance^ToXmlString");
    const bool html = mode == Markup::kHtml;
    const Value& label = html ? kHtmlLabel : kXmlLabel;
    CheckArgumentList(label, specs, 3, args);
    const char* names[] = {html ? "UL" : "zav:tree", html ? "P" : "zav:treeNode", html ? "LI" : "zav:treeChild"};
    const TreeTags defaults{MarkupTagOf(NilValue, names[0]), MarkupTagOf(NilValue, names[1]),
                            MarkupTagOf(NilValue, names[2])};
    const TreeTags callers{MarkupTagAt(args, 0, names[0]), MarkupTagAt(args, 1, names[1]),
                           MarkupTagAt(args, 2, names[2])};
    Value text;
    {
        TreeWalk walk(text);
        walk.Markup(*this, callers, defaults, html, label);
    }
    result = std::move(text);
}
