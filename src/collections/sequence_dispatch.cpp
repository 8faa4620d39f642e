#include "collections/sequence_dispatch.h"

#include <iterator>
#include <span>

#include "classes/builtin_dispatch.h"
#include "classes/builtin_methods.h"
#include "collections/aggregate.h"
#include "values/recent_names.h"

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

// The row that a name finds in a map. The sends of a loop ask with the same few name shares
// again and again (the upper-case names that the sends remember): their rows are kept with their
// maps (values/recent_names.h), and a map, which never changes after it is built, is hashed only
// for another name.
SequenceMethodMap::const_iterator FindRow(const SequenceMethodMap& map, const Value& name) {
    struct Found {
        const SequenceMethodMap* map = nullptr;
        SequenceMethodMap::const_iterator row;
    };
    static auto* found = new RecentNames<Found>();
    if (const Found* kept = found->Find(name, [&map](const Found& entry) { return entry.map == &map; }))
        return kept->row;
    const auto row = map.find(name.view());
    found->Keep(name, Found{&map, row});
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
