/*
 * Keeps key and value pairs in a tree ordered by the map's own comparator setting, and answers the
 * MAP methods from it. InvokeMethod finds the method in a table; the methods check their arguments
 * and then go through Locate, StoreEntry or TakeEntry. Key comparisons can run user code, so they
 * happen under a ComparingKeys guard, and changes to the entries first call RequireUnchanging. The
 * renderings all start from RenderedEntries, which copies the entries out as texts before any
 * output is built.
 */
#include "collections/map_class.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "classes/builtin_class.h"
#include "classes/builtin_methods.h"
#include "collections/joins.h"
#include "collections/markup_tags.h"
#include "collections/method_table.h"
#include "collections/ordered_families.h"
#include "engine/activation.h"
#include "engine/object_targets.h"
#include "engine/session.h"
#include "values/arguments.h"
#include "values/exception.h"

namespace {

const Value kOne("1");
const Value kZero("0");

using M = MapClassInstance;

// JOIN and TODELIMITEDSTRING share one method, so argument errors of either are reported under the
// ToDelimitedString label.
constexpr MemberMethodRow<M> kMapRows[] = {
    {"ADD", &M::Add},
    {"ADDMAP", &M::AddMap},
    {"COMPARATOR", &M::Comparator},
    {"CONTAINS", &M::Contains},
    {"COPYMAP", &M::CopyMap},
    {"GETAT", &M::GetAt},
    {"GETINDICES", &M::GetIndices},
    {"INITIALIZE", &M::Initialize},
    {"ISEMPTY", &M::IsEmpty},
    {"ISNONEMPTY", &M::IsNonEmpty},
    {"JOIN", &M::Join},
    {"REMOVEAT", &M::RemoveAt},
    {"SETAT", &M::SetAt},
    {"SIZE", &M::Size},
    {"TODELIMITEDSTRING", &M::Join},
    {"TOHTMLSTRING", &M::ToHtmlString},
    {"TOHTMLTABLESTRING", &M::ToHtmlTableString},
    {"TOSTEM", &M::ToStem},
    {"TOSTRING", &M::ToString},
    {"TOSYSTEMQUEUE", &M::ToSystemQueue},
    {"TOXMLSTRING", &M::ToXmlString},
};

// `required` is how many of the two specs apply, counted from the first, so it may not exceed 2.
void Check(std::string_view label, const ValueList& args, int required) {
    static const ArgumentSpec specs[] = {{1, kArgAny, kRequired, nullptr, 0}, {2, kArgAny, kRequired, nullptr, 0}};
    CheckArgumentList(label, specs, required, args);
}

}  // namespace

// The comparator holds the address of this object's comparatorSetting. A new setting therefore
// takes effect in the tree at once, and the tree depends on that member staying where it is.
MapClassInstance::MapClassInstance(ClassDefinition* classObject)
    : Instance(classObject), entries_(ValueComparator(&comparatorSetting)) {}

MapClassInstance::~MapClassInstance() {
    // The entries leave the map before their Values go, so that a TERMINATE their release runs
    // finds an empty map; the setting goes last.
    Entries removed(entries_.key_comp());
    // Neither the swap nor erasing by iterator compares keys, so emptying the map calls no ISLESS.
    // Entries are released from the last key to the first.
    removed.swap(entries_);
    while (!removed.empty()) removed.erase(std::prev(removed.end()));
    comparatorSetting.Clear();
}

void MapClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    // Built on the first call and shared by all maps afterwards.
    static const MemberMethodMap<M> map = BuildMemberMethods<M>(kMapRows);
    DispatchMemberMethod(map, *this, result, name, args, UnknownMethodName::kLineage);
}

// Does nothing here. Add and SetAt call it after storing, and RemoveAt after removing, with an
// empty value; AddMap, CopyMap and ClearEntries do not call it.
void MapClassInstance::StoreHook(const Value&, const Value&) {}

// A missing key reads as the empty text, just as a key stored with an empty value does; Contains
// tells the two apart.
Value MapClassInstance::LookupValue(const Value& key) {
    const auto at = Locate(key);
    return at == entries_.end() ? Value("") : at->second;
}

void MapClassInstance::ClearEntries() {
    RequireUnchanging();
    Entries removed(entries_.key_comp());
    removed.swap(entries_);
    while (!removed.empty()) removed.erase(std::prev(removed.end()));
}

MapClassInstance::Entries::iterator MapClassInstance::Locate(const Value& key) {
    // The guard covers only the search and ends on return, so a caller may go on to change the map
    // through the iterator it gets.
    const ComparingKeys comparing(*this);
    return entries_.find(key);
}

// Gives the value replaced, or the empty text for a new key. A replaced entry keeps its key as
// first stored: after "1", storing under "1.0" finds the same number and changes only the value.
Value MapClassInstance::StoreEntry(const Value& key, const Value& value) {
    RequireUnchanging();
    Entries::iterator at;
    {
        const ComparingKeys comparing(*this);
        at = entries_.lower_bound(key);
        // lower_bound gives the first entry not before the key, so the key is new exactly when it
        // sorts before that entry. With A and C stored, B lands on C and is inserted ahead of it,
        // while C lands on itself and falls through to the replacement. The insertion stays under
        // the guard because it may compare again.
        if (at == entries_.end() || entries_.key_comp()(key, at->first)) {
            entries_.emplace_hint(at, key, value);
            return Value("");
        }
    }
    // The old value is moved out and returned, so it is released only after the map holds the new
    // one.
    Value old = std::move(at->second);
    at->second = value;
    return old;
}

void MapClassInstance::Add(Value& result, ValueList& args) {
    Check("MapClass^Add", args, 2);
    StoreEntry(args[0], args[1]);
    StoreHook(args[0], args[1]);
    // The result is the map itself, and any value replaced is dropped; SetAt stores in the same
    // way but gives the old value.
    result = Value(this);
}

void MapClassInstance::SetAt(Value& result, ValueList& args) {
    Check("MapClass^SetAt", args, 2);
    Value old = StoreEntry(args[0], args[1]);
    StoreHook(args[0], args[1]);
    result = std::move(old);
}

void MapClassInstance::GetAt(Value& result, ValueList& args) {
    Check("MapClass^GetAt", args, 1);
    result = LookupValue(args[0]);
}

void MapClassInstance::Contains(Value& result, ValueList& args) {
    Check("MapClass^Exists", args, 1);
    result = Locate(args[0]) != entries_.end() ? kOne : kZero;
}

// The optional separates a missing key from one whose value is empty. A missing key changes
// nothing, so it returns before RequireUnchanging is asked.
std::optional<Value> MapClassInstance::TakeEntry(const Value& key) {
    const auto at = Locate(key);
    if (at == entries_.end()) return std::nullopt;
    RequireUnchanging();
    // The key and value leave the map before they are released.
    Value removed = std::move(at->second);
    entries_.erase(at);
    return removed;
}

void MapClassInstance::RemoveAt(Value& result, ValueList& args) {
    Check("MapClass^RemoveAt", args, 1);
    const Value key = args[0];
    std::optional<Value> removed = TakeEntry(key);
    // For a key that is not there the result is the empty text and StoreHook is not called.
    if (!removed) {
        result.AssignText("");
        return;
    }
    StoreHook(key, Value(""));
    result = std::move(*removed);
}

void MapClassInstance::Comparator(Value& result, ValueList& args) {
    // Worked out first, so an argument that raises an error leaves the order and the entries as
    // they were.
    const Value setting = ComparatorSettingFrom(args, "MapClassInstance^Comparator");
    RequireUnchanging();
    // The entries are put in the new order at once, so that they stay findable under it; of keys
    // it makes equivalent, the first in the old order keeps its entry.
    const Value old = comparatorSetting;
    // Both trees read this one member, so from here until the swap entries_ is still in its old
    // order under the new setting. It may be walked in that time but not searched.
    comparatorSetting = setting;
    Entries reordered(entries_.key_comp());
    try {
        const ComparingKeys comparing(*this);
        // The end hint makes this cheap when the order stays the same, and insert skips a key
        // equivalent to one already there. Going to MIXED, the keys A, B, a give A and B, with the
        // value of A kept and that of a dropped.
        for (const auto& entry : entries_) reordered.insert(reordered.end(), entry);
    } catch (...) {
        // entries_ was never altered, so putting the old setting back makes it searchable again.
        comparatorSetting = old;
        throw;
    }
    reordered.swap(entries_);
    while (!reordered.empty()) reordered.erase(std::prev(reordered.end()));
    result = Value(this);
}

void MapClassInstance::StoreEntriesOf(const ValueList& args, bool clearFirst, const char* label) {
    static const ArgumentSpec spec{1, kArgInstance, kRequired, nullptr, 0};
    CheckArgumentList(label, &spec, 1, args);
    Instance* argument = FindInstance(args[0].instanceId);
    // An ended instance passes the check only while the OBJECTION trap is off.
    if (!argument) RaiseSyntaxError(52, Value(kInactiveInstanceText));
    const Value keep(argument);
    auto* other = dynamic_cast<MapClassInstance*>(argument);
    if (!other) {
        Value note;
        FormatString(note, "Argument is not an instance of class MAP. It is an instance of class %s",
                     argument->className.c_str());
        if (IsObjectionTrapOn()) {
            // If control comes back from the condition, nothing has been stored, and AddMap or
            // CopyMap still gives this map as its result.
            RaiseInCurrentProcedure(kConditionObjection, 40, note);
            return;
        }
        RaiseSyntaxError(40, note);
    }
    // Copying a map onto itself keeps what it holds; adding it to itself changes nothing.
    if (other == this) return;
    // Copied before any change, because clearing and storing can run user code that might alter
    // the other map during a walk over it.
    std::vector<std::pair<Value, Value>> copied(other->entries_.begin(), other->entries_.end());
    if (clearFirst) ClearEntries();
    // Keys are placed by this map's order, not the source's. If the source holds A=1 and then a=2
    // and this map is MIXED, the second store finds A and the result is A=2: here the last value
    // wins, unlike in Comparator.
    for (const auto& [key, value] : copied) StoreEntry(key, value);
}

void MapClassInstance::AddMap(Value& result, ValueList& args) {
    StoreEntriesOf(args, false, "MapClass^AddMap");
    result = Value(this);
}

void MapClassInstance::CopyMap(Value& result, ValueList& args) {
    StoreEntriesOf(args, true, "MapClass^CopyMap");
    result = Value(this);
}

void MapClassInstance::GetIndices(Value& result, ValueList& args) {
    if (!args.empty()) CheckArgumentList(MethodLabel(*this, "GetIndices"), nullptr, 0, args);
    Value made = NewBuiltinInstance("SET");
    auto& keys = static_cast<SetClassInstance&>(*FindInstance(made.instanceId));
    ValueList mixed{Value("MIXED")};
    Value ignored;
    // Set while the set is still empty, so that every key is placed under it. The keys come out
    // with letters folded whatever this map's own setting is.
    keys.Comparator(ignored, mixed);
    {
        // Adding to the set may compare instance keys through their TOSTRING, and that code must
        // not change this map during the walk.
        const ComparingKeys reading(*this);
        for (const auto& entry : entries_) keys.Append(entry.first);
    }
    result = std::move(made);
}

// Takes any arguments without checking them and leaves the entries and the setting alone.
void MapClassInstance::Initialize(Value& result, ValueList&) {
    result.AssignText("");
}

void MapClassInstance::IsEmpty(Value& result, ValueList& args) {
    if (!args.empty()) CheckArgumentList(MethodLabel(*this, "IsEmpty"), nullptr, 0, args);
    result = EntryCount() == 0 ? kOne : kZero;
}

void MapClassInstance::IsNonEmpty(Value& result, ValueList& args) {
    if (!args.empty()) CheckArgumentList(MethodLabel(*this, "IsNonEmpty"), nullptr, 0, args);
    result = EntryCount() != 0 ? kOne : kZero;
}

void MapClassInstance::Size(Value& result, ValueList& args) {
    if (!args.empty()) CheckArgumentList("MapClassInstance^Size", nullptr, 0, args);
    result = IntegerToValue(EntryCount());
}

// Renders every value while both guards stand and returns copies, so the callers build their
// output without touching the map again. The label picks the form of live instance values through
// ElementMarkup.
std::vector<std::pair<Value, Value>> MapClassInstance::RenderedEntries(const Value& label) {
    std::vector<std::pair<Value, Value>> rendered;
    const RenderingScope rendering(*this);
    const ComparingKeys reading(*this);
    rendered.reserve(entries_.size());
    for (const auto& [key, value] : entries_) {
        Value text;
        ElementMarkup(text, value, label);
        // Only the key's own text is kept, with no link to an instance, so a key is not rendered
        // the way a value is.
        rendered.emplace_back(Value(key.view()), std::move(text));
    }
    return rendered;
}

ValueList MapClassInstance::EntryTexts(const Value& label) {
    ValueList texts;
    // The loop keeps the returned vector alive and its pairs are not const, so each key can be
    // extended in place and moved out: key a with value 1 becomes a=1.
    for (auto& [key, value] : RenderedEntries(label)) {
        key.Append('=').Append(value.view());
        texts.push_back(std::move(key));
    }
    return texts;
}

void MapClassInstance::Join(Value& result, ValueList& args) {
    static const Value label("MapClass^ToDelimitedString");
    Check(label.view(), args, 1);
    // With a comma, quoting applies to the whole pair: key a with value 1,2 is written as "a=1,2",
    // quotes included.
    JoinValues(EntryTexts(label), result, args[0], false);
}

void MapClassInstance::ToString(Value& result, ValueList& args) {
    static const Value label("MapClass^ToString");
    if (!args.empty()) CheckArgumentList(label.view(), nullptr, 0, args);
    JoinValues(EntryTexts(label), result, Value(","), false);
}

void MapClassInstance::ToStem(Value& result, ValueList& args) {
    static const Value label("MapClass^ToStem");
    static const ArgumentSpec spec{1, kArgStemSymbol, kRequired, nullptr, 0};
    CheckArgumentList(label.view(), &spec, 1, args);
    Value stem = args[0].ToUpper();
    if (stem.view().find('.') == std::string_view::npos) stem.Append('.');
    // All texts are made before the first assignment, so a rendering that raises an error leaves
    // the stem untouched. Entries a=1 and b=2 with stem T. give T.1 as a=1, T.2 as b=2 and T.0 as
    // 2.
    const ValueList texts = EntryTexts(label);
    result = IntegerToValue(static_cast<int>(texts.size()));
    // The count is already in the result, so a call without an activation still returns it.
    if (!CurrentActivation) return;
    int n = 0;
    for (const Value& text : texts) CurrentActivation->AssignVariable(stem + IntegerToValue(++n).view(), text);
    CurrentActivation->AssignVariable(stem + "0", result);
}

void MapClassInstance::ToSystemQueue(Value& result, ValueList& args) {
    static const Value label("MapClass^ToSystemQueue");
    if (!args.empty()) CheckArgumentList(label.view(), nullptr, 0, args);
    // Rendering is finished before anything is queued, so an error in a value's rendering leaves
    // no partial output in the queue.
    const ValueList texts = EntryTexts(label);
    for (const Value& text : texts) Session->QueueLine(text);
    result = IntegerToValue(static_cast<int>(texts.size()));
}

namespace {

// One line of markup made of its parts.
Value MarkupLine(std::initializer_list<std::string_view> parts) {
    Value line("");
    for (std::string_view part : parts) line.Append(part);
    return line;
}

// Puts a line feed between lines and none after the last. As this is not a comma, JoinValues never
// quotes a line.
Value& JoinMarkupLines(const ValueList& lines, Value& result) {
    static const Value lineFeed("\n");
    return JoinValues(lines, result, lineFeed, false);
}

}  // namespace

void MapClassInstance::ToHtmlString(Value& result, ValueList& args) {
    static const Value label("MapClass^ToHtmlString");
    if (!args.empty()) CheckArgumentList(label.view(), nullptr, 0, args);
    ValueList lines{Value("<dl>")};
    // Two lines an entry, term and then definition; an empty map still gives the opening and
    // closing lines.
    for (const auto& [key, value] : RenderedEntries(label)) {
        lines.push_back(MarkupLine({"<dt>", key.view(), "</dt>"}));
        lines.push_back(MarkupLine({"<dd>", value.view(), "</dd>"}));
    }
    lines.emplace_back("</dl>");
    JoinMarkupLines(lines, result);
}

void MapClassInstance::ToHtmlTableString(Value& result, ValueList& args) {
    static const ArgumentSpec specs[] = {{1, kArgAny, kOptional, nullptr, 0},
                                         {2, kArgNonBlankString, kOptional, nullptr, 0},
                                         {3, kArgNonBlankString, kOptional, nullptr, 0}};
    CheckArgumentList("MapClass^ToHtmlTableString", specs, 3, args);
    // A value inside the table renders as HTML, as it does in the definition list.
    static const Value label("MapClass^ToHtmlString");
    const MarkupTag attributes = MarkupTagAt(args, 0, "border=1");
    const MarkupTag keyHeading = MarkupTagAt(args, 1, "Key");
    const MarkupTag valueHeading = MarkupTagAt(args, 2, "Value");
    // The attributes and headings are not closed as tags, so only their whole texts are used: a
    // heading "Unit price" keeps its second word.
    ValueList lines{MarkupLine({"<table ", attributes.open.view(), ">"}),
                    MarkupLine({"<tr><th>", keyHeading.open.view(), "</th><th>", valueHeading.open.view(),
                                "</th></tr>"})};
    // Four lines an entry, so two entries give 2 + 8 + 1 = 11 lines with the opening, heading and
    // closing ones.
    for (const auto& [key, value] : RenderedEntries(label)) {
        lines.emplace_back("<tr>");
        lines.push_back(MarkupLine({"<td>", key.view(), "</td>"}));
        lines.push_back(MarkupLine({"<td>", value.view(), "</td>"}));
        lines.emplace_back("</tr>");
    }
    lines.emplace_back("</table>");
    JoinMarkupLines(lines, result);
}

void MapClassInstance::ToXmlString(Value& result, ValueList& args) {
    static const Value label("MapClass^ToXmlString");
    static const ArgumentSpec specs[] = {{1, kArgNonBlankString, kOptional, nullptr, 0},
                                         {2, kArgNonBlankString, kOptional, nullptr, 0},
                                         {3, kArgNonBlankString, kOptional, nullptr, 0}};
    CheckArgumentList(label.view(), specs, 3, args);
    const MarkupTag map = MarkupTagAt(args, 0, "zav:map");
    const MarkupTag keyTag = MarkupTagAt(args, 1, "zav:mapkey");
    const MarkupTag valueTag = MarkupTagAt(args, 2, "zav:mapvalue");
    ValueList lines{MarkupLine({"<", map.open.view(), ">"})};
    // No element encloses a pair, so a key and its value belong together only by following each
    // other. A key tag given as k id=1 opens with that whole text and closes with k.
    for (const auto& [key, value] : RenderedEntries(label)) {
        lines.push_back(
            MarkupLine({"<", keyTag.open.view(), ">", key.view(), "</", keyTag.close.view(), ">"}));
        lines.push_back(
            MarkupLine({"<", valueTag.open.view(), ">", value.view(), "</", valueTag.close.view(), ">"}));
    }
    lines.push_back(MarkupLine({"</", map.close.view(), ">"}));
    JoinMarkupLines(lines, result);
}
