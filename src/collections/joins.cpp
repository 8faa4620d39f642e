/*
 * Turns lists of Values and the elements of sequence collections into one text, markup lines, stem
 * variables or queued lines. The sequence functions check their arguments, open a RenderingScope
 * and a ReadingElements guard, then take the elements in index order. The scopes share one table
 * of the collections being rendered, and the element helpers consult it before they call an
 * instance's own rendering. That lookup ends the recursion when a collection is reached again
 * inside itself. JoinValues does the final joining for the delimited and markup forms.
 */
#include "collections/joins.h"

#include <unordered_map>

#include "classes/builtin_methods.h"
#include "classes/instance.h"
#include "collections/aggregate.h"
#include "collections/markup_tags.h"
#include "engine/activation.h"
#include "engine/session.h"
#include "values/arguments.h"
#include "values/error_numbers.h"

// The output must be a separate Value from the delimiter and from the list, because it is emptied
// before they are read. With `append`, no delimiter goes between the text already there and the
// first value.
Value& JoinValues(const ValueList& values, Value& output, const Value& delimiter, bool append) {
    if (delimiter.view() == ",") return JoinDelimitedString(values, output, ',', append);
    if (!append) output.AssignText("");
    bool first = true;
    for (const Value& value : values) {
        if (!first) output.Append(delimiter.view());
        first = false;
        output.Append(value.view());
    }
    return output;
}

// With a comma, the three values a / b,c / say "x" become a,"b,c","say ""x""". An empty value adds
// nothing between its delimiters, so a list of one empty value and an empty list give the same
// text.
Value& JoinDelimitedString(const ValueList& values, Value& output, char delimiter, bool append) {
    if (!append) output.AssignText("");
    const char special[] = {delimiter, '"', '\0'};
    bool first = true;
    for (const Value& value : values) {
        if (!first) output.Append(delimiter);
        first = false;
        const std::string_view text = value.view();
        // The length 2 keeps the closing NUL of `special` out of the search, so a NUL byte in a
        // text does not by itself cause quoting.
        if (text.find_first_of(std::string_view(special, 2)) == std::string_view::npos) {
            output.Append(text);
            continue;
        }
        output.Append('"');
        for (char c : text) {
            if (c == '"') output.Append('"');
            output.Append(c);
        }
        output.Append('"');
    }
    return output;
}

namespace {

// The collections whose rendering is under way, each with the number of its renderings.
std::unordered_map<const Instance*, int>& Renderings() {
    static std::unordered_map<const Instance*, int> renderings;
    return renderings;
}

// Renderings inside each other, bounded as the activations are.
int renderingDepth = 0;

// A live instance's string form, or its display name when its rendering is already under way.
Value& LiveElementText(Value& result, Instance& instance) {
    // Asked before ToString is called, since that call would open another scope on the same
    // collection and come back here without end.
    if (RenderingScope::Renders(instance)) {
        instance.DisplayName(result);
        return result;
    }
    instance.ToString(result);
    return result;
}

// A live instance's text inside markup: its own rendering, or its display name when that
// rendering is already under way.
Value& LiveElementMarkup(Value& result, Instance& instance, MarkupMode mode) {
    if (RenderingScope::Renders(instance)) {
        instance.DisplayName(result);
        return result;
    }
    // The nested rendering gets no arguments, so tags chosen for the outer collection do not carry
    // over to the inner one.
    ValueList none;
    if (mode == MarkupMode::kHtml)
        instance.ToHtmlString(result, none);
    else
        instance.ToXmlString(result, none);
    return result;
}

}  // namespace

RenderingScope::RenderingScope(const Instance& collection) {
    // Both limits are tested before anything is counted: a constructor that throws has no
    // destructor run, so a count raised earlier would never be taken back.
    if (renderingDepth >= kMaxActivationNesting || (CurrentActivation && !RoomForAnotherActivation()))
        RaiseSyntaxError(kErrorControlStackFull, Value());
    ++renderingDepth;
    // The count matters when user code called during a rendering renders the same collection
    // again: it goes to 2, and the end of the inner scope leaves 1, so the outer one still shows
    // as under way.
    ++Renderings()[&collection];
    collection_ = &collection;
}

RenderingScope::~RenderingScope() {
    auto& renderings = Renderings();
    const auto entry = renderings.find(collection_);
    // The entry must go at zero, because Renders tests only whether it is present, not its number.
    if (--entry->second == 0) renderings.erase(entry);
    --renderingDepth;
}

bool RenderingScope::Renders(const Instance& instance) {
    return Renderings().count(&instance) != 0;
}

Value PlainElementText(const Value& element, const Value& methodName) {
    if (!element.NamesInstance()) return element;
    Value text;
    if (Instance* instance = FindInstance(element.instanceId)) return LiveElementText(text, *instance);
    ReportInvalidInstance(text, element.instanceId, methodName);
    return text;
}

void JoinSequenceElements(Value& result, const ValueList& args, AggregateClassInstance& collection,
                          const Value& methodName) {
    static const ArgumentSpec spec{1, kArgAny, kRequired, nullptr, 0};
    CheckArgumentList(methodName, &spec, 1, args);
    ValueList texts;
    {
        // The texts are gathered while both guards stand, since an element's TOSTRING may run user
        // code; the count read below has to hold for the whole loop. The joining itself needs only
        // the copies.
        const RenderingScope rendering(collection);
        const AggregateClassInstance::ReadingElements reading(collection);
        const int count = collection.ElementCount();
        texts.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            texts.push_back(PlainElementText(collection.ElementAt(i), methodName));
    }
    JoinValues(texts, result, args[0], false);
}

void RenderSequenceMarkup(Value& result, const ValueList& args, AggregateClassInstance& collection,
                          MarkupMode mode, const Value& methodName, std::string_view separator) {
    static const ArgumentSpec specs[] = {{1, kArgNonBlankString, kOptional, nullptr, 0},
                                         {2, kArgNonBlankString, kOptional, nullptr, 0}};
    CheckArgumentList(methodName, specs, 2, args);
    const bool html = mode == MarkupMode::kHtml;
    const MarkupTag list = MarkupTagAt(args, 0, html ? "UL" : "zav:list");
    const MarkupTag item = MarkupTagAt(args, 1, html ? "LI" : "zav:listitem");

    ValueList lines;
    {
        const RenderingScope rendering(collection);
        const AggregateClassInstance::ReadingElements reading(collection);
        const int count = collection.ElementCount();
        // Two more than the elements, for the opening and closing list lines.
        lines.reserve(static_cast<size_t>(count) + 2);
        Value line;
        line = Value("<");
        line.Append(list.open.view()).Append('>');
        lines.push_back(line);
        for (int i = 0; i < count; ++i) {
            const Value element = collection.ElementAt(i);
            Value text;
            // The rendering follows `mode` here, whereas ElementMarkup chooses it from the method
            // name.
            if (!element.NamesInstance()) {
                text = element;
            } else if (Instance* instance = FindInstance(element.instanceId)) {
                LiveElementMarkup(text, *instance, mode);
            } else {
                ReportInvalidInstance(text, element.instanceId, methodName);
            }
            // An item tag given as LI class=x opens with that whole text and closes with LI alone.
            // The element text goes between them unchanged.
            line = Value("<");
            line.Append(item.open.view()).Append('>').Append(text.view());
            line.Append("</").Append(item.close.view()).Append('>');
            lines.push_back(line);
        }
        line = Value("</");
        line.Append(list.close.view()).Append('>');
        lines.push_back(line);
    }
    JoinValues(lines, result, Value(separator.data(), separator.size()), false);
}

void SequenceToStem(Value& result, const ValueList& args, AggregateClassInstance& collection,
                    const Value& methodName, int stemArgumentType) {
    // Built anew on each call, because it depends on the stem type passed in; a static one would
    // keep the type of the first call.
    const ArgumentSpec spec{1, stemArgumentType, kRequired, nullptr, 0};
    CheckArgumentList(methodName, &spec, 1, args);
    Value stem = args[0].ToUpper();
    // A bare name becomes a stem: "list" gives LIST. and the variables LIST.1, LIST.2 and so on. A
    // name that already holds a period anywhere gets no other.
    if (stem.view().find('.') == std::string_view::npos) stem.Append('.');
    {
        const RenderingScope rendering(collection);
        const AggregateClassInstance::ReadingElements reading(collection);
        const int count = collection.ElementCount();
        for (int i = 0; i < count; ++i) {
            const Value text = PlainElementText(collection.ElementAt(i), methodName);
            // Without a current activation nothing is assigned, but the element texts are still
            // worked out and the count is still the result.
            if (CurrentActivation) CurrentActivation->AssignVariable(stem + IntegerToValue(i + 1).view(), text);
        }
    }
    result = collection.ElementCountText();
    // Written last, so if an element's text raises an error midway, the earlier elements are
    // already assigned while the count variable keeps its former value.
    if (CurrentActivation) CurrentActivation->AssignVariable(stem + "0", result);
}

void SequenceToSystemQueue(Value& result, const ValueList& args, AggregateClassInstance& collection,
                           const Value& methodName) {
    if (!args.empty()) CheckArgumentList(methodName, nullptr, 0, args);
    {
        const RenderingScope rendering(collection);
        const AggregateClassInstance::ReadingElements reading(collection);
        const int count = collection.ElementCount();
        // Each line is queued as soon as its text is made, so lines queued before an element
        // raises an error stay in the queue.
        for (int i = 0; i < count; ++i) Session->QueueLine(PlainElementText(collection.ElementAt(i), methodName));
    }
    result = collection.ElementCountText();
}

Value& ElementMarkup(Value& result, const Value& element, const Value& methodName) {
    if (!element.NamesInstance()) {
        result = element;
        return result;
    }
    Instance* instance = FindInstance(element.instanceId);
    if (!instance) return ReportInvalidInstance(result, element.instanceId, methodName);
    // The label doubles as the choice of form, and the search is case-sensitive:
    // "MapClass^ToHtmlString" selects HTML, "MapClass^ToXmlString" XML, and "MapClass^ToString"
    // the string form. Rewording a label can therefore change the output.
    const std::string_view name = methodName.view();
    if (name.find("Html") != std::string_view::npos) return LiveElementMarkup(result, *instance, MarkupMode::kHtml);
    if (name.find("Xml") != std::string_view::npos) return LiveElementMarkup(result, *instance, MarkupMode::kXml);
    return LiveElementText(result, *instance);
}

ValueList& MakeValueList(ValueList& list, std::initializer_list<std::string_view> texts) {
    // The texts must not point into this list's own Values, which are released here before the
    // texts are read.
    list.clear();
    list.reserve(10);
    for (std::string_view text : texts) list.emplace_back(text);
    return list;
}
