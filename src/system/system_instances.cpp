#include "system/system_instances.h"

#include <string_view>
#include <utility>

#include "classes/builtin_class.h"
#include "classes/builtin_dispatch.h"
#include "classes/builtin_methods.h"
#include "collections/ordered_families.h"
#include "system/clipboard_class.h"
#include "system/system_class.h"
#include "values/arguments.h"

namespace {

// The ordering of the listing sets. A set ordered "MIXED" would take README and ReadMe for one
// element, yet on Linux they are two files; ListsBefore keeps them together and apart. The set
// asks its comparator instance, so the order holds for whatever is added to the set later too.
class ListingOrderClass : public BuiltinClass {
  public:
    ListingOrderClass() : BuiltinClass(Value("COMPARATOR")) {}
    bool DefinesMethod(const Value& name) const override { return name.view() == kIsLess; }

    static constexpr std::string_view kIsLess = "ISLESS";
};

class ListingOrderInstance : public Instance {
  public:
    using Instance::Instance;

    void InvokeMethod(Value& result, const Value& name, ValueList& args) override {
        if (name.view() != ListingOrderClass::kIsLess) {
            DispatchUnhandledName(*this, result, name, args);
            return;
        }
        static constexpr ArgumentSpec kTwoItems[] = {{1, kArgAny, kRequired}, {2, kArgAny, kRequired}};
        CheckArgumentList(MethodLabel(*this, "IsLess"), kTwoItems, 2, args);
        const Value left = FormOf(args[0]), right = FormOf(args[1]);
        result.AssignText(ListsBefore(left.view(), right.view()) ? "1" : "0");
    }

  private:
    static Value FormOf(const Value& item) { return item.NamesInstance() ? item.ToString() : item; }
};

template <class Type>
Type& NewInstanceOf(std::string_view className, Value& named) {
    named = NewBuiltinInstance(className);
    Instance& made = *FindInstance(named.instanceId);
    made.MarkInitializedAt(made.classObject);
    return static_cast<Type&>(made);
}

Value ListingElement(const SystemAnswer& answer, const std::string& item) {
    const ValueList initializeWith{Value(item)};
    Value element;
    switch (answer.kind) {
        case SystemAnswer::kFileSet:
            NewInstanceOf<FileClassInstance>("FILE", element).file.Initialize(initializeWith);
            break;
        case SystemAnswer::kFolderSet: {
            FolderContext& folder = NewInstanceOf<FolderContextClassInstance>("FOLDER", element).context;
            // Made while the listed folder was current, as if it had been made there.
            if (!answer.madeIn.empty()) folder.initialLocation = answer.madeIn;
            folder.Initialize(initializeWith);
            break;
        }
        case SystemAnswer::kDriveSet:
            NewInstanceOf<DriveContextClassInstance>("DRIVE", element).context.Initialize(initializeWith);
            break;
        case SystemAnswer::kNameSet:
        case SystemAnswer::kText:
            element = Value(item);
            break;
    }
    return element;
}

// The row's answer as the method's result; a name without a row goes on along the lineage.
template <class Object>
void RunSystemRow(Instance& instance, const SystemMethod<Object>* row, Object& object, Value& result,
                  const Value& name, ValueList& args) {
    if (row == nullptr) {
        DispatchUnhandledName(instance, result, name, args);
        return;
    }
    SystemAnswer answer = row->body(object, args);
    if (answer.kind == SystemAnswer::kText) {
        result = std::move(answer.text);
    } else {
        result = ListingSet(answer);
    }
}

NoState noState;

}  // namespace

Value NewListingOrder() {
    // One class object for the run, never unloaded: its count starts at 1.
    static ListingOrderClass* const orderClass = new ListingOrderClass();
    return Value(RegisterInstance(new ListingOrderInstance(orderClass)));
}

Value ListingSet(const SystemAnswer& answer) {
    Value named;
    SetClassInstance& set = NewInstanceOf<SetClassInstance>("SET", named);
    // Made after the set, so that at the end of the run the set goes first and takes its
    // ordering with it.
    set.setSetting = NewListingOrder();
    for (const std::string& item : answer.items) set.Append(ListingElement(answer, item));
    return named;
}

void FileClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    RunSystemRow(*this, FindFileMethod(name.view()), file, result, name, args);
}

template <>
void FolderContextClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    RunSystemRow<LocationContext>(*this, FindFolderContextMethod(name.view()), context, result, name, args);
}

template <>
void DriveContextClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    RunSystemRow<LocationContext>(*this, FindDriveContextMethod(name.view()), context, result, name, args);
}

void SystemClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    RunSystemRow(*this, FindSystemClassMethod(name.view()), noState, result, name, args);
}

void SystemPropertyMapClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    if (const SystemMethod<PropertyMapState>* row = FindPropertyMapMethod(name.view())) {
        if (name.view() == "INITIALIZE") {
            // A new ordering puts what the map already holds (a second INITIALIZE) in its order.
            ValueList listingOrder{NewListingOrder()};
            Value ignored;
            Comparator(ignored, listingOrder);
            Initialize(ignored, args);
        }
        PropertyMapState state{held_, className};
        RunSystemRow(*this, row, state, result, name, args);
        return;
    }
    if (AnswersItself(name.view())) {
        result = Value(this);
        return;
    }
    MapClassInstance::InvokeMethod(result, name, args);
}

void SystemPropertyMapClassInstance::StoreHook(const Value& key, const Value& value) {
    StoreVariable(held_, key, value);
}

Value SystemPropertyMapClassInstance::LookupValue(const Value& key) {
    return LookupVariable(held_, key);
}

void ClipboardClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    RunSystemRow(*this, FindClipboardMethod(name.view()), noState, result, name, args);
}
