/*
 * Turns a built-in class id into a new object of the matching C++ type. A constant table pairs ids
 * with construction functions generated from one template, and ConstructBuiltinInstance scans it,
 * falling back to one of two general types when no row matches. The fallback for classes without
 * bodies forwards its method calls to DispatchUnhandledName.
 */
#include "classes/builtin_instance_types.h"

#include "classes/builtin_dispatch.h"
#include "collections/bitvector.h"
#include "collections/list_family.h"
#include "collections/map_class.h"
#include "collections/ordered_families.h"
#include "collections/table.h"
#include "collections/tree.h"
#include "collections/vector_family.h"
#include "system/console_class.h"
#include "system/context_vector.h"
#include "system/exception_class.h"
#include "system/external_class.h"
#include "system/line_file_class.h"
#include "system/socket_class.h"
#include "system/system_instances.h"
#include "textmath/instance_types.h"

namespace {

using Constructor = Instance* (*)(ClassDefinition* classObject);

// A constructor has no address to store in a table, so each type gets a function of this one
// signature. T must derive from Instance and accept the class object alone.
template <typename T>
Instance* Construct(ClassDefinition* classObject) {
    return new T(classObject);
}

struct InstanceTypeRow {
    BuiltinClassId id;
    Constructor construct;
};

// One row per id whose instance type exists; a class built on another type's storage names its
// own type here (a STACK is a vector, a QUEUE a list).
constexpr InstanceTypeRow kInstanceTypes[] = {
    {kAggregateClass, &Construct<Instance>},
    {kBitVectorClass, &Construct<BitVectorClassInstance>},
    {kCharacterVectorClass, &Construct<CharacterVectorClassInstance>},
    {kClipboardClass, &Construct<ClipboardClassInstance>},
    {kConsoleClass, &Construct<ConsoleClassInstance>},
    {kContextVectorClass, &Construct<ContextVectorClassInstance>},
    {kDriveContextClass, &Construct<DriveContextClassInstance>},
    {kExceptionClass, &Construct<ExceptionClassInstance>},
    {kExternalClass, &Construct<ExternalClassInstance>},
    {kFileClass, &Construct<FileClassInstance>},
    {kFolderContextClass, &Construct<FolderContextClassInstance>},
    {kInLineFileClass, &Construct<InlineFileClassInstance>},
    {kInOutLineFileClass, &Construct<InOutLineFileClassInstance>},
    {kInstreamClass, &Construct<InstreamClassInstance>},
    {kListClass, &Construct<ListClassInstance>},
    {kMapClass, &Construct<MapClassInstance>},
    {kMathClass, &Construct<MathClassInstance>},
    {kOrderedVectorClass, &Construct<OrderedVectorClassInstance>},
    {kOutLineFileClass, &Construct<OutlineFileClassInstance>},
    {kOutstreamClass, &Construct<OutstreamClassInstance>},
    {kPatternClass, &Construct<PatternClassInstance>},
    {kPatternMatchClass, &Construct<PatternMatchClassInstance>},
    {kQueueClass, &Construct<QueueClassInstance>},
    {kSetClass, &Construct<SetClassInstance>},
    {kSocketClass, &Construct<SocketClassInstance>},
    {kStackClass, &Construct<StackClassInstance>},
    {kSystemClass, &Construct<SystemClassInstance>},
    {kSystemPropertyMapClass, &Construct<SystemPropertyMapClassInstance>},
    {kTableClass, &Construct<TableClassInstance>},
    {kTreeClass, &Construct<TreeClassInstance>},
    {kVectorClass, &Construct<VectorClassInstance>},
    {kWideCharacterVectorClass, &Construct<WideCharacterVectorClassInstance>},
};

}  // namespace

// The id alone picks the type: with kStackClass the result is a StackClassInstance even when
// classObject is a user class. Nothing here keeps the pointer, so the caller takes charge of the
// object.
Instance* ConstructBuiltinInstance(BuiltinClassId id, ClassDefinition* classObject) {
    for (const InstanceTypeRow& row : kInstanceTypes) {
        // The first match wins, so a second row for the same id would never be reached.
        if (row.id == id) return row.construct(classObject);
    }
    // Reached only by ids without a row; kAggregateClass has one and has already returned.
    if (!HasClassObject(id)) return new Instance(classObject);
    return new UnavailableClassInstance(classObject);
}

// There is no name map to consult first, so every call counts as unhandled.
void UnavailableClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    DispatchUnhandledName(*this, result, name, args);
}
