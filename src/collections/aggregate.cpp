/*
 * Gives sequence collections their shared method bodies, written against a small set of virtual
 * element operations. A typical method checks its arguments under a label naming the method, turns
 * a 1-based position into a 0-based index, calls the element operation and answers a value, a
 * count or the instance itself. Checks come before changes, so a refused argument leaves the
 * elements as they were. Methods that take many values at once gather them in a list first and
 * append it in one step.
 */
#include "collections/aggregate.h"

#include <algorithm>

#include "classes/builtin_methods.h"
#include "collections/aggregate_elements.h"
#include "collections/delimited_split.h"
#include "collections/joins.h"
#include "engine/activation.h"
#include "engine/session.h"
#include "values/arguments.h"
#include "values/numeric.h"

namespace {

const Value kOne("1");
const Value kZero("0");

Value& Truth(Value& result, bool value) {
    result = value ? kOne : kZero;
    return result;
}

// A position the checker accepted as a positive whole number; one beyond every collection's
// reach saturates instead of failing.
int64_t PositionArgument(const Value& argument) {
    return TextToInt64(argument.view());
}

// Runs the checker over the arguments: `specCount` specs, none meaning that any argument is
// refused.
void CheckArguments(std::string_view label, const ArgumentSpec* specs, int specCount, const ValueList& args) {
    CheckArgumentList(label, specs, specCount, args);
}

void CheckNoArguments(const AggregateClassInstance& self, const char* method, const ValueList& args) {
    // The label is built only when there is something to refuse, which keeps the usual call cheap.
    if (!args.empty()) CheckArguments(MethodLabel(self, method), nullptr, 0, args);
}

// One required argument of any kind.
void CheckOneValue(const AggregateClassInstance& self, const char* method, const ValueList& args) {
    static const ArgumentSpec spec{1, kArgAny, kRequired, nullptr, 0};
    CheckArguments(MethodLabel(self, method), &spec, 1, args);
}

// A required position up to `limit` (0: no limit), then `more` required arguments of any kind.
int64_t CheckPosition(const AggregateClassInstance& self, const char* method, const ValueList& args,
                      int64_t limit, int more = 0) {
    // All three specs are filled in, but only the first 1 + more are handed to the checker, so
    // more may be at most 2. The limit is cut to the 32 bits of its field; a limit of 0 switches
    // the upper check off.
    const ArgumentSpec specs[] = {
        {1, kArgPositiveWholeNumber, kRequired, nullptr,
         static_cast<uint32_t>(std::min<int64_t>(limit, UINT32_MAX))},
        {2, kArgAny, kRequired, nullptr, 0},
        {3, kArgAny, kRequired, nullptr, 0},
    };
    CheckArguments(MethodLabel(self, method), specs, 1 + more, args);
    return PositionArgument(args[0]);
}

// A position the element operations take; one beyond the int range only ever meets a collection
// with no upper limit, an empty one, where it is out of range like any other.
int ElementIndex(int64_t position) {
    // Position 1 gives index 0, and position 5000000000 gives 2147483647 instead of wrapping to
    // some small index in the cast.
    return static_cast<int>(std::min<int64_t>(position - 1, INT32_MAX));
}

}  // namespace

// --- Defaults of the element interface ----------------------------------------------------

Value AggregateClassInstance::ElementAt(int) {
    // A family that does not override this or the defaults below gets an empty value, a zero or no
    // effect, not an error.
    return Value();
}

Value AggregateClassInstance::ReplaceAt(int, const Value&) {
    return Value();
}

void AggregateClassInstance::Prepend(const Value&) {}

int AggregateClassInstance::CountOf(const Value&) {
    return 0;
}

Value AggregateClassInstance::LastElement() {
    return Value();
}

Value AggregateClassInstance::FirstElement() {
    return Value();
}

void AggregateClassInstance::InsertBefore(int, const Value&) {}

Value AggregateClassInstance::EraseAt(int) {
    return Value();
}

Value AggregateClassInstance::EraseLast() {
    return Value();
}

Value AggregateClassInstance::EraseFirst() {
    return Value();
}

void AggregateClassInstance::SetElementCount(int) {}

Value AggregateClassInstance::ElementCountText() const {
    return IntegerToValue(ElementCount());
}

Value AggregateClassInstance::StringFormOf(const Value& element) {
    // Only an element naming an instance runs a TOSTRING, which may be user code; plain text is
    // answered as it is.
    return element.NamesInstance() ? element.ToString() : element;
}

// --- The generic methods ------------------------------------------------------------------

void AggregateClassInstance::Initialize(Value& result, ValueList& args) {
    // The creation arguments become the first elements, in order. The empty answer below is not a
    // note, so the creation goes ahead.
    AppendAll(args);
    result.AssignText("");
}

void AggregateClassInstance::Add(Value& result, ValueList& args) {
    AppendAll(args);
    AnswerInstance(result, *this);
}

void AggregateClassInstance::AddAggregate(Value& result, ValueList& args) {
    static const ArgumentSpec spec{1, kArgInstance, kRequired, nullptr, 0};
    const MethodLabel label(*this, "AddAggregate");
    CheckArguments(label, &spec, 1, args);
    AppendElementsOf(args[0], false, label);
    AnswerInstance(result, *this);
}

void AggregateClassInstance::CopyAggregate(Value& result, ValueList& args) {
    static const ArgumentSpec spec{1, kArgInstance, kRequired, nullptr, 0};
    const MethodLabel label(*this, "CopyAggregate");
    CheckArguments(label, &spec, 1, args);
    AppendElementsOf(args[0], true, label);
    AnswerInstance(result, *this);
}

void AggregateClassInstance::AppendElementsOf(const Value& source, bool clearFirst, const MethodLabel& label) {
    // All elements are read before anything changes, so a collection copied or added onto
    // itself reads its own elements as they were.
    ValueList elements;
    // When the read answers false, nothing is cleared or added, and the calling method still
    // answers the instance.
    if (!ReadAggregateElements(elements, source, label.c_str(), -1, false)) return;
    if (clearFirst) Clear();
    AppendAll(elements);
}

void AggregateClassInstance::AddDelimitedString(Value& result, ValueList& args) {
    static const ArgumentSpec specs[] = {{1, kArgAny, kRequired, nullptr, 0},
                                         {2, kArgAny, kRequired, nullptr, 0}};
    CheckArguments(MethodLabel(*this, "AddDelimitedString"), specs, 2, args);
    // An empty text or an empty delimiter adds nothing and is not an error.
    if (!args[0].empty() && !args[1].empty()) {
        ValueList pieces;
        SplitDelimitedString(pieces, args[0], args[1]);
        AppendAll(pieces);
    }
    AnswerInstance(result, *this);
}

void AggregateClassInstance::AddFirst(Value& result, ValueList& args) {
    CheckOneValue(*this, "AddFirst", args);
    Prepend(args[0]);
    AnswerInstance(result, *this);
}

void AggregateClassInstance::AddStem(Value& result, ValueList& args) {
    const MethodLabel label(*this, "AddStem");
    static const ArgumentSpec spec{1, kArgAny, kRequired, nullptr, 0};
    CheckArguments(label, &spec, 1, args);
    ValueList values;
    // The stem is read completely before the first append, so an error raised during the read
    // leaves the collection unchanged.
    ReadStemValues(values, args[0], label.c_str());
    AppendAll(values);
    AnswerInstance(result, *this);
}

void AggregateClassInstance::AddSystemQueue(Value& result, ValueList& args) {
    CheckNoArguments(*this, "AddSystemQueue", args);
    // The count is taken once, so the loop makes exactly that many pulls even if the queue's
    // length changes meanwhile. Lines are appended one by one, so those already pulled stay in the
    // collection if a later pull throws.
    const int n = Session->QueuedLineCount();
    for (int i = 0; i < n; ++i) {
        Value line;
        Session->PullLine(line, false);
        Append(line);
    }
    AnswerInstance(result, *this);
}

void AggregateClassInstance::Contains(Value& result, ValueList& args) {
    CheckOneValue(*this, "Contains", args);
    // This goes by IndexOf, which compares the Value itself, while Count goes by string forms. The
    // two can therefore differ for an element that names an instance.
    Truth(result, IndexOf(args[0]) >= 0);
}

void AggregateClassInstance::Count(Value& result, ValueList& args) {
    CheckOneValue(*this, "Count", args);
    result = IntegerToValue(CountOf(args[0]));
}

void AggregateClassInstance::Exchange(Value& result, ValueList& args) {
    const MethodLabel label(*this, "Exchange");
    const uint32_t limit = static_cast<uint32_t>(ElementCount());
    const ArgumentSpec specs[] = {{1, kArgPositiveWholeNumber, kRequired, nullptr, limit},
                                  {2, kArgPositiveWholeNumber, kRequired, nullptr, limit}};
    CheckArguments(label, specs, 2, args);
    const int first = ElementIndex(PositionArgument(args[0]));
    const int second = ElementIndex(PositionArgument(args[1]));
    // Both elements are copied out before either slot is written, or the second store would put
    // back the value just stored. Positions 1 and 3 of a, b, c give c, b, a; two equal positions
    // leave the order as it was.
    const Value a = ElementAt(first);
    const Value b = ElementAt(second);
    ReplaceAt(second, a);
    ReplaceAt(first, b);
    AnswerInstance(result, *this);
}

void AggregateClassInstance::Exists(Value& result, ValueList& args) {
    // No limit is passed, so a position past the end is answered with 0 and not refused: with
    // three elements, 3 gives 1 and 4 gives 0.
    const int64_t position = CheckPosition(*this, "Exists", args, 0);
    Truth(result, position <= ElementCount());
}

void AggregateClassInstance::Find(Value& result, ValueList& args) {
    CheckOneValue(*this, "Find", args);
    // Adding 1 turns the index into a position and the -1 of "not found" into 0: index 2 is
    // answered as 3.
    result = IntegerToValue(IndexOf(args[0]) + 1);
}

void AggregateClassInstance::GetAt(Value& result, ValueList& args) {
    // For an empty collection the count of 0 means "no limit" to the checker, so the position gets
    // through and ElementAt has to deal with it. RemoveAt relies on EraseAt in the same way.
    const int64_t position = CheckPosition(*this, "GetAt", args, ElementCount());
    result = ElementAt(ElementIndex(position));
}

void AggregateClassInstance::GetFirst(Value& result, ValueList& args) {
    TakeEnd(result, args, "GetFirst", &AggregateClassInstance::FirstElement);
}

void AggregateClassInstance::GetLast(Value& result, ValueList& args) {
    TakeEnd(result, args, "GetLast", &AggregateClassInstance::LastElement);
}

void AggregateClassInstance::TakeEnd(Value& result, const ValueList& args, const char* method,
                                     Value (AggregateClassInstance::*take)()) {
    // Arguments are checked first, so a surplus argument is reported even when the collection is
    // empty.
    CheckNoArguments(*this, method, args);
    if (ElementCount() == 0) RaiseRangeError();
    // The call through the member pointer is still virtual, so the family's own override runs.
    result = (this->*take)();
}

int AggregateClassInstance::StorePosition(Value& result, const ValueList& args, const char* method) {
    const int64_t count = ElementCount();
    // The limit is never 0 here: an empty collection allows position 1 alone, which appends. With
    // three elements, positions 1 to 3 come back as indexes 0 to 2, position 4 appends and answers
    // -1, and 5 is refused.
    const int64_t position = CheckPosition(*this, method, args, count + 1, 1);
    if (position <= count) return ElementIndex(position);
    Append(args[1]);
    result.AssignText("");
    return -1;
}

void AggregateClassInstance::InsertAt(Value& result, ValueList& args) {
    const int index = StorePosition(result, args, "InsertAt");
    // At -1 the value is already stored and the result already set; going on would insert it a
    // second time.
    if (index < 0) return;
    InsertBefore(index, args[1]);
    // The count is read after the insertion, so it includes the new element.
    result = ElementCountText();
}

void AggregateClassInstance::IsEmpty(Value& result, ValueList& args) {
    CheckNoArguments(*this, "IsEmpty", args);
    Truth(result, ElementCount() == 0);
}

void AggregateClassInstance::IsNonEmpty(Value& result, ValueList& args) {
    CheckNoArguments(*this, "IsNonEmpty", args);
    Truth(result, ElementCount() != 0);
}

void AggregateClassInstance::RemoveAt(Value& result, ValueList& args) {
    const int64_t position = CheckPosition(*this, "RemoveAt", args, ElementCount());
    result = EraseAt(ElementIndex(position));
}

void AggregateClassInstance::RemoveAll(Value& result, ValueList& args) {
    CheckNoArguments(*this, "RemoveAll", args);
    Clear();
    AnswerInstance(result, *this);
}

void AggregateClassInstance::RemoveFirst(Value& result, ValueList& args) {
    TakeEnd(result, args, "RemoveFirst", &AggregateClassInstance::EraseFirst);
}

void AggregateClassInstance::RemoveLast(Value& result, ValueList& args) {
    TakeEnd(result, args, "RemoveLast", &AggregateClassInstance::EraseLast);
}

void AggregateClassInstance::Resize(Value& result, ValueList& args) {
    // The argument must be positive, so this method cannot empty a collection; RemoveAll does
    // that.
    const int64_t count = CheckPosition(*this, "Resize", args, 0);
    // A larger request is cut to the int range before the cast, which could otherwise turn it
    // negative.
    SetElementCount(static_cast<int>(std::min<int64_t>(count, INT32_MAX)));
    AnswerInstance(result, *this);
}

void AggregateClassInstance::SetAt(Value& result, ValueList& args) {
    const int index = StorePosition(result, args, "SetAt");
    // The answer is the value that was replaced. On an append the empty text set by StorePosition
    // stands.
    if (index >= 0) result = ReplaceAt(index, args[1]);
}

void AggregateClassInstance::Size(Value& result, ValueList& args) {
    CheckNoArguments(*this, "Size", args);
    result = ElementCountText();
}

void AggregateClassInstance::ToString(Value& result, ValueList& args) {
    CheckNoArguments(*this, "ToString", args);
    // The caller's list has just been proved empty, so a list of its own carries the comma to the
    // family's ToDelimitedString.
    ValueList comma{Value(",")};
    ToDelimitedString(result, comma);
}

// --- Renderings and the family methods --------------------------------------------------

Value AggregateClassInstance::FamilyMethodLabel(std::string_view method) const {
    // A family name of "VectorClass" makes the label "VectorClass^ToStem", even for an instance of
    // a derived class.
    const std::string_view family = FamilyClassName();
    Value label(family.empty() ? className.view() : family);
    label.Append('^').Append(method);
    return label;
}

int AggregateClassInstance::StemArgumentType() const {
    return kArgStemSymbol;
}

void AggregateClassInstance::EraseRange(int index, int count) {
    // The index stays put because the following elements move down after each removal. From a, b,
    // c, d with index 1 and count 2, the first pass removes b and the second removes c, which by
    // then is at index 1.
    for (int k = 0; k < count; ++k) EraseAt(index);
}

void AggregateClassInstance::ToHtmlString(Value& result, ValueList& args) {
    // The line feed is fixed for HTML, while the XML form below asks the family for its separator.
    RenderSequenceMarkup(result, args, *this, MarkupMode::kHtml, FamilyMethodLabel("ToHtmlString"), "\n");
}

void AggregateClassInstance::ToXmlString(Value& result, ValueList& args) {
    RenderSequenceMarkup(result, args, *this, MarkupMode::kXml, FamilyMethodLabel("ToXmlString"),
                         XmlLineSeparator());
}

void AggregateClassInstance::ToStem(Value& result, ValueList& args) {
    SequenceToStem(result, args, *this, FamilyMethodLabel("ToStem"), StemArgumentType());
}

void AggregateClassInstance::ToSystemQueue(Value& result, ValueList& args) {
    SequenceToSystemQueue(result, args, *this, FamilyMethodLabel("ToSystemQueue"));
}

void AggregateClassInstance::RemoveMultiple(Value& result, ValueList& args) {
    static const ArgumentSpec specs[] = {{1, kArgPositiveWholeNumber, kRequired, nullptr, 0},
                                         {2, kArgPositiveWholeNumber, kRequired, nullptr, 0}};
    // The specs set no upper limits, since start and count can only be judged together against the
    // number of elements.
    CheckArguments(FamilyMethodLabel("RemoveMultiple"), specs, 2, args);
    const int64_t start = PositionArgument(args[0]);
    const int64_t count = PositionArgument(args[1]);
    // With n = 5 and start = 4, n - start + 1 is 2, so a count of 2 fits and 3 is out of range.
    // The test of start comes first, which keeps that difference at 1 or more. An empty collection
    // refuses any start.
    const int64_t n = ElementCount();
    // Written so that no sum of two large arguments can overflow.
    if (start > n || count > n - start + 1) RaiseRangeError();
    // Both numbers are at most n by now, and n came from an int, so the casts lose nothing.
    EraseRange(static_cast<int>(start - 1), static_cast<int>(count));
    AnswerInstance(result, *this);
}
