/*
 * Follows built-in classes from their class objects to instances and on to the method calls that
 * end in a body or an error. CreateInstance answers a Value that carries an instance id, and
 * FindInstance turns the id into the object on which the tests make their calls. The tests keep
 * that Value in a local for as long as they use the object. User classes come from the fixture's
 * MakeClass, with method bodies set through Body, so that derived classes can be compared with the
 * built-in ones they extend.
 */
#include <gtest/gtest.h>

#include <string>

#include "classes/builtin_class.h"
#include "classes/builtin_class_map.h"
#include "classes/builtin_dispatch.h"
#include "classes/builtin_instance_types.h"
#include "classes/instance_factory.h"
#include "collections/list_family.h"
#include "collections/map_class.h"
#include "collections/vector_family.h"
#include "scripted_classes.h"
#include "system/system_instances.h"
#include "values/exception.h"

namespace {

BuiltinClass& ClassNamed(const char* name) {
    return BuiltinClassObject(name);
}

// The error number a call ends with, or 0.
int ErrorOf(Instance& instance, const char* name, ValueList args, Value* answer = nullptr) {
    Value result;
    try {
        instance.CallMethod(result, Value(name), args, nullptr, false);
    } catch (const ExecutorException& e) {
        // The answer receives the error's text when the call fails and the result when it
        // succeeds, so the caller must look at the returned number to know which one it holds.
        if (answer) *answer = e.text;
        return e.errorNumber;
    }
    if (answer) *answer = result;
    return 0;
}

}  // namespace

class BuiltinClasses : public ScriptedClasses {};

// Here aliases are separate objects: DRIVE and DISK differ in address but share the class id and
// the method names. Each object starts with a count of 1.
TEST_F(BuiltinClasses, ThirtyNineObjectsAliasesApartEachCountedFromOne) {
    ClassMap map;
    FillBuiltinClassMap(map);
    EXPECT_EQ(map.size(), 39u);
    EXPECT_EQ(map.count(Value("BYTEFILE")), 0u);
    EXPECT_EQ(map.count(Value("COMPARATOR")), 0u);
    for (const auto& [name, cls] : map) {
        EXPECT_TRUE(cls->IsBuiltin()) << name.str();
        EXPECT_EQ(cls->name, name);
        EXPECT_EQ(cls->refcount, 1) << name.str();
        EXPECT_EQ(cls->baseClass, nullptr);
        EXPECT_EQ(cls->depth, 0);
        EXPECT_TRUE(cls->SourceName().empty());
    }
    // The cast relies on the loop above, which has checked that the map's entries are built-in.
    auto& drive = static_cast<BuiltinClass&>(*map.at(Value("DRIVE")));
    auto& disk = static_cast<BuiltinClass&>(*map.at(Value("DISK")));
    EXPECT_NE(&drive, &disk);
    EXPECT_EQ(drive.classId, disk.classId);
    EXPECT_EQ(drive.methodNames, disk.methodNames);
    EXPECT_TRUE(drive.DefinesMethod(Value("GETFOLDERS")));
    EXPECT_FALSE(drive.DefinesMethod(Value("getfolders")));
}

// C extends B and B extends LIST, so an instance of C is built as a list, while its class object
// and its name remain those of C. A lineage with no built-in class at its top gives a plain
// Instance.
TEST_F(BuiltinClasses, TheInstanceTypeComesFromTheTopOfTheLineage) {
    ClassDefinition* b = MakeClass("B", &ClassNamed("LIST"), {});
    ClassDefinition* c = MakeClass("C", b, {});
    ClassDefinition* plain = MakeClass("PLAIN", nullptr, {});
    ClassDefinition* myVector = MakeClass("MYVECTOR", &ClassNamed("VECTOR"), {});
    const Value fromC(CreateInstance(c));
    const Value fromPlain(CreateInstance(plain));
    const Value fromVector(CreateInstance(myVector));
    const Value stack(CreateInstance(&ClassNamed("STACK")));
    const Value aggregate(CreateInstance(&ClassNamed("AGGREGATE")));
    const Value map(CreateInstance(&ClassNamed("SYSTEMPROPERTYMAP")));
    Instance* list = FindInstance(fromC.instanceId);
    EXPECT_NE(dynamic_cast<ListClassInstance*>(list), nullptr);
    EXPECT_EQ(list->classObject, c);
    EXPECT_EQ(list->className.str(), "C");
    // typeid asks for the exact type. A dynamic_cast to the base Instance would succeed for the
    // derived types too and prove nothing.
    EXPECT_EQ(typeid(*FindInstance(fromPlain.instanceId)), typeid(Instance));
    EXPECT_NE(dynamic_cast<VectorClassInstance*>(FindInstance(fromVector.instanceId)), nullptr);
    EXPECT_NE(dynamic_cast<StackClassInstance*>(FindInstance(stack.instanceId)), nullptr);
    EXPECT_EQ(typeid(*FindInstance(aggregate.instanceId)), typeid(Instance));
    EXPECT_NE(dynamic_cast<SystemPropertyMapClassInstance*>(FindInstance(map.instanceId)), nullptr);
    // A built-in class's count never falls to 0 as its instances come and go.
    EXPECT_EQ(ClassNamed("STACK").refcount, 2);
}

// UnavailableClassInstance stands in where a class has no instance type, so none of the 39 objects
// may produce it.
TEST_F(BuiltinClasses, EveryClassWithAClassObjectHasAnInstanceTypeOfItsOwn) {
    ClassMap map;
    FillBuiltinClassMap(map);
    for (const auto& entry : map) {
        const std::string name = entry.first.str();
        const Value made(CreateInstance(&ClassNamed(name.c_str())));
        EXPECT_EQ(dynamic_cast<UnavailableClassInstance*>(FindInstance(made.instanceId)), nullptr) << name;
    }
}

// The two endings are called directly, without CallMethod, because a name with a working body
// would not get that far. The instance of MYMAP must report the class MAP, the built-in one that
// registers the name, and not its own class.
TEST_F(BuiltinClasses, ARegisteredNameWithoutABodyEndsWithError43NotALoop) {
    const Value map(CreateInstance(&ClassNamed("MAP")));
    const Value mine(CreateInstance(MakeClass("MYMAP", &ClassNamed("MAP"), {})));
    const Value vector(CreateInstance(&ClassNamed("VECTOR")));
    Instance& m = *FindInstance(map.instanceId);
    Instance& my = *FindInstance(mine.instanceId);
    Instance& v = *FindInstance(vector.instanceId);
    using Ending = void (*)(Instance&, Value&, const Value&, ValueList&);
    struct Case {
        Ending ending;
        Instance& instance;
        const char* name;
        int error;
        std::string answer;
    };
    const Case cases[] = {
        // A registered name whose body a build lacks names the method and the built-in class,
        // from either door, never going round the lineage again.
        {AnswerUnavailableMethod, m, "GETAT", 43, "Built-in method not available: GETAT (class MAP)"},
        {DispatchUnhandledName, m, "GETAT", 43, "Built-in method not available: GETAT (class MAP)"},
        {DispatchUnhandledName, my, "SETAT", 43, "Built-in method not available: SETAT (class MAP)"},
        // A universal name answers as the universal method until the class's own body comes.
        {AnswerUnavailableMethod, m, "TOSTRING", 0, "MAP #" + std::to_string(m.number)},
        // A name the class does not register goes on to error 54.
        {DispatchUnhandledName, m, "POP", 54, ""},
        {DispatchUnhandledName, v, "POP", 54, ""},
    };
    for (const Case& c : cases) {
        Value answer;
        ValueList none;
        // Stays 0 when the ending answers normally, as TOSTRING does.
        int error = 0;
        try {
            c.ending(c.instance, answer, Value(c.name), none);
        } catch (const ExecutorException& e) {
            error = e.errorNumber;
            answer = e.text;
        }
        EXPECT_EQ(error, c.error) << c.name;
        // An empty expected answer means that only the error number is checked.
        if (!c.answer.empty()) {
            EXPECT_EQ(answer.str(), c.answer) << c.name;
        }
    }
}

// A call tries the user class first and goes on to the built-in one for names it lacks. GETFIRST
// therefore gives "mine" and not the first element, while ADD and TOSTRING still reach the vector.
TEST_F(BuiltinClasses, AUserClassMethodComesBeforeTheBuiltInOne) {
    ClassDefinition* mine = MakeClass("MINE", &ClassNamed("VECTOR"), {"GETFIRST", "TWICE"});
    Body("MINE", "GETFIRST", [](Instance*, ValueList&) { return Value("mine"); });
    Body("MINE", "TWICE", [](Instance* self, ValueList&) {
        // The cast holds because MINE extends VECTOR, so its instances are vectors. After ADD with
        // two values the count is 2 and the answer 4.
        return Value(std::to_string(2 * static_cast<VectorClassInstance*>(self)->ElementCount()));
    });
    const Value held(CreateInstance(mine));
    Instance& instance = *FindInstance(held.instanceId);
    Value answer;
    EXPECT_EQ(ErrorOf(instance, "ADD", {Value("a"), Value("b")}), 0);
    EXPECT_EQ(ErrorOf(instance, "GETFIRST", {}, &answer), 0);
    EXPECT_EQ(answer.str(), "mine");
    EXPECT_EQ(ErrorOf(instance, "TWICE", {}, &answer), 0);
    EXPECT_EQ(answer.str(), "4");
    EXPECT_EQ(ErrorOf(instance, "TOSTRING", {}, &answer), 0);
    EXPECT_EQ(answer.str(), "a,b");
    // Argument labels name the instance's class.
    EXPECT_EQ(ErrorOf(instance, "GETAT", {}, &answer), 40);
    EXPECT_NE(answer.str().find("MINE^GetAt"), std::string::npos) << answer.str();
}

TEST_F(BuiltinClasses, InternalCreationsTakeTheBuiltInClassObjectItself) {
    // A user class registered under a built-in name, as a class file of that name would be.
    MakeClass("VECTOR", nullptr, {});
    // If the class were looked up by name among the registered ones, the user class without a base
    // would be found, the instance would be a plain Instance and the cast below would give null.
    const Value made = NewBuiltinInstance("VECTOR");
    Instance* instance = FindInstance(made.instanceId);
    EXPECT_NE(dynamic_cast<VectorClassInstance*>(instance), nullptr);
    EXPECT_TRUE(instance->classObject->IsBuiltin());
}
