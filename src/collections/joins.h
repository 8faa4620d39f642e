// Joining the elements of a collection into one text: with a delimiter between them, and with
// comma-separated quoting when the delimiter is the comma (which the comma mode of the
// delimited-string splitter reads back).
#pragma once

#include <initializer_list>
#include <string_view>

#include "values/value.h"

class AggregateClassInstance;
class Instance;

// The texts of the Values with the delimiter between them (a comma: JoinDelimitedString).
// Unless `append`, the output is emptied first. A Value naming an instance gives its own text.
Value& JoinValues(const ValueList& values, Value& output, const Value& delimiter, bool append);
// The comma-separated join: a text holding the delimiter or a double quote is enclosed in double
// quotes with its double quotes doubled; every other text stands as it is.
Value& JoinDelimitedString(const ValueList& values, Value& output, char delimiter, bool append);

// An element's text in a join, a stem or the data queue: a live instance's string form (its
// TOSTRING), the invalid-instance report for an instance that has ended (OBJECTION 52 when
// that trap is on), else its own text.
Value PlainElementText(const Value& element, const Value& methodName);

// JOIN and TODELIMITEDSTRING of the sequence collections: one required delimiter argument,
// checked under the method name; the plain element texts in the collection's order joined by it.
void JoinSequenceElements(Value& result, const ValueList& args, AggregateClassInstance& collection,
                          const Value& methodName);

// The two markup renderings of the sequence collections.
enum class MarkupMode { kHtml, kXml };

// TOHTMLSTRING and TOXMLSTRING of the sequence collections: a list tag and an item tag (both
// optional, non-blank, blanks around them dropped, tabs kept), an opening line with the whole
// list tag, one line per element between item tags, and a closing line; the closing tags carry
// the tag texts up to their first blank or tab. Nothing is escaped. The lines are joined by the
// separator, with none after the last.
void RenderSequenceMarkup(Value& result, const ValueList& args, AggregateClassInstance& collection,
                          MarkupMode mode, const Value& methodName, std::string_view separator);
// TOSTEM: the plain element texts into STEM.1 ... and the count into STEM.0 in the calling
// activation; the stem is checked as the argument type given (a stem symbol, or a stem or
// sub-stem symbol). The result is the count.
void SequenceToStem(Value& result, const ValueList& args, AggregateClassInstance& collection,
                    const Value& methodName, int stemArgumentType);
// TOSYSTEMQUEUE: the plain element texts queued on the external data queue in order; the result
// is the count.
void SequenceToSystemQueue(Value& result, const ValueList& args, AggregateClassInstance& collection,
                           const Value& methodName);
// The text of one value inside markup: a plain text as it is, a live instance's HTML rendering
// (a method name holding "Html"), XML rendering ("Xml") or string form, and for an instance
// that has ended the invalid-instance report.
Value& ElementMarkup(Value& result, const Value& element, const Value& methodName);

// The list emptied and filled with one Value per text.
ValueList& MakeValueList(ValueList& list, std::initializer_list<std::string_view> texts);

// A collection whose elements are being rendered (joined, written as markup, put into a stem).
// A collection that holds itself, directly or through others, would render without end: an
// element naming a collection whose rendering is under way is written by its display name
// ("VECTOR #3"), and nesting deeper than the activations may nest, or than the machine stack
// allows, is SYNTAX 11, raised before the collection joins the renderings.
class RenderingScope {
  public:
    explicit RenderingScope(const Instance& collection);
    ~RenderingScope();
    RenderingScope(const RenderingScope&) = delete;
    RenderingScope& operator=(const RenderingScope&) = delete;

    // Whether the instance's rendering is under way.
    static bool Renders(const Instance& instance);

  private:
    const Instance* collection_;
};
