/*
 * Keeps a two-dimensional table as a sequence of rows, where a row is a built-in VECTOR instance
 * and the number of headings decides how many cells a new row gets. InvokeMethod finds the body by
 * name in one map; the body checks its arguments, turns positions counted from 1 into indexes from
 * 0, and reads an aggregate argument into a plain list of cells. MakeRow then fits those cells to
 * the headings before the row is stored. Aggregates are read before the rows change, because
 * reading one may run a program's methods. Loops over stored elements that could be disturbed hold
 * a ReadingElements guard.
 */
#include "collections/table.h"

#include <algorithm>

#include "classes/builtin_class.h"
#include "classes/builtin_dispatch.h"
#include "classes/builtin_methods.h"
#include "collections/aggregate_elements.h"
#include "collections/delimited_split.h"
#include "collections/method_map.h"
#include "collections/vector_family.h"
#include "engine/session.h"
#include "values/arguments.h"
#include "values/case_folding.h"
#include "values/numeric.h"

namespace {

using T = TableClassInstance;
using A = AggregateClassInstance;

const MethodMap<T>& TableMethods() {
    // Built on the first call and shared by all tables. A name without a row here goes to
    // DispatchUnhandledName even when the aggregate base has a body for it, so a new table method
    // needs its own row.
    static const MethodMap<T> map{
        {"ADDAGGREGATE", &T::AddAggregate},
        {"ADDDELIMITEDSTRING", &T::AddDelimitedString},
        {"ADDDELIMITEDSTRINGAGGREGATE", &T::AddDelimitedStringAggregate},
        {"ADDSTEM", &T::AddStem},
        {"ADDSYSTEMQUEUE", &T::AddSystemQueue},
        {"COLUMNCONTAINS", &T::ColumnContains},
        {"GETAT", &T::GetAt},
        {"GETCOLUMN", &T::GetColumn},
        {"GETHEADING", &T::GetHeading},
        {"GETHEADINGS", &T::GetHeadings},
        {"GETVALUE", &T::GetValue},
        {"INITIALIZE", &T::Initialize},
        {"INSERTAT", &T::InsertAt},
        {"ISEMPTY", &A::IsEmpty},
        {"ISNONEMPTY", &A::IsNonEmpty},
        {"JOIN", &A::Join},
        {"REMOVEALL", &A::RemoveAll},
        {"REMOVEAT", &T::RemoveAt},
        {"RESIZE", &T::Resize},
        {"ROWCONTAINS", &T::RowContains},
        {"SETAT", &T::SetAt},
        {"SETCOLUMN", &T::SetColumn},
        {"SETHEADING", &T::SetHeading},
        {"SETHEADINGS", &T::SetHeadings},
        {"SETVALUE", &T::SetValue},
        {"SIZE", &A::Size},
        {"TODELIMITEDSTRING", &A::Join},
        {"TOHTMLSTRING", &T::ToHtmlString},
        {"TOSTEM", &T::ToStem},
        {"TOSTRING", &A::ToString},
        {"TOSYSTEMQUEUE", &T::ToSystemQueue},
        {"TOXMLSTRING", &T::ToXmlString},
        {"WIDTH", &T::WidthMethod},
    };
    return map;
}

const Value kOne("1");
const Value kZero("0");

// The upper limit for a position in an argument spec. A limit of 0 means no limit to the checker,
// so an empty table or a table without columns needs RequireRow or RequireColumn after the check.
// A negative count becomes 0, as the cast would turn -1 into 4294967295.
uint32_t Limit(int count) {
    return count < 0 ? 0 : static_cast<uint32_t>(count);
}

// A number the checker accepted as a positive whole number, as an index from 0; one beyond the
// int range is past every table.
int ArgumentIndex(const Value& argument) {
    // The argument must have passed the check first, since "0" would give -1 here. "1" gives 0,
    // and "3000000000" gives 2147483647, which the >= tests in RequireRow and RequireColumn still
    // reject because no int count is larger.
    const int64_t n = TextToInt64(argument.view());
    return n > INT32_MAX ? INT32_MAX : static_cast<int>(n - 1);
}

void CheckNone(std::string_view label, const ValueList& args) {
    if (!args.empty()) CheckArgumentList(label, nullptr, 0, args);
}

// Whether the cell texts match: byte for byte, or with the I option without regard to case.
bool SameText(std::string_view cell, std::string_view value, bool foldCase) {
    return foldCase ? EqualsIgnoringCase(cell, value) : cell == value;
}

// Tells only whether the option is there; its allowed letter stands in the caller's spec, which is
// checked earlier. The size test comes first because a call may leave out trailing arguments.
bool OptionGiven(const ValueList& args, size_t index) {
    return index < args.size() && IsArgumentGiven(args[index]);
}

}  // namespace

void TableClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    // Only the table's own names: the list's others (ADD, SETAT of a plain value and the rest)
    // would store rows that are not VECTORs.
    if (!TableMethods().Run(*this, result, name, args)) DispatchUnhandledName(*this, result, name, args);
}

// --- Rows -------------------------------------------------------------------------------------

Value TableClassInstance::MakeRow(ValueList& cells) const {
    // Changes the caller's list: with three headings, two cells gain an empty third, and five
    // cells lose the last two. Code that still needs the full list must copy it before the call.
    cells.resize(headings.size());
    // The built-in VECTOR always: a class file of that name must not stand in for the storage
    // the table relies on.
    Value row = NewBuiltinInstance("VECTOR");
    static_cast<VectorClassInstance*>(FindInstance(row.instanceId))->AppendAll(cells);
    return row;
}

// The local Value ends with this call, so the reference is good only while the table's element or
// another Value still names the row. A caller that may run program code while using it has to hold
// the row itself, as RowContains does.
VectorClassInstance& TableClassInstance::RowAt(int index) {
    const Value row = ElementAt(index);
    auto* vector = dynamic_cast<VectorClassInstance*>(FindInstance(row.instanceId));
    // Only while the run's last instances end can a row's VECTOR be gone before its table.
    if (!vector) RaiseRangeError();
    return *vector;
}

// Needed even after a check with Limit(ElementCount()): with no rows that limit is 0 and lets
// every positive number through. With three rows, "3" gives index 2 and passes, while "4" gives 3
// and raises the range error.
void TableClassInstance::RequireRow(const Value& argument) {
    if (ArgumentIndex(argument) >= ElementCount()) RaiseRangeError();
}

void TableClassInstance::RequireColumn(const Value& argument) {
    if (ArgumentIndex(argument) >= Width()) RaiseRangeError();
}

// The arguments become the headings in order and so set the number of cells of later rows. Without
// arguments the present headings stay.
void TableClassInstance::Initialize(Value& result, ValueList& args) {
    if (!args.empty()) headings.assign(args.begin(), args.end());
    result.AssignText("");
}

void TableClassInstance::AddAggregate(Value& result, ValueList& args) {
    static const char kLabel[] = "TableClass^AddAggregate";
    static const ArgumentSpec spec{1, kArgInstance, kRequired, nullptr, 0};
    CheckArgumentList(kLabel, &spec, 1, args);
    ValueList cells;
    ReadAggregateElements(cells, args[0], kLabel, -1, true);
    Append(MakeRow(cells));
    AnswerInstance(result, *this);
}

namespace {

// The cells of a row made from one delimited text.
void DelimitedCells(ValueList& cells, const Value& text, const Value& delimiter) {
    // The text is split only when both it and the delimiter have characters. Otherwise the whole
    // text is one cell, so "A,B" with an empty delimiter gives the single cell "A,B", and an empty
    // text gives one empty cell rather than none.
    if (!text.empty() && !delimiter.empty()) {
        SplitDelimitedString(cells, text, delimiter);
    } else {
        cells.assign(1, text);
    }
}

}  // namespace

void TableClassInstance::AddDelimitedString(Value& result, ValueList& args) {
    static const ArgumentSpec specs[] = {{1, kArgAny, kRequired, nullptr, 0}, {2, kArgAny, kRequired, nullptr, 0}};
    CheckArgumentList(MethodLabel(*this, "AddDelimitedString"), specs, 2, args);
    ValueList cells;
    DelimitedCells(cells, args[0], args[1]);
    Append(MakeRow(cells));
    AnswerInstance(result, *this);
}

void TableClassInstance::AddDelimitedStringAggregate(Value& result, ValueList& args) {
    static const ArgumentSpec specs[] = {{1, kArgInstance, kRequired, nullptr, 0},
                                         {2, kArgAny, kRequired, nullptr, 0}};
    const MethodLabel label(*this, "AddDelimitedStringAggregate");
    CheckArgumentList(label, specs, 2, args);
    ValueList texts;
    ReadAggregateElements(texts, args[0], label.c_str(), -1, true);
    ValueList cells;
    // One row for each text. The texts were all read before the first Append, so the loop has a
    // fixed length even if the argument is this table.
    for (const Value& text : texts) {
        DelimitedCells(cells, text, args[1]);
        Append(MakeRow(cells));
    }
    AnswerInstance(result, *this);
}

void TableClassInstance::AddStem(Value& result, ValueList& args) {
    static const ArgumentSpec spec{1, kArgAny, kRequired, nullptr, 0};
    const MethodLabel label(*this, "AddStem");
    CheckArgumentList(label, &spec, 1, args);
    ValueList cells;
    ReadStemValues(cells, args[0], label.c_str());
    Append(MakeRow(cells));
    AnswerInstance(result, *this);
}

void TableClassInstance::AddSystemQueue(Value& result, ValueList& args) {
    CheckNone(MethodLabel(*this, "AddSystemQueue"), args);
    ValueList cells;
    // The count is taken once, so the loop ends even if lines are queued meanwhile. All the lines
    // make a single row; those beyond the number of headings are still pulled, but MakeRow gives
    // them no cell.
    const int n = Session->QueuedLineCount();
    for (int i = 0; i < n; ++i) {
        Value line;
        Session->PullLine(line, false);
        cells.push_back(std::move(line));
    }
    Append(MakeRow(cells));
    AnswerInstance(result, *this);
}

void TableClassInstance::InsertAt(Value& result, ValueList& args) {
    static const char kLabel[] = "TableClass^InsertAt";
    // The position may be one past the last row, which appends: a table of three rows takes 1 to
    // 4. The limit is at least 1, so it never turns into the 0 that means no limit.
    const ArgumentSpec specs[] = {{1, kArgPositiveWholeNumber, kRequired, nullptr, Limit(ElementCount() + 1)},
                                  {2, kArgInstance, kRequired, nullptr, 0}};
    CheckArgumentList(kLabel, specs, 2, args);
    ValueList cells;
    ReadAggregateElements(cells, args[1], kLabel, -1, true);
    // The argument's methods may have changed the rows meanwhile.
    const int index = ArgumentIndex(args[0]);
    // A position that was inside the table during the check may be past its end by now; the row is
    // then appended instead of inserted.
    if (index < ElementCount())
        InsertBefore(index, MakeRow(cells));
    else
        Append(MakeRow(cells));
    AnswerInstance(result, *this);
}

void TableClassInstance::SetAt(Value& result, ValueList& args) {
    static const char kLabel[] = "TableClass^SetAt";
    const ArgumentSpec specs[] = {{1, kArgPositiveWholeNumber, kRequired, nullptr, Limit(ElementCount() + 1)},
                                  {2, kArgInstance, kRequired, nullptr, 0},
                                  {3, kArgNonBlankString, kOptional, "K", 0}};
    CheckArgumentList(kLabel, specs, 3, args);
    ValueList cells;
    ReadAggregateElements(cells, args[1], kLabel, -1, true);
    // Whether this replaces or appends is decided only after the aggregate has been read, because
    // its methods may have changed the number of rows.
    const int index = ArgumentIndex(args[0]);
    const bool replacing = index < ElementCount();
    // K keeps the old row's cells past the argument's elements, as far as the old row has them.
    if (replacing && OptionGiven(args, 2) && !cells.empty()) {
        VectorClassInstance& old = RowAt(index);
        // With four columns, an old row A B C D and the one element X, K gives X B C D; without K
        // the last three cells become empty. The old cells are copied before ReplaceAt, while the
        // old row is still in the table.
        const int keepTo = std::min(Width(), old.ElementCount());
        for (int i = static_cast<int>(cells.size()); i < keepTo; ++i) cells.push_back(old.ElementAt(i));
    }
    if (replacing)
        ReplaceAt(index, MakeRow(cells));
    else
        Append(MakeRow(cells));
    AnswerInstance(result, *this);
}

void TableClassInstance::GetAt(Value& result, ValueList& args) {
    static const ArgumentSpec spec{1, kArgPositiveWholeNumber, kRequired, nullptr, 0};
    // On an empty table the argument is still checked first, so a malformed position gets the
    // argument error and a well-formed one the range error. The base body runs only when there are
    // rows; its qualified call keeps it from coming back to this method.
    if (ElementCount() == 0) {
        CheckArgumentList(MethodLabel(*this, "GetAt"), &spec, 1, args);
        RaiseRangeError();
    }
    A::GetAt(result, args);
}

void TableClassInstance::RemoveAt(Value& result, ValueList& args) {
    static const ArgumentSpec spec{1, kArgPositiveWholeNumber, kRequired, nullptr, 0};
    // The same order as in GetAt: a bad argument is reported before the empty table is, and the
    // base body is reached only with rows present.
    if (ElementCount() == 0) {
        CheckArgumentList(MethodLabel(*this, "RemoveAt"), &spec, 1, args);
        RaiseRangeError();
    }
    A::RemoveAt(result, args);
}

void TableClassInstance::Resize(Value& result, ValueList& args) {
    // The two checks differ in label and in what they accept: 0 passes this one and is refused by
    // the second, which asks for a positive number.
    const ArgumentSpec first{1, kArgNonNegativeWholeNumber, kRequired, nullptr, Limit(ElementCount())};
    CheckArgumentList("TableClass^Resize", &first, 1, args);
    static const ArgumentSpec second{1, kArgPositiveWholeNumber, kRequired, nullptr, 0};
    CheckArgumentList(MethodLabel(*this, "Resize"), &second, 1, args);
    // With no rows the first check has no limit; a table only ever shrinks to rows it has.
    RequireRow(args[0]);
    // The index plus 1 is the new row count: Resize to 3 on five rows passes RequireRow with index
    // 2 and keeps the first three rows.
    SetElementCount(ArgumentIndex(args[0]) + 1);
    AnswerInstance(result, *this);
}

// --- Cells and columns ------------------------------------------------------------------------

void TableClassInstance::GetValue(Value& result, ValueList& args) {
    const ArgumentSpec specs[] = {{1, kArgPositiveWholeNumber, kRequired, nullptr, Limit(ElementCount())},
                                  {2, kArgPositiveWholeNumber, kRequired, nullptr, Limit(Width())}};
    CheckArgumentList("TableClass^GetValue", specs, 2, args);
    // These two calls do the work of the limits above when the table has no rows or no columns, as
    // a limit of 0 checks nothing.
    RequireRow(args[0]);
    RequireColumn(args[1]);
    result = RowAt(ArgumentIndex(args[0])).ElementAt(ArgumentIndex(args[1]));
}

void TableClassInstance::SetValue(Value& result, ValueList& args) {
    const ArgumentSpec specs[] = {{1, kArgPositiveWholeNumber, kRequired, nullptr, Limit(ElementCount())},
                                  {2, kArgPositiveWholeNumber, kRequired, nullptr, Limit(Width())},
                                  {3, kArgAny, kRequired, nullptr, 0}};
    CheckArgumentList("TableClass^SetValue", specs, 3, args);
    RequireRow(args[0]);
    RequireColumn(args[1]);
    // Changes the cell inside the row's own VECTOR instead of storing a new row as SetAt does, so
    // anyone else holding that VECTOR sees the new cell. The answer is what ReplaceAt returns.
    result = RowAt(ArgumentIndex(args[0])).ReplaceAt(ArgumentIndex(args[1]), args[2]);
}

void TableClassInstance::ColumnContains(Value& result, ValueList& args) {
    const ArgumentSpec specs[] = {{1, kArgPositiveWholeNumber, kRequired, nullptr, Limit(Width())},
                                  {2, kArgAny, kRequired, nullptr, 0},
                                  {3, kArgNonBlankString, kOptional, "I", 0}};
    CheckArgumentList("TableClass^ColumnContains", specs, 3, args);
    RequireColumn(args[0]);
    const int column = ArgumentIndex(args[0]);
    const bool foldCase = OptionGiven(args, 2);
    // Keeps the table's elements from being changed while the loop walks them.
    const ReadingElements reading(*this);
    for (const Value& row : elements) {
        auto* vector = dynamic_cast<VectorClassInstance*>(FindInstance(row.instanceId));
        if (!vector) RaiseRangeError();
        // Compares the cell's own text, so no TOSTRING runs here, unlike in RowContains. The Value
        // that ElementAt returns lives until the end of the condition, which keeps its view valid
        // for the comparison.
        if (SameText(vector->ElementAt(column).view(), args[1].view(), foldCase)) {
            result = kOne;
            return;
        }
    }
    result = kZero;
}

void TableClassInstance::RowContains(Value& result, ValueList& args) {
    const ArgumentSpec specs[] = {{1, kArgPositiveWholeNumber, kRequired, nullptr, Limit(ElementCount())},
                                  {2, kArgAny, kRequired, nullptr, 0},
                                  {3, kArgNonBlankString, kOptional, "I", 0}};
    CheckArgumentList("TableClass^RowContains", specs, 3, args);
    RequireRow(args[0]);
    const bool foldCase = OptionGiven(args, 2);
    // A cell's string form may run a program's TOSTRING: the row stays whole meanwhile.
    const Value row = ElementAt(ArgumentIndex(args[0]));
    VectorClassInstance& vector = RowAt(ArgumentIndex(args[0]));
    // The guard covers the row's cells, not the table. A TOSTRING could therefore still take the
    // row out of the table, and the Value held above keeps its VECTOR alive for the loop.
    const ReadingElements reading(vector);
    for (const Value& cell : vector.elements) {
        if (SameText(cell.ToString().view(), args[1].view(), foldCase)) {
            result = kOne;
            return;
        }
    }
    result = kZero;
}

void TableClassInstance::GetColumn(Value& result, ValueList& args) {
    const ArgumentSpec spec{1, kArgPositiveWholeNumber, kRequired, nullptr, Limit(Width())};
    CheckArgumentList("TableClass^GetColumn", &spec, 1, args);
    RequireColumn(args[0]);
    const int column = ArgumentIndex(args[0]);
    ValueList cells;
    // The cells are copied out before the new VECTOR is made, so changing the answer does not
    // change the table. A table without rows answers an empty VECTOR.
    for (int i = 0; i < ElementCount(); ++i) cells.push_back(RowAt(i).ElementAt(column));
    Value vector = NewBuiltinInstance("VECTOR");
    static_cast<VectorClassInstance*>(FindInstance(vector.instanceId))->AppendAll(cells);
    result = std::move(vector);
}

void TableClassInstance::SetColumn(Value& result, ValueList& args) {
    static const char kLabel[] = "TableClass^SetColumn";
    const ArgumentSpec specs[] = {{1, kArgPositiveWholeNumber, kRequired, nullptr, Limit(Width())},
                                  {2, kArgInstance, kRequired, nullptr, 0},
                                  {3, kArgNonBlankString, kOptional, "K", 0}};
    CheckArgumentList(kLabel, specs, 3, args);
    RequireColumn(args[0]);
    ValueList cells;
    ReadAggregateElements(cells, args[1], kLabel, ElementCount(), true);
    // Set before the early return, so that an aggregate without elements also answers the table
    // and leaves the column as it was.
    AnswerInstance(result, *this);
    if (cells.empty()) return;
    const int column = ArgumentIndex(args[0]);
    const bool keep = OptionGiven(args, 2);
    // Releasing a replaced cell may run a program's TERMINATE: the rows stay put meanwhile.
    const ReadingElements reading(*this);
    // Counts the rows alongside the cells. With three rows and two new cells, the third row's cell
    // is emptied, or left alone when K is given.
    size_t j = 0;
    for (const Value& row : elements) {
        if (j >= cells.size() && keep) break;
        auto* vector = dynamic_cast<VectorClassInstance*>(FindInstance(row.instanceId));
        if (!vector) RaiseRangeError();
        // The guard is on the table while the change is made in the row's VECTOR, so it does not
        // block this call.
        vector->ReplaceAt(column, j < cells.size() ? cells[j] : EmptyValue);
        ++j;
    }
}

// --- Headings ---------------------------------------------------------------------------------

void TableClassInstance::GetHeading(Value& result, ValueList& args) {
    const ArgumentSpec spec{1, kArgPositiveWholeNumber, kRequired, nullptr, Limit(Width())};
    CheckArgumentList("TableClass^GetHeading", &spec, 1, args);
    // Without this, a table with no columns would pass any position, and the index into the
    // headings below has no bounds check of its own.
    RequireColumn(args[0]);
    result = headings[static_cast<size_t>(ArgumentIndex(args[0]))];
}

void TableClassInstance::GetHeadings(Value& result, ValueList& args) {
    CheckNone("TableClass^GetHeadings", args);
    Value vector = NewBuiltinInstance("VECTOR");
    // The new VECTOR gets copies, so a program that changes the answer leaves the table's headings
    // untouched.
    static_cast<VectorClassInstance*>(FindInstance(vector.instanceId))->AppendAll(headings);
    result = std::move(vector);
}

void TableClassInstance::SetHeading(Value& result, ValueList& args) {
    const bool noRows = ElementCount() == 0;
    // Without rows the position just past the last heading is allowed, to add one: with two
    // headings, 3 is accepted and appended. Once there are rows, only existing headings can be
    // changed.
    const ArgumentSpec specs[] = {
        {1, kArgPositiveWholeNumber, kRequired, nullptr, Limit(noRows ? Width() + 1 : Width())},
        {2, kArgAny, kRequired, nullptr, 0}};
    CheckArgumentList("TableClass^SetHeading", specs, 2, args);
    const int index = ArgumentIndex(args[0]);
    if (index < Width()) {
        // The old heading is moved out before the new one is stored and then becomes the answer,
        // so it is not released while its slot is being assigned.
        Value old = std::move(headings[static_cast<size_t>(index)]);
        headings[static_cast<size_t>(index)] = args[1];
        result = std::move(old);
        return;
    }
    // One heading more only while no row has been fitted to the width.
    if (!noRows || index > Width()) RaiseRangeError();
    headings.push_back(args[1]);
    result.AssignText("");
}

void TableClassInstance::SetHeadings(Value& result, ValueList& args) {
    static const char kLabel[] = "TableClass^SetHeadings";
    static const ArgumentSpec spec{1, kArgInstance, kRequired, nullptr, 0};
    CheckArgumentList(kLabel, &spec, 1, args);
    ValueList answers;
    ReadAggregateElements(answers, args[0], kLabel, -1, false);
    // A table that has headings never gains more here: with three headings, five answers are cut
    // to the first three, and two answers leave the third heading as it was. A table without
    // headings takes all the answers.
    if (!headings.empty() && answers.size() > headings.size()) answers.resize(headings.size());
    for (size_t j = 0; j < answers.size(); ++j) {
        if (j < headings.size())
            headings[j] = answers[j];
        else
            headings.push_back(answers[j]);
    }
    AnswerInstance(result, *this);
}

void TableClassInstance::WidthMethod(Value& result, ValueList& args) {
    CheckNone("TableClass^Width", args);
    result = IntegerToValue(Width());
}
