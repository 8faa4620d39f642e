#include "collections/sequence_dispatch.h"

#include <iterator>
#include <span>

#include "classes/builtin_dispatch.h"
#include "classes/builtin_methods.h"
#include "collections/aggregate.h"

namespace {

using A = AggregateClassInstance;

// The names both dispatchers hold; the family's own forms come through the hooks of the
// aggregate base (its labels, its XML line separator, its stem argument).
constexpr SequenceMethodRow kCommonRows[] = {
    {"ADD", &A::Add},
    {"ADDAGGREGATE", &A::AddAggregate},
    {"ADDDELIMITEDSTRING", &A::AddDelimitedString},
    {"ADDFIRST", &A::AddFirst},
    {"ADDLAST", &A::Add},
    {"ADDSTEM", &A::AddStem},
    {"ADDSYSTEMQUEUE", &A::AddSystemQueue},
    {"AVERAGE", &A::Average},
    {"CONTAINS", &A::Contains},
    {"COPYAGGREGATE", &A::CopyAggregate},
    {"COUNT", &A::Count},
    {"EXCHANGE", &A::Exchange},
    {"EXISTS", &A::Exists},
    {"FIND", &A::Find},
    {"GETAT", &A::GetAt},
    {"GETFIRST", &A::GetFirst},
    {"GETLAST", &A::GetLast},
    {"INITIALIZE", &A::Initialize},
    {"INSERTAT", &A::InsertAt},
    {"ISEMPTY", &A::IsEmpty},
    {"ISNONEMPTY", &A::IsNonEmpty},
    {"JOIN", &A::Join},
    {"MAX", &A::Max},
    {"MAXLENGTH", &A::MaxLength},
    {"MEAN", &A::Mean},
    {"MIN", &A::Min},
    {"MINLENGTH", &A::MinLength},
    {"REMOVEALL", &A::RemoveAll},
    {"REMOVEAT", &A::RemoveAt},
    {"REMOVEFIRST", &A::RemoveFirst},
    {"REMOVELAST", &A::RemoveLast},
    {"REMOVEMULTIPLE", &A::RemoveMultiple},
    {"RESIZE", &A::Resize},
    {"SETAT", &A::SetAt},
    {"SIZE", &A::Size},
    {"STANDARDDEVIATION", &A::StandardDeviation},
    {"SUM", &A::Sum},
    {"TODELIMITEDSTRING", &A::Join},
    {"TOHTMLSTRING", &A::ToHtmlString},
    {"TOSTEM", &A::ToStem},
    {"TOSTRING", &A::ToString},
    {"TOSYSTEMQUEUE", &A::ToSystemQueue},
    {"TOXMLSTRING", &A::ToXmlString},
    {"VARIANCE", &A::Variance},
};

// STACK's names.
constexpr SequenceMethodRow kVectorRows[] = {
    {"POP", &A::RemoveLast},
    {"PULL", &A::RemoveLast},
    {"PUSH", &A::Add},
    {"TOP", &A::GetLast},
};

// QUEUE's names.
constexpr SequenceMethodRow kListRows[] = {
    {"FIRST", &A::GetFirst},
    {"LAST", &A::GetLast},
    {"PULLFIRST", &A::RemoveFirst},
    {"PULLLAST", &A::RemoveLast},
    {"PUSHFIRST", &A::AddFirst},
    {"PUSHLAST", &A::Add},
};

// The common rows and one family's own.
SequenceMethodMap BuildMap(std::span<const SequenceMethodRow> familyRows) {
    SequenceMethodMap map;
    for (const SequenceMethodRow& row : kCommonRows) map.emplace(row.name, row.body);
    for (const SequenceMethodRow& row : familyRows) map.emplace(row.name, row.body);
    return map;
}

}  // namespace

const SequenceMethodMap& VectorMethods() {
    static const SequenceMethodMap map = BuildMap(kVectorRows);
    return map;
}

const SequenceMethodMap& ListMethods() {
    static const SequenceMethodMap map = BuildMap(kListRows);
    return map;
}

namespace {

// The row that a name finds in a map. The sends of a loop ask with one name share again and again
// (the upper-case name that the send remembers): the last name asked and its row are kept, a
// share, so that its text cannot change while kept, and the map, which never changes after it is
// built, is hashed only for another name or another map.
SequenceMethodMap::const_iterator FindRow(const SequenceMethodMap& map, const Value& name) {
    static const SequenceMethodMap* lastMap = nullptr;
    static Value lastName;
    static SequenceMethodMap::const_iterator lastRow;
    if (&map == lastMap && !name.empty() && name.data() == lastName.data() && name.size() == lastName.size())
        return lastRow;
    const auto row = map.find(name.view());
    if (!name.NamesInstance()) {
        lastMap = &map;
        lastName = name;
        lastRow = row;
    }
    return row;
}

}  // namespace

void DispatchSequenceMethod(const SequenceMethodMap& map, AggregateClassInstance& instance, Value& result,
                            const Value& name, ValueList& args) {
    const auto row = FindRow(map, name);
    if (row == map.end()) {
        DispatchUnhandledName(instance, result, name, args);
        return;
    }
    if (!row->second) {
        AnswerUnavailableMethod(instance, result, name, args);
        return;
    }
    (instance.*(row->second))(result, args);
}
