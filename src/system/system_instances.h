// The instance types of FILE, the folder and drive contexts, SYSTEM, SYSTEMPROPERTYMAP and
// CLIPBOARD: each holds what its methods work on and runs them by its class's method rows. A name
// without a row goes on along the lineage (the universal methods, a user class's).
#pragma once

#include "classes/instance.h"
#include "collections/map_class.h"
#include "system/drive_context.h"
#include "system/file_class.h"
#include "system/folder_context.h"
#include "system/system_methods.h"
#include "system/system_property_map.h"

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

// A MAP over the process environment: GETAT reads the variable, ADD, SETAT and REMOVEAT write it
// (an empty value unsets it). INITIALIZE and GETINDICES copy the whole environment in; ADDMAP and
// COPYMAP answer the map and change nothing, as another map's entries are no variables. The keys
// are in listing order, never "MIXED": PATH and Path are two variables.
class SystemPropertyMapClassInstance : public MapClassInstance {
  public:
    using MapClassInstance::MapClassInstance;
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;
    void StoreHook(const Value& key, const Value& value) override;
    Value LookupValue(const Value& key) override;

  private:
    // What the environment side stores goes straight into the map, past the store hook.
    class HeldEntries final : public PropertyEntries {
      public:
        explicit HeldEntries(SystemPropertyMapClassInstance& map) : map_(map) {}
        void Put(const Value& name, const Value& value) override { map_.StoreEntry(name, value); }
        void Erase(const Value& name) override { map_.TakeEntry(name); }

      private:
        SystemPropertyMapClassInstance& map_;
    };
    HeldEntries held_{*this};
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
