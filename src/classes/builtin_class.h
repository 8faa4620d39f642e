// The class object of a built-in class: one per name for the whole run, aliases included. It
// tells the lineage dispatch which names the class answers and hands them to the instance's own
// dispatcher; its id chooses the instance type.
#pragma once

#include <string_view>

#include "classes/builtin_class_tables.h"
#include "classes/class_definition.h"
#include "values/recent_names.h"

class BuiltinClass : public ClassDefinition {
  public:
    // The class object of a name of the built-in class table (a name that is none gets id 0 and
    // an empty table). Its count starts at 1, so that its instances never bring it to 0.
    explicit BuiltinClass(const Value& className);

    bool IsBuiltin() const override { return true; }
    void Finalize() override {}
    // The instance's own dispatcher.
    Value& RunMethod(Value& result, const Value& name, ValueList& args, Instance* instance) override;
    // The sends of a loop ask with the same few name shares again and again (the upper-case
    // names that the sends remember, INITIALIZE and TERMINATE at each creation and end): their
    // answers are kept (values/recent_names.h), and the name table, which never changes, is
    // hashed only for another name.
    bool DefinesMethod(const Value& name) const override {
        if (const bool* defined = asked_.Find(name)) return *defined;
        return LookUpMethodName(name);
    }

    BuiltinClassId classId;
    const BuiltinMethodNames* methodNames;  // shared by the aliases of the id

  private:
    bool LookUpMethodName(const Value& name) const;
    mutable RecentNames<bool> asked_;
};

// The built-in class at the top of the instance's lineage, or null when its lineage is made only
// of user classes (or it has no class).
const BuiltinClass* TopBuiltinClass(const Instance& instance);

// The built-in class object of an upper-case name, never one of a class file: the classes' own
// code makes its instances (SPLIT's VECTOR, the sets of keys, the CATCH variable's EXCEPTION)
// from here, so that a class file of the same name neither runs for them nor stands in for the
// storage the code relies on. Fills the class map on first use.
BuiltinClass& BuiltinClassObject(std::string_view upperName);
// A new instance of the built-in class, registered, with a Value naming it; no INITIALIZE runs.
Value NewBuiltinInstance(std::string_view upperName);
