// What the tests of the file, folder, drive and system classes share: calling a method by name
// as the class's dispatcher would, and a scratch folder that is the current folder while the
// test runs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/folders.h"
#include "platform/paths.h"
#include "scratch_folder.h"
#include "system/system_methods.h"
#include "values/exception.h"
#include "values/value.h"

inline ValueList Arguments(const std::vector<std::string>& args) {
    ValueList list;
    for (const std::string& a : args) list.push_back(Value(a));
    return list;
}

// The answer of the named method, which the table must hold.
template <class Object>
SystemAnswer Call(const SystemMethod<Object>* (*find)(std::string_view), Object& object,
                  std::string_view name, const std::vector<std::string>& args = {}) {
    const SystemMethod<Object>* row = find(name);
    EXPECT_NE(row, nullptr) << name;
    if (row == nullptr) return SystemAnswer();
    return row->body(object, Arguments(args));
}

// The error text of a call that must fail with an incorrect call to the method.
template <class Object>
std::string ArgumentErrorOf(const SystemMethod<Object>* (*find)(std::string_view), Object& object,
                            std::string_view name, const std::vector<std::string>& args) {
    try {
        Call(find, object, name, args);
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.category, kConditionSyntax) << name;
        EXPECT_EQ(e.errorNumber, kErrorIncorrectCall) << name;
        return e.text.str();
    }
    ADD_FAILURE() << name << " raised nothing";
    return std::string();
}

// A scratch folder that is the current folder for the fixture's life; the folder current before
// is current again afterwards.
class InScratchFolder : public ::testing::Test {
  protected:
    InScratchFolder() : before_(platform::CurrentFolder()) { platform::ChangeFolder(scratch.path().c_str()); }
    ~InScratchFolder() override { platform::ChangeFolder(before_.c_str()); }

    std::string Here() const { return platform::CurrentFolder(); }

    ScratchFolder scratch;

  private:
    std::string before_;
};
