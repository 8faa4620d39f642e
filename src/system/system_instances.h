// The instance types of FILE, the folder and drive contexts, SYSTEM and CLIPBOARD: each holds
// what its methods work on and runs them by its class's method rows. A name without a row goes
// on along the lineage (the universal methods, a user class's).
#pragma once

#include "classes/instance.h"
#include "system/drive_context.h"
#include "system/file_class.h"
#include "system/folder_context.h"
#include "system/system_methods.h"

class FileClassInstance : public Instance {
  public:
    using Instance::Instance;
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;

    FileObject file;
};

// A folder or drive context. The class name the instance is made under (a user class's too)
// decides whether INITIALIZE stays in the location.
template <class Context>
class LocationContextInstance : public Instance {
  public:
    explicit LocationContextInstance(ClassDefinition* classObject) : Instance(classObject), context(className) {}
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;

    Context context;
};

using FolderContextClassInstance = LocationContextInstance<FolderContext>;
using DriveContextClassInstance = LocationContextInstance<DriveContext>;
// Each runs the rows of its own class.
template <>
void FolderContextClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args);
template <>
void DriveContextClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args);

class SystemClassInstance : public Instance {
  public:
    using Instance::Instance;
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;
};

class ClipboardClassInstance : public Instance {
  public:
    using Instance::Instance;
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;
};

// A Value naming a new SET of the answer's items: FILE, FOLDER or DRIVE instances, each
// initialized with its item, or the names themselves. The set keeps them in ListsBefore order,
// also for what a program adds later: its ordering is a comparator instance of its own.
Value ListingSet(const SystemAnswer& answer);
// A Value naming a new comparator instance whose ISLESS is ListsBefore of the string forms: the
// ordering setting of the listing sets, and of any container whose keys are such names.
Value NewListingOrder();
