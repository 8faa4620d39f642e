// TABLE's renderings: delimited lines, an HTML table, XML with cells named after their columns,
// a stem per row and a queue line per row. Each row's VECTOR renders its own cells where the
// format is a list.
#include <algorithm>

#include "classes/builtin_methods.h"
#include "collections/joins.h"
#include "collections/markup_tags.h"
#include "collections/table.h"
#include "collections/vector_family.h"
#include "engine/activation.h"
#include "engine/session.h"
#include "values/arguments.h"

namespace {

// The row VECTOR a row Value names; only while the run's last instances end can it be gone.
VectorClassInstance& VectorOf(const Value& row) {
    auto* vector = dynamic_cast<VectorClassInstance*>(FindInstance(row.instanceId));
    if (!vector) RaiseRangeError();
    return *vector;
}

// A row as an HTML table row: the list markup of its VECTOR under the names tr and td, each
// cell that names an instance written by that instance's own markup.
void AppendRowMarkup(Value& text, VectorClassInstance& row) {
    static const Value kContext("VectorClass^ToHtmlString");
    const AggregateClassInstance::ReadingElements reading(row);
    text.Append("<tr>");
    for (const Value& cell : row.elements) {
        text.Append("\n<td>");
        Value markup;
        text.Append(ElementMarkup(markup, cell, kContext).view());
        text.Append("</td>");
    }
    text.Append("\n</tr>");
}

}  // namespace

void TableClassInstance::ToDelimitedString(Value& result, ValueList& args) {
    static const ArgumentSpec spec{1, kArgAny, kRequired, nullptr, 0};
    CheckArgumentList("TableClass^ToDelimitedString", &spec, 1, args);
    Value text;
    const RenderingScope rendering(*this);
    const ReadingElements reading(*this);
    for (const Value& row : elements) {
        Value line;
        VectorOf(row).ToDelimitedString(line, args);
        // A row that renders empty adds nothing before the first text, a bare line after it.
        if (!text.empty()) text.Append('\n');
        text.Append(line.view());
    }
    result = std::move(text);
}

// The header cells and the data rows stand between one <tr> after the headings and one </tr>
// before </table>, each data row bringing its own <tr> and </tr> inside them. Programs compare
// this output, so the nesting stays as it is.
void TableClassInstance::ToHtmlString(Value& result, ValueList& args) {
    static const ArgumentSpec spec{1, kArgAny, kOptional, nullptr, 0};
    CheckArgumentList("TableClass^ToHtmlString", &spec, 1, args);
    Value text("<table ");
    text.Append(!args.empty() && IsArgumentGiven(args[0]) ? args[0].view() : std::string_view("border=1"));
    text.Append("><tr>");
    for (const Value& heading : headings) {
        text.Append("\n<th>");
        text.Append(heading.view());
        text.Append("</th>");
    }
    text.Append("</tr><tr>");
    const RenderingScope rendering(*this);
    const ReadingElements reading(*this);
    for (const Value& row : elements) {
        text.Append('\n');
        AppendRowMarkup(text, VectorOf(row));
    }
    text.Append("</tr></table>");
    result = std::move(text);
}

void TableClassInstance::ToXmlString(Value& result, ValueList& args) {
    static const ArgumentSpec specs[] = {{1, kArgNonBlankString, kOptional, nullptr, 0},
                                         {2, kArgNonBlankString, kOptional, nullptr, 0},
                                         {3, kArgNonBlankString, kOptional, nullptr, 0},
                                         {4, kArgNonBlankString, kOptional, nullptr, 0}};
    CheckArgumentList("TableClass^ToXmlString", specs, 4, args);
    const MarkupTag table = MarkupTagAt(args, 0, "zav:table");
    const MarkupTag headingList = MarkupTagAt(args, 1, "zav:tableHeadings");
    const MarkupTag heading = MarkupTagAt(args, 2, "zav:tableHeading");
    const MarkupTag rowTag = MarkupTagAt(args, 3, "zav:tableRow");
    auto element = [](Value& text, std::string_view open, std::string_view content, std::string_view close) {
        text.Append('<');
        text.Append(open);
        text.Append('>');
        text.Append(content);
        text.Append("</");
        text.Append(close);
        text.Append(">\n");
    };
    auto tag = [](Value& text, std::string_view prefix, const Value& name) {
        text.Append(prefix);
        text.Append(name.view());
        text.Append(">\n");
    };
    Value text;
    tag(text, "<", table.open);
    tag(text, "<", headingList.open);
    for (const Value& h : headings) element(text, heading.open.view(), h.view(), heading.close.view());
    tag(text, "</", headingList.close);
    const ReadingElements reading(*this);
    for (const Value& row : elements) {
        VectorClassInstance& vector = VectorOf(row);
        tag(text, "<", rowTag.open);
        const size_t cells = std::min(vector.elements.size(), headings.size());
        for (size_t i = 0; i < cells; ++i) {
            const std::string_view name = headings[i].view();
            element(text, name, vector.elements[i].view(), name);
        }
        tag(text, "</", rowTag.close);
    }
    text.Append("</");
    text.Append(table.close.view());
    text.Append('>');
    result = std::move(text);
}

void TableClassInstance::ToStem(Value& result, ValueList& args) {
    static const Value kContext("VectorClass^ToStem");
    static const ArgumentSpec spec{1, kArgStemSymbol, kRequired, nullptr, 0};
    CheckArgumentList("TableClass^ToStem", &spec, 1, args);
    Value stem = args[0].ToUpper();
    if (stem.view().find('.') == std::string_view::npos) stem.Append('.');
    auto assign = [](const Value& name, const Value& value) {
        if (CurrentActivation) CurrentActivation->AssignVariable(name, value);
    };
    const RenderingScope rendering(*this);
    const ReadingElements reading(*this);
    int n = 0;
    for (const Value& row : elements) {
        ++n;
        // Each row as its VECTOR puts itself into the sub-stem S.n.
        Value subStem = stem + IntegerToValue(n).view();
        subStem.Append('.');
        VectorClassInstance& vector = VectorOf(row);
        const ReadingElements readingRow(vector);
        int i = 0;
        for (const Value& cell : vector.elements)
            assign(subStem + IntegerToValue(++i).view(), PlainElementText(cell, kContext));
        assign(subStem + "0", IntegerToValue(i));
    }
    result = IntegerToValue(n);
    assign(stem + "0", result);
}

void TableClassInstance::ToSystemQueue(Value& result, ValueList& args) {
    if (!args.empty()) CheckArgumentList("TableClass^ToSystemQueue", nullptr, 0, args);
    const RenderingScope rendering(*this);
    const ReadingElements reading(*this);
    ValueList none;
    for (const Value& row : elements) {
        Value line;
        VectorOf(row).ToString(line, none);
        Session->QueueLine(line);
    }
    result = IntegerToValue(ElementCount());
}
