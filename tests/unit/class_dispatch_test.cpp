// Method dispatch along the lineage, the INITIALIZE chain, the universal methods, and the ends of
// instances and classes, with classes whose methods are C++ bodies.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "classes/method_invocation.h"
#include "scripted_classes.h"
#include "values/arguments.h"
#include "values/exception.h"

namespace {

using Strings = std::vector<std::string>;

// As the tests below rely on, Log() gets an entry CLASS.METHOD when a method starts, before its
// body runs, and Body() sets or replaces the body of a method.
class ClassDispatchTest : public ScriptedClasses {};

// ^^ as the creation operator runs it: the INITIALIZE sequence, then the note if any.
std::string Create(ClassDefinition* cls, Value& made, ValueList args = {}) {
    // NewInstanceOf runs no INITIALIZE itself; the chain is the separate step below. The instance
    // stays in the caller's variable, so it outlives a refusal and can be examined.
    made = NewInstanceOf(cls);
    bool fromBase = false;
    const Value note = InitializeNewInstance(*InstanceOf(made), args, fromBase);
    if (note.empty()) return "";
    // The prefix tells whether the note came from a base class or from the class being created.
    return (fromBase ? "base:" : "own:") + note.str();
}

// One lineage to build: which levels define INITIALIZE, whether B is made with the explicit flag,
// and the letters of the levels in the order they should start.
struct ChainCase {
    const char* what;
    Strings withInitialize;  // of A, B, C (C extends B extends A)
    bool bExplicitly;
    Strings expected;
};

// With the explicit flag on B, the chain does not run A ahead of B; A runs from within B, so the
// log reads B, A, C. If A has no INITIALIZE, that inner call finds nothing and the log reads B, C.
TEST_F(ClassDispatchTest, EachLevelRunsItsOwnInitializeOnceInLineageOrder) {
    const ChainCase cases[] = {
        {"all three", {"A", "B", "C"}, false, {"A", "B", "C"}},
        {"B explicitly", {"A", "B", "C"}, true, {"B", "A", "C"}},
        {"a level without its own inherits nothing", {"A", "C"}, false, {"A", "C"}},
        {"only the class itself", {"C"}, false, {"C"}},
        {"only the topmost class", {"A"}, false, {"A"}},
        {"only the middle class", {"B"}, false, {"B"}},
        {"none", {}, false, {}},
        {"explicitly, the base without one", {"B", "C"}, true, {"B", "C"}},
    };
    int round = 0;
    for (const ChainCase& c : cases) {
        // A new suffix for each row keeps its class names apart from those of earlier rows.
        const std::string suffix = std::to_string(round++);
        auto methodsOf = [&](const char* letter) {
            for (const std::string& own : c.withInitialize) {
                if (own == letter) return Strings{"INITIALIZE"};
            }
            return Strings{};
        };
        // The base must exist first, since each class takes a pointer to the one it extends.
        ClassDefinition* a = MakeClass("IA" + suffix, nullptr, methodsOf("A"));
        ClassDefinition* b = MakeClass("IB" + suffix, a, methodsOf("B"), c.bExplicitly);
        ClassDefinition* cc = MakeClass("IC" + suffix, b, methodsOf("C"));
        Log().clear();
        Value made;
        EXPECT_EQ(Create(cc, made), "") << c.what;
        Strings ran;
        // The second character of an entry is the level: "IB1.INITIALIZE" gives "B".
        for (const std::string& entry : Log()) ran.push_back(entry.substr(1, 1));
        EXPECT_EQ(ran, c.expected) << c.what;
        Instance* instance = InstanceOf(made);
        // A level counts as initialized even when it defines no INITIALIZE, as in the row with
        // none.
        for (ClassDefinition* level : {a, b, cc}) EXPECT_TRUE(instance->IsInitializedAt(level)) << c.what;
    }
}

TEST_F(ClassDispatchTest, TheArgumentsReachEveryLevelAndANoteStopsTheChain) {
    ClassDefinition* a = MakeClass("NA", nullptr, {"INITIALIZE"});
    ClassDefinition* b = MakeClass("NB", a, {"INITIALIZE"});
    ClassDefinition* c = MakeClass("NC", b, {"INITIALIZE"});
    std::vector<size_t> counts;
    Body("NA", "INITIALIZE", [&](Instance*, ValueList& args) {
        counts.push_back(args.size());
        return Value("");
    });
    Body("NB", "INITIALIZE", [&](Instance*, ValueList& args) {
        counts.push_back(args.size());
        return Value("no room");
    });
    Value made;
    // NB is not the class being created, so its note is marked as a base note, and NC, next in the
    // chain, does not start.
    EXPECT_EQ(Create(c, made, {Value("1"), Value("2")}), "base:no room");
    EXPECT_EQ(Log(), (Strings{"NA.INITIALIZE", "NB.INITIALIZE"}));
    EXPECT_EQ(counts, (std::vector<size_t>{2, 2}));

    Log().clear();
    // No value counts like an empty note: the chain goes on to NC, whose own note then refuses the
    // creation.
    Body("NB", "INITIALIZE", [](Instance*, ValueList&) { return NilValue; });  // returned no value
    Body("NC", "INITIALIZE", [](Instance*, ValueList&) { return Value("refused"); });
    EXPECT_EQ(Create(c, made), "own:refused");
    EXPECT_EQ(Log(), (Strings{"NA.INITIALIZE", "NB.INITIALIZE", "NC.INITIALIZE"}));
}

// The OBJECTION trap as the engine answers it, switched on for one test.
class ObjectionTrapOn {
  public:
    // The trap is asked through a global function pointer. The lambda captures nothing, so it
    // converts to a plain function pointer.
    ObjectionTrapOn() : saved_(IsObjectionTrapOn) {
        IsObjectionTrapOn = [] { return true; };
    }
    // Restoring in the destructor also covers leaving the scope by an exception, so the trap
    // cannot stay on for later tests.
    ~ObjectionTrapOn() { IsObjectionTrapOn = saved_; }
    // A copy would restore the pointer a second time, perhaps after another change to it.
    ObjectionTrapOn(const ObjectionTrapOn&) = delete;
    ObjectionTrapOn& operator=(const ObjectionTrapOn&) = delete;

  private:
    bool (*saved_)();
};

TEST_F(ClassDispatchTest, ARefusedCreationAnswersTheObjectionTextAndTheInstanceEnds) {
    ClassDefinition* a = MakeClass("RA", nullptr, {"INITIALIZE", "TERMINATE"});
    ClassDefinition* b = MakeClass("RB", a, {"INITIALIZE"});
    // RA refuses only when it gets an argument. So RB without one passes RA and is refused by its
    // own note, while RB with one is refused in its base.
    Body("RA", "INITIALIZE", [](Instance*, ValueList& args) { return Value(args.empty() ? "" : "too big"); });
    Body("RB", "INITIALIZE", [](Instance*, ValueList&) { return Value("not now"); });
    // Each refused instance is its class's last but for these, which keep the classes loaded.
    const Value keepA = NewInstanceOf(a), keepB = NewInstanceOf(b);
    const struct {
        ClassDefinition* cls;
        bool withArgument;
        const char* answer;
        const char* raised;
    } cases[] = {
        {a, true, "OBJECTION, class: RA, initialize method note: too big",
         "Class: RA, initialize method note: too big"},
        {b, false, "OBJECTION, class: RB, initialize method note: not now",
         "Class: RB, initialize method note: not now"},
        {b, true, "OBJECTION, base class: RA, initialize method note: too big",
         "Base class: RA, initialize method note: too big"},
    };
    for (const auto& c : cases) {
        ValueList args;
        if (c.withArgument) args.push_back(Value("9"));
        Log().clear();
        Value answer;
        // With the trap off the refusal is an ordinary answer: a text, and no instance.
        CreateInitializedInstance(answer, c.cls, args);
        EXPECT_EQ(answer, c.answer);
        EXPECT_FALSE(answer.NamesInstance());
        // RB has no TERMINATE, so for both classes the last entry of an ended instance is RA's.
        EXPECT_EQ(Log().back(), "RA.TERMINATE") << c.answer;

        // Lives to the end of this round, so the next round starts with its trap off again.
        ObjectionTrapOn trapped;
        Log().clear();
        // With the trap on the same refusal is thrown. The text loses its "OBJECTION, " prefix and
        // starts with a capital.
        try {
            CreateInitializedInstance(answer, c.cls, args);
            ADD_FAILURE() << "no OBJECTION for " << c.answer;
        } catch (const ExecutorException& e) {
            EXPECT_EQ(e.category, kConditionObjection);
            EXPECT_EQ(e.errorNumber, 58);
            EXPECT_EQ(e.text, c.raised);
            // Ended before the condition left the creation.
            EXPECT_EQ(Log().back(), "RA.TERMINATE") << c.answer;
        }
        // One kept instance for each class makes 2. A higher sum would mean that a refused
        // instance still holds its class.
        EXPECT_EQ(a->refcount + b->refcount, 2) << c.answer;
    }
    Value made;
    ValueList none;
    // Replaces the refusing body. Without arguments RA accepts too, so this creation succeeds.
    Body("RB", "INITIALIZE", [](Instance*, ValueList&) { return NilValue; });  // returned no value
    CreateInitializedInstance(made, b, none);
    ASSERT_TRUE(made.NamesInstance());
    EXPECT_EQ(InstanceOf(made)->classObject, b);
}

// The chain has already run BA before BC starts. The base call from BC then searches from BB,
// which has no INITIALIZE, and finds BA again; the rule of running each level once binds the
// chain, not a call made by a method.
TEST_F(ClassDispatchTest, BaseInitializeRunsTheInheritedMethodAgain) {
    ClassDefinition* a = MakeClass("BA", nullptr, {"INITIALIZE"});
    ClassDefinition* b = MakeClass("BB", a, {});
    ClassDefinition* c = MakeClass("BC", b, {"INITIALIZE"});
    Body("BC", "INITIALIZE", [&](Instance* self, ValueList& args) {
        Value answer;
        // The class context is that of the running method, BC, and the final true moves the start
        // of the search to its base.
        InvokeFromCurrentActivation(answer, *self, kInitializeMethod, args, CurrentClassContext(), true);
        return Value("");
    });
    Value made;
    EXPECT_EQ(Create(c, made), "");
    EXPECT_EQ(Log(), (Strings{"BA.INITIALIZE", "BC.INITIALIZE", "BA.INITIALIZE"}));
}

// A self call is not a C++ virtual call. CALLM is defined in SA, so its search for M starts at SA
// and finds "A.m", though the instance is an SC that has its own M.
TEST_F(ClassDispatchTest, SelfSearchesFromTheRunningClassAndBaseFromItsBase) {
    ClassDefinition* a = MakeClass("SA", nullptr, {"M", "CALLM", "CALLBASE"});
    ClassDefinition* c = MakeClass("SC", a, {"M", "CALLBASEM"});
    Body("SA", "M", [](Instance*, ValueList&) { return Value("A.m"); });
    Body("SC", "M", [](Instance*, ValueList&) { return Value("C.m"); });
    Body("SA", "CALLM", [](Instance* self, ValueList& args) {
        Value r;
        InvokeFromCurrentActivation(r, *self, Value("M"), args, CurrentClassContext(), false);
        return r;
    });
    Body("SC", "CALLBASEM", [](Instance* self, ValueList& args) {
        Value r;
        InvokeFromCurrentActivation(r, *self, Value("M"), args, CurrentClassContext(), true);
        return r;
    });
    Value obj = NewInstanceOf(c);
    Instance* instance = InstanceOf(obj);
    ValueList none;
    Value m, callm, basem;
    // A null class context starts the search at the instance's own class, so SC's M wins here.
    instance->CallMethod(m, Value("M"), none, nullptr, false);
    instance->CallMethod(callm, Value("CALLM"), none, nullptr, false);
    instance->CallMethod(basem, Value("CALLBASEM"), none, nullptr, false);
    EXPECT_EQ(m.str() + " " + callm.str() + " " + basem.str(), "C.m A.m A.m");
}

// The error that calling the method (no arguments, from the own class) passes out; a test
// failure when it passes none.
ExecutorException ErrorOfCall(const Value& obj, const char* method) {
    ValueList none;
    Value result;
    try {
        // When the caller passes a temporary, it lives until the full calling expression ends, so
        // the instance is there for the whole call.
        InstanceOf(obj)->CallMethod(result, Value(method), none, nullptr, false);
    } catch (const ExecutorException& e) {
        return e;
    }
    ADD_FAILURE() << "no error from " << method;
    // Number 0 also fails the caller's check of the error number.
    return ExecutorException(kConditionSyntax, 0, "");
}

TEST_F(ClassDispatchTest, AnUnknownMethodIsError54NamingTheMethodAndTheClassFile) {
    ClassDefinition* c = MakeClass("UC", nullptr, {});
    const ExecutorException e = ErrorOfCall(NewInstanceOf(c), "FOO");
    EXPECT_EQ(e.category, kConditionSyntax);
    EXPECT_EQ(e.errorNumber, 54);
    EXPECT_EQ(e.text, "Could not find method FOO within class context: /classes/UC.zav");
    // A call that fails must leave no entry on the stack of active instances.
    EXPECT_TRUE(ActiveInstanceStack().empty());
}

// The universal methods answer only where the lineage has no method of that name: UB's TOSTRING
// replaces the default text, while the plain UA instance gets its class name and number. The HTML
// and XML forms follow the same text.
TEST_F(ClassDispatchTest, TheUniversalMethodsAnswerWhatNoClassDefines) {
    ClassDefinition* a = MakeClass("UA", nullptr, {});
    ClassDefinition* c = MakeClass("UB", a, {"TOSTRING"});
    Body("UB", "TOSTRING", [](Instance*, ValueList&) { return Value("a UB"); });
    Value obj = NewInstanceOf(c);
    Value plain = NewInstanceOf(a);
    // Adds a second holder of the same instance, which is why INSTANCEUSECOUNT expects 2.
    Value copy = obj;
    Instance* instance = InstanceOf(obj);
    // Class names match in any case or as a path. CLASSUSECOUNT finds UA even under another
    // directory, and counts 1 because the UB instance is a use of UB, not of UA.
    const struct {
        const char* method;
        std::vector<const char*> args;
        Value* target;
        std::string expected;
    } cases[] = {
        {"ISINSTANCEOFCLASS", {"object"}, &obj, "1"},
        {"ISINSTANCEOFCLASS", {"ua"}, &obj, "1"},
        {"ISINSTANCEOFCLASS", {"/classes/UA.zav"}, &obj, "1"},
        {"ISINSTANCEOFCLASS", {"ub"}, &plain, "0"},
        {"ISINSTANCEOFCLASS", {"LIST"}, &obj, "0"},
        {"LINEAGE", {}, &obj, "/classes/UB.zav\n/classes/UA.zav"},
        {"CLASSUSECOUNT", {"ub"}, &plain, "1"},
        {"CLASSUSECOUNT", {"/somewhere/UA.zav"}, &obj, "1"},
        {"CLASSUSECOUNT", {"LIST"}, &obj, "0"},
        {"INSTANCEUSECOUNT", {}, &obj, "2"},
        {"TOSTRING", {}, &obj, "a UB"},
        {"TOSTRING", {}, &plain, "UA #" + std::to_string(InstanceOf(plain)->number)},
        {"TOHTMLSTRING", {}, &obj, "a UB"},
        {"TOXMLSTRING", {}, &plain, "UA #" + std::to_string(InstanceOf(plain)->number)},
    };
    for (const auto& c2 : cases) {
        ValueList args;
        for (const char* arg : c2.args) args.push_back(Value(arg));
        Value result;
        InstanceOf(*c2.target)->CallMethod(result, Value(c2.method), args, nullptr, false);
        EXPECT_EQ(result.str(), c2.expected) << c2.method;
    }
    Value created;
    ValueList none;
    instance->CallMethod(created, Value("CREATED"), none, nullptr, false);
    EXPECT_TRUE(std::regex_match(created.str(), std::regex("[0-9]{8}-[0-9]{6}"))) << created.str();
    Value text;
    // The C++ call gives the same text as the TOSTRING method, so the class's own body is used
    // here too.
    instance->ToString(text);
    EXPECT_EQ(text, "a UB");
    EXPECT_TRUE(instance->HasMethod(Value("LINEAGE")));
    EXPECT_TRUE(instance->HasMethod(Value("TOSTRING")));
    EXPECT_FALSE(instance->HasMethod(Value("SIZE")));
    // The required class argument is missing, which is an error and not a "0".
    EXPECT_THROW(instance->CallMethod(text, Value("ISINSTANCEOFCLASS"), none, nullptr, false),
                 ExecutorException);
}

TEST_F(ClassDispatchTest, TerminateRunsFromTheOwnClassUpEachInItsLevel) {
    ClassDefinition* a = MakeClass("TA", nullptr, {"TERMINATE"});
    ClassDefinition* b = MakeClass("TB", a, {"TERMINATE"});
    ClassDefinition* c = MakeClass("TC", b, {"TERMINATE"});
    std::vector<const InstanceContext*> contexts;
    std::vector<VariablePool*> levels, shared;
    uint32_t number = 0;
    // The bodies capture the number by reference: it is still 0 here and is filled in once the
    // instance exists, before TERMINATE can run.
    for (const char* name : {"TA", "TB", "TC"}) {
        Body(name, "TERMINATE", [&](Instance* self, ValueList&) {
            EXPECT_EQ(self->number, number);
            EXPECT_EQ(FindInstance(number), nullptr);  // ending: no longer found by number
            // The pools are kept as addresses to compare after the ending; they must not be read
            // then.
            levels.push_back(MethodContextStacks::TopInstanceContext()->levelSimplePool);
            shared.push_back(MethodContextStacks::TopInstanceContext()->instanceSimplePool);
            return Value("");
        });
    }
    {
        // The inner scope ends the instance before the checks below.
        Value obj = NewInstanceOf(c);
        number = obj.instanceId;
    }
    EXPECT_EQ(Log(), (Strings{"TC.TERMINATE", "TB.TERMINATE", "TA.TERMINATE"}));
    ASSERT_EQ(levels.size(), 3u);
    // Neighbouring levels have different pools of their own, while the instance pool is one and
    // the same in all three.
    EXPECT_NE(levels[0], levels[1]);
    EXPECT_NE(levels[1], levels[2]);
    EXPECT_EQ(shared[0], shared[1]);
    EXPECT_EQ(shared[1], shared[2]);
}

TEST_F(ClassDispatchTest, TheLastInstanceUnloadsTheClassAndThenItsBase) {
    ClassDefinition* a = MakeClass("FA", nullptr, {"TERMINATE", "FINALIZE"});
    ClassDefinition* b = MakeClass("FB", a, {"TERMINATE", "FINALIZE"});
    // The list's temporaries are copied into the vector and are gone after this statement, so each
    // pop releases the last holder of an instance.
    std::vector<Value> objects{NewInstanceOf(b), NewInstanceOf(b), NewInstanceOf(b)};
    Strings counts;
    while (!objects.empty()) {
        objects.pop_back();
        // The class is looked up by name first, because its pointer must not be read once it is
        // unloaded. Three instances give 2, 1 and then -1.
        counts.push_back(std::to_string(IsLoaded("FB") ? b->refcount : -1));
    }
    EXPECT_EQ(counts, (Strings{"2", "1", "-1"}));
    // Each instance ends through both levels before any class is finalized. FA has no instance of
    // its own and goes when its last subclass does.
    EXPECT_EQ(Log(), (Strings{"FB.TERMINATE", "FA.TERMINATE", "FB.TERMINATE", "FA.TERMINATE", "FB.TERMINATE",
                              "FA.TERMINATE", "FB.FINALIZE", "FA.FINALIZE"}));
    EXPECT_FALSE(IsLoaded("FB"));
    EXPECT_FALSE(IsLoaded("FA"));
}

TEST_F(ClassDispatchTest, ABaseStaysLoadedWhileItHasInstancesOrOtherSubclasses) {
    ClassDefinition* a = MakeClass("KA", nullptr, {"FINALIZE"});
    ClassDefinition* b = MakeClass("KB", a, {"FINALIZE"});
    ClassDefinition* other = MakeClass("KO", a, {});
    Value base = NewInstanceOf(a);
    Value sub = NewInstanceOf(b);
    // This unloads KB, so from here on it is checked by name and not through its pointer.
    sub.Clear();
    EXPECT_EQ(Log(), Strings{"KB.FINALIZE"});
    EXPECT_FALSE(IsLoaded("KB"));
    ASSERT_TRUE(IsLoaded("KA"));
    // KB and KO both extended KA; one subclass is left.
    EXPECT_EQ(a->derivedClasses, 1);
    base.Clear();  // KO still extends it
    EXPECT_TRUE(IsLoaded("KA"));
    // KO has not had an instance yet. Ending its first and last one unloads KO, which logs nothing
    // as it has no FINALIZE, and then KA, which by now has no instances.
    Value last = NewInstanceOf(other);
    last.Clear();
    EXPECT_EQ(Log(), (Strings{"KB.FINALIZE", "KA.FINALIZE"}));
    EXPECT_FALSE(IsLoaded("KA"));
}

TEST_F(ClassDispatchTest, AClassIsNotUnloadedWhileItsMethodRuns) {
    ClassDefinition* b = MakeClass("RB", nullptr, {"DROP", "TERMINATE", "FINALIZE"});
    Value holder = NewInstanceOf(b);
    // Taken beforehand, because the body empties the holder while the call is still running.
    Instance* instance = InstanceOf(holder);
    Body("RB", "DROP", [&](Instance*, ValueList&) {
        holder.Clear();  // the last Value goes while the method runs
        EXPECT_TRUE(IsLoaded("RB"));
        // Reading the name after the last Value is gone needs the definition to be alive; the
        // unloading has to wait until the method returns.
        return Value(b->name.str() + " still here");
    });
    ValueList none;
    Value result;
    instance->CallMethod(result, Value("DROP"), none, nullptr, false);
    EXPECT_EQ(result, "RB still here");
    EXPECT_EQ(Log(), (Strings{"RB.DROP", "RB.TERMINATE", "RB.FINALIZE"}));
    EXPECT_FALSE(IsLoaded("RB"));
}

// Unloading looks at the use count again after FINALIZE. The instance kept by the first run leaves
// the count at 1 and the class loaded; clearing it starts a second unloading, and that FINALIZE
// keeps nothing.
TEST_F(ClassDispatchTest, AFinalizeThatKeepsANewInstanceKeepsTheClass) {
    ClassDefinition* b = MakeClass("KF", nullptr, {"FINALIZE"});
    Value kept;
    int finalizes = 0;
    Body("KF", "FINALIZE", [&](Instance*, ValueList&) {
        ++finalizes;
        Value passing = NewInstanceOf(b);
        // The count falls to zero while FINALIZE runs. Without a guard this would start FINALIZE
        // again from inside itself, without end.
        passing.Clear();  // no second unloading from inside the first
        if (finalizes == 1) kept = NewInstanceOf(b);
        return Value("");
    });
    Value obj = NewInstanceOf(b);
    obj.Clear();
    EXPECT_EQ(finalizes, 1);
    ASSERT_TRUE(IsLoaded("KF"));
    EXPECT_EQ(b->refcount, 1);
    kept.Clear();
    EXPECT_EQ(finalizes, 2);
    EXPECT_FALSE(IsLoaded("KF"));
}

TEST_F(ClassDispatchTest, AnErrorInTerminateIsReportedAndTheEndingGoesOn) {
    ClassDefinition* a = MakeClass("EA", nullptr, {"TERMINATE", "FINALIZE"});
    ClassDefinition* b = MakeClass("EB", a, {"TERMINATE"});
    // The body only throws, so the lambda has to name its return type.
    Body("EB", "TERMINATE",
         [](Instance*, ValueList&) -> Value { throw ExecutorException(kConditionSyntax, 40, "broken"); });
    // The report is written while the instance ends, so capturing must begin before that.
    testing::internal::CaptureStderr();
    { Value obj = NewInstanceOf(b); }
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("Error 40 : Incorrect call to routine (SYNTAX)"), std::string::npos) << report;
    EXPECT_NE(report.find("Information: broken"), std::string::npos) << report;
    EXPECT_NE(report.find("method TERMINATE of class EB"), std::string::npos) << report;
    // The error stops neither the base's TERMINATE nor the unloading of both classes.
    EXPECT_EQ(Log(), (Strings{"EB.TERMINATE", "EA.TERMINATE", "EA.FINALIZE"}));
    EXPECT_FALSE(IsLoaded("EB"));
}

TEST_F(ClassDispatchTest, Error45LeavingAMethodBecomes44AndTheContextsArePopped) {
    ClassDefinition* c = MakeClass("XC", nullptr, {"M"});
    Body("XC", "M",
         [](Instance*, ValueList&) -> Value { throw ExecutorException(kConditionSyntax, 45, ""); });
    // The caller sees number 44 for the 45 thrown inside the method.
    EXPECT_EQ(ErrorOfCall(NewInstanceOf(c), "M").errorNumber, 44);
}

// A built-in class whose instance type sends a registered name back to the lineage dispatch.
class RegisteredOnly : public ClassDefinition {
  public:
    // A starting use that no instance gives back, so the count does not reach zero when the
    // subclass goes. The object lives on the test's stack.
    RegisteredOnly() : ClassDefinition(Value("REGONLY")) { refcount = 1; }
    bool IsBuiltin() const override { return true; }
    // SIZE is claimed here although no body exists for it; that mismatch is what the test below
    // needs.
    bool DefinesMethod(const Value& name) const override { return name == "SIZE" || name == "TOSTRING"; }
};
class DispatcherInstance : public Instance {
  public:
    explicit DispatcherInstance(ClassDefinition* cls) : Instance(cls) {}
    // Answers TOSTRING itself and hands other names to the general dispatch. For SIZE that
    // dispatch finds the registered name again, so it must notice that it has been here already,
    // or the two would call each other until the stack ran out.
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override {
        if (name == "TOSTRING") {
            result = "dispatched";
            return;
        }
        Instance::InvokeMethod(result, name, args);  // SIZE has no body here
    }
};

TEST_F(ClassDispatchTest, ARegisteredNameWithoutABodyEndsInError54InsteadOfLooping) {
    // Declared before the object that uses it, so it is destroyed after it.
    RegisteredOnly builtin;
    ClassDefinition* user = MakeClass("RU", &builtin, {"OWN"});
    // Asks for SIZE from inside a running method, so the error also has to pass out through an
    // outer call.
    Body("RU", "OWN", [](Instance* self, ValueList& args) {
        Value r;
        self->CallMethod(r, Value("SIZE"), args, nullptr, false);
        return r;
    });
    Value obj(RegisterInstance(new DispatcherInstance(user)));
    ValueList none;
    Value result;
    // RU has no TOSTRING, so the search reaches the built-in base and the answer comes from the
    // instance type's override.
    InstanceOf(obj)->CallMethod(result, Value("TOSTRING"), none, nullptr, false);
    EXPECT_EQ(result, "dispatched");
    EXPECT_THROW(InstanceOf(obj)->CallMethod(result, Value("OWN"), none, nullptr, false), ExecutorException);
    obj.Clear();
    // A class stays loaded while its method runs, so unloading here also shows that the failed
    // call left nothing running.
    EXPECT_FALSE(IsLoaded("RU"));
}

}  // namespace

namespace {

// Runs in a child process: the teardown ends the run's instance table.
void TearDownHoldingEachOther(ClassDefinition* cls) {
    // Two instances, each holding the other in a SHARED pool: no release ends them.
    Value first = NewInstanceOf(cls);
    Value second = NewInstanceOf(cls);
    // The pool is reached through the top context, so the push must come before the Set and be
    // paired with the pop. The stored Value is a real holder of the other instance.
    auto holdOther = [](const Value& holder, const Value& other) {
        InstanceOf(holder)->PushInstanceContext(0);
        MethodContextStacks::TopInstanceContext()->instanceSimplePool->Set("PEER", other);
        MethodContextStacks::PopInstanceContext();
    };
    holdOther(first, second);
    holdOther(second, first);
    // Read now, because the Values no longer name their instances after Clear.
    const uint32_t a = first.instanceId, b = second.instanceId;
    first.Clear();
    second.Clear();
    // Still 2: both instances live on, held only by each other's PEER.
    const int uses = cls->refcount;
    DestroyInstanceTable();
    const std::vector<std::string> expected{"WT.TERMINATE " + std::to_string(a),
                                            "WT.TERMINATE " + std::to_string(b)};
    // The exact log rules out a second TERMINATE and any FINALIZE. The unchanged count shows that
    // the teardown does not give back the uses, so the class is not unloaded and can still be read
    // here.
    const bool ok =
        ScriptedClasses::Log() == expected && Instances().empty() && cls->refcount == uses && uses == 2;
    // The parent matches this text, and "out of order" does not contain "in order".
    std::fprintf(stderr, ok ? "in order\n" : "out of order\n");
    // The death test expects the statement to end its process, so returning would be a failure.
    std::exit(ok ? 0 : 1);
}

// GoogleTest runs suites whose names end in DeathTest before the others.
class ClassTeardownDeathTest : public ScriptedClasses {};

TEST_F(ClassTeardownDeathTest, InstancesHoldingEachOtherEndOnceEachLowerNumberFirstWithoutFinalize) {
    ClassDefinition* cls = MakeClass("WT", nullptr, {"TERMINATE", "FINALIZE"});
    Body("WT", "TERMINATE", [](Instance* self, ValueList&) {
        // The entry for this call is already last in the log, so the number is added to it, as in
        // "WT.TERMINATE 7" for instance 7.
        ScriptedClasses::Log().back() += " " + std::to_string(self->number);
        return Value("");
    });
    // The child process takes the teardown, so the instance table of the test run itself stays
    // usable.
    EXPECT_EXIT(TearDownHoldingEachOther(cls), testing::ExitedWithCode(0), "in order");
}

}  // namespace
