// User classes whose methods are C++ bodies: the class framework runs them through its real
// method runner (contexts, uses, INITIALIZE marks), with the clause runner replaced by the
// test's bodies, so that lineage, initialization and lifetime rules can be checked without an
// interpreter run.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "classes/class_definition.h"
#include "classes/class_registry.h"
#include "classes/instance.h"
#include "engine/activation.h"

// What a scripted method does: it gets the running instance (null for PREINITIALIZE and
// FINALIZE) and the arguments, and answers the method's value.
using ScriptedBody = std::function<Value(Instance* self, ValueList& args)>;

class ScriptedClasses : public testing::Test {
  public:
    // "CLASS.METHOD" for every method run, in order.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }

  protected:
    void SetUp() override {
        savedRunner_ = RunMethodClauses;
        RunMethodClauses = &RunScripted;
        Log().clear();
        Bodies().clear();
    }
    void TearDown() override {
        RunMethodClauses = savedRunner_;
        Bodies().clear();
        // Classes a test left loaded go with it; their instances have gone with the test's Values.
        for (const std::string& name : made_) UserClassMap().erase(Value(name));
        EXPECT_TRUE(ActiveInstanceStack().empty());
        EXPECT_TRUE(ClassContextStack().empty());
        EXPECT_EQ(MethodContextStacks::TopClassContext(), nullptr);
        EXPECT_EQ(MethodContextStacks::TopInstanceContext(), nullptr);
    }

    // A registered user class with these methods (answering nothing unless a body is given),
    // extending `base` when there is one; its source file is "/classes/<name>.zav".
    ClassDefinition* MakeClass(const std::string& name, ClassDefinition* base,
                               const std::vector<std::string>& methods, bool explicitly = false) {
        auto made = std::make_unique<ClassDefinition>(Value(name));
        ClassDefinition* cls = made.get();
        cls->source.name = Value("/classes/" + name + ".zav");
        cls->prepared = 1;
        cls->initializeBaseExplicitly = explicitly ? 1 : 0;
        if (base) cls->SetBaseClass(base);
        int entry = 0;
        for (const std::string& method : methods) cls->methods.emplace(Value(method), entry++);
        UserClassMap()[Value(name)] = std::move(made);
        made_.push_back(name);
        return cls;
    }
    static void Body(const std::string& className, const std::string& method, ScriptedBody body) {
        Bodies()[{className, method}] = std::move(body);
    }
    static bool IsLoaded(const std::string& name) { return UserClassMap().count(Value(name)) != 0; }

  private:
    static std::map<std::pair<std::string, std::string>, ScriptedBody>& Bodies() {
        static std::map<std::pair<std::string, std::string>, ScriptedBody> bodies;
        return bodies;
    }
    static Value& RunScripted(Value& result, ClassDefinition& cls, const Value& methodName, int,
                              ValueList& args) {
        Log().push_back(cls.name.str() + "." + methodName.str());
        auto it = Bodies().find({cls.name.str(), methodName.str()});
        // The body may end the class's last use; the running method keeps the class loaded.
        if (it == Bodies().end()) {
            result = NilValue;
        } else {
            ScriptedBody body = it->second;
            result = body(CurrentInstance(), args);
        }
        return result;
    }

    MethodClauseRunner savedRunner_ = nullptr;
    std::vector<std::string> made_;
};

// A new instance of the class, named by the Value answered.
inline Value NewInstanceOf(ClassDefinition* cls) {
    return Value(CreateInstance(cls));
}

inline Instance* InstanceOf(const Value& value) {
    return FindInstance(value.instanceId);
}
