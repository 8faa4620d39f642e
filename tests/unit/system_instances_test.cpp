/*
 * Drives the file, folder, drive and system classes the way a program would: an instance is
 * created, initialized and then called by method name. Listings come back as a value naming a set
 * instance, whose elements are instances themselves, so helpers unwrap the set and compare the
 * elements' texts. The current folder is state shared by the whole process, and folder objects may
 * change it, so several tests check where they stand after a call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes/builtin_class.h"
#include "collections/ordered_families.h"
#include "system/system_instances.h"
#include "system_test_support.h"
#include "values/exception.h"

namespace {

// A new instance of the built-in class, its INITIALIZE run with the arguments.
Value Made(const char* className, const std::vector<std::string>& args) {
    // Creating and initializing are separate steps. The value carries only an instance id, through
    // which the object is found again for the call.
    const Value made(CreateInstance(&BuiltinClassObject(className)));
    Value note;
    ValueList list = Arguments(args);
    FindInstance(made.instanceId)->CallMethod(note, Value("INITIALIZE"), list, nullptr, false);
    // A successful INITIALIZE leaves the result empty, so any text here is shown as the reason for
    // the failure.
    EXPECT_TRUE(note.empty()) << note.str();
    return made;
}

Value Answer(const Value& instance, const char* method, const std::vector<std::string>& args = {}) {
    Value result;
    ValueList list = Arguments(args);
    FindInstance(instance.instanceId)->CallMethod(result, Value(method), list, nullptr, false);
    return result;
}

SetClassInstance& SetNamed(const Value& answer) {
    EXPECT_TRUE(answer.NamesInstance()) << answer.str();
    // Casting to a reference throws std::bad_cast if the named instance is not a set, so a wrong
    // kind of answer ends the test instead of being read as one.
    return dynamic_cast<SetClassInstance&>(*FindInstance(answer.instanceId));
}

// The TOSTRING texts of the set's elements, in the set's order, each an instance of the class.
std::vector<std::string> Listed(const Value& answer, const char* elementClass) {
    std::vector<std::string> texts;
    for (const Value& element : SetNamed(answer).elements()) {
        Value isOne;
        // The class is checked for each element because the text alone cannot tell a FILE from a
        // FOLDER or a plain string holding the same path.
        Instance::IsInstanceOf(isOne, FindInstance(element.instanceId), Value(elementClass));
        EXPECT_EQ(isOne.str(), "1") << element.str();
        texts.push_back(element.ToString().str());
    }
    return texts;
}

}  // namespace

class SystemInstances : public InScratchFolder {
  protected:
    SystemInstances() {
        // The twins that differ only in case need a file system that tells them apart. The dot
        // names are there to be left out of the listings.
        for (const char* name : {"b.txt", "A.txt", "a.txt", "README", "ReadMe", ".dot"}) scratch.Write(name, "x");
        for (const char* name : {"sub", "Sub", ".hidden"}) scratch.MakeFolder(name);
        here = Here();
    }
    std::vector<std::string> InHere(const std::vector<std::string>& names) const {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(here + "/" + name);
        return paths;
    }

    std::string here;
};

TEST_F(SystemInstances, ListingsAreSetsInCaseInsensitiveOrderThatKeepCaseTwins) {
    const Value folder = Made("FOLDER", {"."});
    // ".dot" is missing from the result, and "A.txt" precedes its twin because upper-case letters
    // have the lower byte values.
    EXPECT_EQ(Listed(Answer(folder, "GETFILES"), "FILE"),
              InHere({"A.txt", "a.txt", "b.txt", "README", "ReadMe"}));
    // The pattern's letters match either case.
    EXPECT_EQ(Listed(Answer(folder, "GETFILES", {"*.TXT"}), "FILE"), InHere({"A.txt", "a.txt", "b.txt"}));
    EXPECT_EQ(Listed(Answer(folder, "GETSUBFOLDERS"), "FOLDER"), InHere({"Sub", "sub"}));
    // Listing may enter the folder to read it, but must come back to where the caller stood.
    EXPECT_EQ(Here(), here);
    // Another context's folders, listed from inside a context that stays in its folder.
    const Value context = Made("FOLDERCONTEXT", {"sub"});
    EXPECT_EQ(Here(), here + "/sub");
    // The context has entered "sub" and stays there, so its listing covers that empty folder and
    // not the siblings in the parent.
    EXPECT_TRUE(Listed(Answer(context, "GETSUBFOLDERS"), "FOLDER").empty());
    EXPECT_EQ(Here(), here + "/sub");
}

TEST_F(SystemInstances, WhatIsAddedLaterTakesTheListingOrderToo) {
    const Value files = Answer(Made("FOLDER", {"."}), "GETFILES", {"*.txt"});
    SetClassInstance& set = SetNamed(files);
    // "a.TXT" lands between its twins: ignoring case all three are equal, and by bytes "A" comes
    // before "a" and "T" before "t". Four elements remain after two appends to a set of three,
    // because the second path was already present.
    set.Append(Value(here + "/a.TXT"));
    set.Append(Value(here + "/a.txt"));
    std::vector<std::string> texts;
    for (const Value& element : set.elements()) texts.push_back(element.ToString().str());
    // A case twin is a new element; the same path is the element already there.
    EXPECT_EQ(texts, InHere({"A.txt", "a.TXT", "a.txt", "b.txt"}));
}

TEST_F(SystemInstances, TheElementsAreInitializedWithTheirFullPaths) {
    const Value files = Answer(Made("FOLDER", {"."}), "GETFILES", {"READ*"});
    // Both "README" and "ReadMe" match the pattern. The first differing byte, "E" against "e",
    // puts "README" in front.
    const Value first = *SetNamed(files).elements().begin();
    EXPECT_EQ(Answer(first, "GETNAMEANDEXTENSION").str(), "README");
    EXPECT_EQ(Answer(first, "EXISTS").str(), "1");
    // A listed folder is made while its parent is entered: with nothing remembered, it goes
    // back there, not to where the listing was asked for.
    platform::ChangeFolder("/");
    // The folder is given by its full path because the current folder is now the root, where "."
    // would list something else.
    const Value folders = Answer(Made("FOLDER", {here}), "GETSUBFOLDERS");
    EXPECT_EQ(Here(), "/");
    const Value sub = *SetNamed(folders).elements().begin();
    EXPECT_EQ(Answer(sub, "EXISTS").str(), "1");
    Answer(sub, "PULL");
    EXPECT_EQ(Here(), here);
}

TEST_F(SystemInstances, TheDrivesAreDriveInstancesOfTheMountPointsRootAmongThem) {
    const std::vector<std::string> drives = Listed(Answer(Made("SYSTEM", {}), "GETDRIVES"), "DRIVE");
    ASSERT_FALSE(drives.empty());
    // Each mount point is an absolute path starting with "/", and a prefix lists before anything
    // longer, so the root must come first.
    EXPECT_EQ(drives.front(), "/");
    for (size_t i = 1; i < drives.size(); ++i) EXPECT_TRUE(ListsBefore(drives[i - 1], drives[i])) << drives[i];
}

TEST_F(SystemInstances, ANameWithoutARowGoesOnAlongTheLineage) {
    for (const char* className : {"FILE", "FOLDER", "DRIVE", "SYSTEM", "CLIPBOARD"}) {
        // INITIALIZE is skipped on purpose here: finding a method by name must not depend on it
        // having run.
        const Value made(CreateInstance(&BuiltinClassObject(className)));
        EXPECT_EQ(Answer(made, "ISINSTANCEOFCLASS", {className}).str(), "1") << className;
        try {
            Answer(made, "NOSUCH");
            // Reached only if the unknown name was accepted. The failure is recorded without
            // leaving the loop, so the remaining classes are still tried.
            ADD_FAILURE() << className;
        } catch (const ExecutorException& e) {
            EXPECT_EQ(e.errorNumber, 54) << className;
        }
    }
}
